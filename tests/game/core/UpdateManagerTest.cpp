/*
 * Checks how UpdateManager registers objects and calls them in its frame, fixed and late phases. A
 * start or stop is only noted at first; the next dispatch applies it and then makes the calls, so
 * a change made inside a callback shows one frame later. The manager is used through static
 * functions and free Start and Stop functions, so its registrations are shared state, while Step()
 * advances the frames. Further tests cover throwing callbacks, objects destroyed while registered,
 * and allocations in steady frames.
 */
#include "core/UpdateManager.h"

#include "tests/game/GameFixture.h"
#include "tests/support/AllocationCounter.h"

#include "engine/core/Time.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace sightrun::test {
namespace {

/// Counts its calls in every phase and runs an optional action inside the frame callback.
struct Probe : IUpdatable, IFixedUpdatable, ILateUpdatable {
    int updates = 0;
    int fixedUpdates = 0;
    int lateUpdates = 0;
    // These grow with each call, so a test that counts allocations has to reserve them first.
    std::vector<float> updateDeltas;
    std::vector<float> fixedDeltas;
    std::vector<float> lateDeltas;
    std::function<void(Probe&)> onUpdate;

    void OnSystemUpdate(float deltaTime) override
    {
        ++updates;
        updateDeltas.push_back(deltaTime);
        // Runs after the counter was raised, so an action sees updates == 1 in its first call, and
        // a call that throws is still counted. The check is needed because calling an empty
        // std::function throws.
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void OnSystemFixedUpdate(float deltaTime) override
    {
        ++fixedUpdates;
        fixedDeltas.push_back(deltaTime);
    }
    void OnSystemLateUpdate(float deltaTime) override
    {
        ++lateUpdates;
        lateDeltas.push_back(deltaTime);
    }
};

using UpdateManagerTest = GameFixture;

// Until a dispatch the object is pending and not live. The second start adds no second entry:
// three frames give three calls, not six.
TEST_F(UpdateManagerTest, StartTakesEffectFromTheNextDispatchAndTwiceIsOnce)
{
    Probe probe;
    StartUpdate(probe);
    StartUpdate(probe);
    EXPECT_TRUE(UpdateManager::IsPendingStart(probe));
    EXPECT_FALSE(UpdateManager::IsLive(probe));

    Step(3);
    EXPECT_EQ(probe.updates, 3);
    EXPECT_TRUE(UpdateManager::IsLive(probe));
}

// A later request replaces the pending one. For fresh only the stop remains, so it is never
// called; for live the stop is cancelled, and one frame plus two gives three calls.
TEST_F(UpdateManagerTest, LastCallBeforeTheNextDispatchWins)
{
    Probe fresh;
    StartUpdate(fresh);
    StopUpdate(fresh);
    EXPECT_FALSE(UpdateManager::IsPendingStart(fresh));
    EXPECT_TRUE(UpdateManager::IsPendingStop(fresh));

    Probe live;
    StartUpdate(live);
    Step();
    StopUpdate(live);
    StartUpdate(live);
    EXPECT_FALSE(UpdateManager::IsPendingStop(live));

    Step(2);
    EXPECT_EQ(fresh.updates, 0);
    EXPECT_EQ(live.updates, 3) << "no gap for a stop cancelled by a start";
}

// A stop for an object that was never started finds nothing to remove when it is applied, in
// whichever phase, and leaves the count at zero.
TEST_F(UpdateManagerTest, StopOfAnUnregisteredObjectHasNoEffect)
{
    Probe never;
    StopUpdate(never);
    StopFixedUpdate(never);
    StopLateUpdate(never);
    Step(2);
    EXPECT_EQ(never.updates + never.fixedUpdates + never.lateUpdates, 0);
    EXPECT_EQ(UpdateManager::UpdatableCount(), 0u);
}

TEST_F(UpdateManagerTest, ObjectRegisteredInsideACallbackIsFirstCalledNextFrame)
{
    Probe spawner;
    Probe spawned;
    // The start is noted while frame 1 is already being dispatched, so it is applied in frame 2,
    // where spawned gets its first call.
    spawner.onUpdate = [&](Probe& self) {
        if (self.updates == 1) {
            StartUpdate(spawned);
        }
    };
    StartUpdate(spawner);
    Step();
    EXPECT_EQ(spawned.updates, 0);
    Step();
    EXPECT_EQ(spawned.updates, 1);
}

TEST_F(UpdateManagerTest, StopInsideADispatchKeepsTheRunningStepAndEndsFromTheNext)
{
    Probe self;
    self.onUpdate = [](Probe& p) { StopUpdate(p); };
    Probe stopper;
    Probe victim;
    // The stop is repeated in frames 2 and 3, when the victim is already out, and must then have
    // no effect.
    stopper.onUpdate = [&](Probe&) { StopUpdate(victim); };
    // Whichever of the two is visited first, the victim runs in this step exactly once.
    StartUpdate(self);
    StartUpdate(stopper);
    StartUpdate(victim);

    Step(3);
    EXPECT_EQ(self.updates, 1);
    EXPECT_EQ(victim.updates, 1);
    EXPECT_EQ(stopper.updates, 3);
}

// The exception stays inside the dispatch: the bystander is called in all four frames, including
// the one with the throw, while the thrower is removed after its first call.
TEST_F(UpdateManagerTest, ThrowingCallbackIsLoggedOnceAndDropped)
{
    Probe thrower;
    thrower.onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    Probe bystander;
    StartUpdate(thrower);
    StartUpdate(bystander);

    Step(4);
    EXPECT_EQ(thrower.updates, 1);
    EXPECT_EQ(bystander.updates, 4);
    ASSERT_EQ(Errors.size(), 1u);
    // The entry contains both the text from what() and the type name of the exception.
    EXPECT_EQ(Errors[0], "[Update] Unhandled ex:: boom Stack: std::runtime_error");
}

// A throw drops the object, but a start requested before or after the throw and ahead of the next
// dispatch still takes effect.
TEST_F(UpdateManagerTest, StartAfterAThrowKeepsTheObjectLive)
{
    Probe thrower;
    thrower.onUpdate = [](Probe& p) {
        StartUpdate(p); // restarts itself, then fails
        throw std::logic_error("again");
    };
    StartUpdate(thrower);
    Step(3);
    EXPECT_EQ(thrower.updates, 3);
    // Each of the three calls failed and was logged. This is checked before the second probe adds
    // an error of its own.
    EXPECT_EQ(Errors.size(), 3u);

    Probe restarted;
    restarted.onUpdate = [](Probe& p) {
        if (p.updates == 1) {
            throw std::runtime_error("once");
        }
    };
    StartUpdate(restarted);
    Step();
    StartUpdate(restarted); // after the throw, before the next dispatch
    Step(2);
    // One call that threw, then two more after the restart.
    EXPECT_EQ(restarted.updates, 3);
}

TEST_F(UpdateManagerTest, PhasesReceiveTheirDeltaTime)
{
    // Makes scaled and real time differ, so a phase given the unscaled 0.04 s would fail the
    // checks.
    eng::Time::SetTimeScale(0.5f);
    Probe probe;
    StartUpdate(probe);
    StartFixedUpdate(probe);
    StartLateUpdate(probe);

    FrameSeconds = 0.04f; // 0.02 s of scaled time per frame: one fixed step each
    Step(4);
    // An assertion that ends the test, because back() on an empty vector below would be undefined.
    ASSERT_EQ(probe.updates, 4);
    ASSERT_EQ(probe.lateUpdates, 4);
    EXPECT_FLOAT_EQ(probe.updateDeltas.back(), 0.02f);
    EXPECT_FLOAT_EQ(probe.lateDeltas.back(), 0.02f);
    EXPECT_EQ(probe.fixedUpdates, 4);
    for (float dt : probe.fixedDeltas) {
        EXPECT_FLOAT_EQ(dt, eng::Time::FixedDeltaTime());
    }
}

// Had each object run both its phases in turn, the order would be u, l, u, l. Both objects write
// the same letters, so the order between a and b is left open.
TEST_F(UpdateManagerTest, LatePhaseRunsAfterEveryFrameUpdate)
{
    std::vector<char> order;
    struct Recorder : IUpdatable, ILateUpdatable {
        std::vector<char>* order = nullptr;
        void OnSystemUpdate(float) override { order->push_back('u'); }
        void OnSystemLateUpdate(float) override { order->push_back('l'); }
    };
    Recorder a;
    Recorder b;
    a.order = b.order = &order;
    StartUpdate(a);
    StartLateUpdate(a);
    StartUpdate(b);
    StartLateUpdate(b);
    Step();
    EXPECT_EQ(order, (std::vector<char>{'u', 'u', 'l', 'l'}));
}

TEST_F(UpdateManagerTest, RegistrationBeforeInitIsKeptInTheBuffers)
{
    // The other tests step without calling Init, so the manager is already running here and has to
    // be taken back to its state before Init.
    UpdateManager::Reset();
    Probe early;
    StartUpdate(early);
    Step();
    EXPECT_EQ(early.updates, 0) << "nothing dispatches before Init";
    // Init must keep the starts that are already buffered, since early is not registered again.
    UpdateManager::Init(World());
    Step();
    EXPECT_EQ(early.updates, 1);
}

TEST_F(UpdateManagerTest, DestroyedObjectLeavesEveryPhaseEvenMidDispatch)
{
    auto doomed = std::make_unique<Probe>();
    Probe killer;
    // Destroys the other probe while the frame phase is being dispatched, with no stop call before
    // it. In the second frame the pointer is already empty and reset() does nothing.
    killer.onUpdate = [&](Probe&) { doomed.reset(); };
    StartUpdate(*doomed);
    StartUpdate(killer);
    Step(2); // under the address sanitizer a stale call would be reported here
    EXPECT_EQ(UpdateManager::UpdatableCount(), 1u);

    // This probe dies while its starts are still only buffered. The next dispatch must not pick up
    // the dead object, so the count stays at one, the killer.
    auto pending = std::make_unique<Probe>();
    StartUpdate(*pending);
    StartFixedUpdate(*pending);
    pending.reset();
    Step();
    EXPECT_EQ(UpdateManager::UpdatableCount(), 1u);
}

TEST_F(UpdateManagerTest, SteadyFramesAllocateNothing)
{
    std::vector<Probe> probes(1000);
    // Gives the manager room for all 1000 probes up front, so that its containers need not grow in
    // the counted frames.
    UpdateManager::Reserve(probes.size());
    for (Probe& probe : probes) {
        probe.updateDeltas.reserve(16);
        probe.fixedDeltas.reserve(16);
        probe.lateDeltas.reserve(16);
        StartUpdate(probe);
        StartFixedUpdate(probe);
        StartLateUpdate(probe);
    }
    Step(); // applies the starts

    AllocationScope allocations;
    Step(3);
    // Between two dispatches the start cancels the stop, so these 500 probes miss no frame.
    for (std::size_t i = 0; i < probes.size(); i += 2) {
        StopUpdate(probes[i]); // stops and restarts within the reserved buffers
        StartUpdate(probes[i]);
    }
    Step();
    EXPECT_EQ(allocations.Count(), 0u);
    // One frame to apply the starts, three counted ones and one after the restarts make five, even
    // for a probe that was stopped and started.
    EXPECT_EQ(probes[0].updates, 5);
}

} // namespace
} // namespace sightrun::test
