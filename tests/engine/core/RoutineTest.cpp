/*
 * Tests coroutines that are owned by a component and resumed by the world's frame loop. Most tests
 * start a small routine body that counts its passes in a Trace, step the world, and compare the
 * count with the number of resumes expected. The Trace and the flag set by FrameSentinel outlive
 * the routine, so they also show when its body was destroyed. The parameterized suites vary the
 * kind of wait, the place in the frame where a wait begins, and the way a routine is ended from
 * outside or by itself.
 */
#include "tests/support/WorldFixture.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace eng::test {
namespace {

struct Host : Component {};

/// What a routine body did, kept outside it so the test can read it once the body is gone.
struct Trace {
    int steps = 0;
    bool reachedEnd = false;
    bool frameFreed = false; ///< the coroutine's locals have been destroyed
};

/// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameSentinel {
    // Must outlive the coroutine, because the destructor writes through it whenever the frame is
    // destroyed, even during the world's teardown.
    bool* freed;
    ~FrameSentinel() { *freed = true; }
};

// Counts before waiting, so `steps` is 1 as soon as the routine is started and 1 plus the number
// of resumes after that. The loop has no exit, so the sentinel's flag is set only when something
// ends the routine from outside its normal flow.
Routine CountFrames(Trace* trace)
{
    FrameSentinel sentinel{&trace->frameFreed};
    while (true) {
        ++trace->steps;
        co_await NextFrame{};
    }
}

Routine CountFixedSteps(Trace* trace)
{
    FrameSentinel sentinel{&trace->frameFreed};
    while (true) {
        ++trace->steps;
        co_await NextFixedStep{};
    }
}

// With 3 frames, the start and the first two resumes make `steps` 3. The third resume leaves the
// loop and sets `reachedEnd` without counting again.
Routine CountFramesThenEnd(Trace* trace, int frames)
{
    FrameSentinel sentinel{&trace->frameFreed};
    for (int i = 0; i < frames; ++i) {
        ++trace->steps;
        co_await NextFrame{};
    }
    trace->reachedEnd = true;
}

/// Keeps the traces in the fixture: a routine still running at the end of a test is ended by the
/// world's teardown, after the test body's locals are gone.
class RoutineTest : public WorldFixture {
protected:
    Trace Traced;
    Trace Inner;
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrameUntilItReturns)
{
    auto& host = CreateObject("Host").AddComponent<Host>();
    const RoutineHandle handle = StartRoutine(host, CountFramesThenEnd(&Traced, 3));
    EXPECT_EQ(Traced.steps, 1);
    EXPECT_TRUE(handle.IsRunning());

    Step(2);
    EXPECT_EQ(Traced.steps, 3);
    EXPECT_FALSE(Traced.reachedEnd);
    Step();
    EXPECT_TRUE(Traced.reachedEnd);
    EXPECT_TRUE(Traced.frameFreed);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(World().Routines().WaitingCount(), 0u);
}

TEST_F(RoutineTest, NextFixedStepResumesOncePerFixedStep)
{
    FrameSeconds = 0.04f;
    auto& host = CreateObject("Host").AddComponent<Host>();
    StartRoutine(host, CountFixedSteps(&Traced));
    Step(3);
    EXPECT_EQ(World().FixedStepsLastFrame(), 2);
    // One pass at the start, then two fixed steps in each of three 0.04 s frames, makes 7.
    EXPECT_EQ(Traced.steps, 1 + 3 * 2);
}

enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds };

// Waits a single time and then reports through `resumed`, which points at a local of the test. A
// wait that never ends never writes to it, so the paused case can leave the routine waiting when
// the test body returns.
Routine WaitOnce(WaitKind kind, float seconds, bool* resumed)
{
    switch (kind) {
    case WaitKind::NextFrame: co_await NextFrame{}; break;
    case WaitKind::ScaledSeconds: co_await WaitSeconds{seconds}; break;
    case WaitKind::RealSeconds: co_await WaitRealtime{seconds}; break;
    }
    *resumed = true;
}

struct WaitCase {
    const char* name;
    WaitKind kind;
    float timeScale;
    int framesToResume; ///< 0: not within `MaxFrames`
    friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
};

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {
public:
    static constexpr int MaxFrames = 64;
};

// A wait of 0.25 s takes 16 frames of 1/64 s. At half speed scaled time advances 1/128 s a frame,
// so the scaled wait takes 32 while the realtime one still takes 16.
TEST_P(RoutineWaitTest, ResumesAfterTheRightNumberOfFrames)
{
    // Frames of 1/64 s and a quarter-second wait: exact in binary, so no case sits on a rounding edge.
    FrameSeconds = 1.0f / 64.0f;
    Time::SetTimeScale(GetParam().timeScale);
    auto& host = CreateObject("Host").AddComponent<Host>();
    Step(3); // a routine started mid-run waits from the current time, not from zero

    bool resumed = false;
    StartRoutine(host, WaitOnce(GetParam().kind, 0.25f, &resumed));
    int frames = 0;
    // The limit ends the loop for a wait that never finishes, such as scaled seconds at time scale
    // 0. Such a case is then compared as 0 frames.
    while (!resumed && frames < MaxFrames) {
        Step();
        ++frames;
    }
    EXPECT_EQ(resumed ? frames : 0, GetParam().framesToResume);
}

INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaitTest,
                         ::testing::Values(WaitCase{"NextFrame", WaitKind::NextFrame, 1.0f, 1},
                                           WaitCase{"Seconds", WaitKind::ScaledSeconds, 1.0f, 16},
                                           WaitCase{"SecondsAtHalfSpeed", WaitKind::ScaledSeconds, 0.5f, 32},
                                           WaitCase{"SecondsWhilePaused", WaitKind::ScaledSeconds, 0.0f, 0},
                                           WaitCase{"RealtimeAtHalfSpeed", WaitKind::RealSeconds, 0.5f, 16},
                                           WaitCase{"RealtimeWhilePaused", WaitKind::RealSeconds, 0.0f, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

// A wait begun during a frame (or a fixed step) lasts until the next one, wherever in the frame
// it began: a timer written as `timer -= DeltaTime(); co_await NextFrame{};` must count each
// frame once.
struct StartPointCase {
    // One of the names the test handles itself (the three phases and Start), or else the name of a
    // HookRecorder hook, passed on to On().
    const char* where;
    bool fixedStepWait; // NextFixedStep rather than NextFrame
    friend void PrintTo(const StartPointCase& c, std::ostream* os)
    {
        *os << c.where << (c.fixedStepWait ? ", waiting for a fixed step" : ", waiting for a frame");
    }
};

class RoutineStartPointTest : public RoutineTest, public ::testing::WithParamInterface<StartPointCase> {};

// NextFrame routines resume after the Update phase, so the frame cases here all begin their wait
// before that point of the same frame. Only a rule that ties the wait to the next frame, and not
// to the next resume point, keeps the count at 1 after the first step.
TEST_P(RoutineStartPointTest, FirstWaitLastsUntilTheNextFrameOrFixedStep)
{
    FrameSeconds = 0.02f; // one fixed step per frame
    const std::string where = GetParam().where;
    auto& host = CreateObject("Host").AddComponent<HookRecorder>(Journal, "Host");
    host.RecordFixedUpdate = true;
    Step(); // Host has started, so its FixedUpdate runs from the next frame

    // Makes the start happen once. The hooks and phases fire again in the second step, and another
    // routine counting into the same Trace would spoil the total.
    bool armed = true;
    auto start = [&] {
        if (armed) {
            armed = false;
            StartRoutine(host, GetParam().fixedStepWait ? CountFixedSteps(&Traced) : CountFrames(&Traced));
        }
    };
    Subscription phase;
    if (where == "PointerPhase") {
        phase = World().Phase(FramePhase::Pointer).Subscribe(start);
    } else if (where == "UpdatePhase") {
        phase = World().Phase(FramePhase::Update).Subscribe(start);
    } else if (where == "FixedPhase") {
        phase = World().Phase(FramePhase::Fixed).Subscribe(start);
    } else if (where == "Start") {
        // A second component, so that its Start runs in the frame under test.
        auto& late = host.Owner().AddComponent<HookRecorder>(Journal, "Late");
        // Does not reuse `start`, because the routine has to belong to `late`, the component whose
        // Start is running. It clears `armed` itself so that the check after the step still proves
        // that the hook ran.
        late.On("Start", [&] {
            armed = false;
            StartRoutine(late, GetParam().fixedStepWait ? CountFixedSteps(&Traced) : CountFrames(&Traced));
        });
    } else {
        host.On(where, start);
    }

    Step();
    ASSERT_FALSE(armed);
    EXPECT_EQ(Traced.steps, 1) << "resumed in the frame or fixed step that began the wait";
    Step();
    EXPECT_EQ(Traced.steps, 2);
}

INSTANTIATE_TEST_SUITE_P(Frame, RoutineStartPointTest,
                         ::testing::Values(StartPointCase{"PointerPhase", false}, StartPointCase{"Start", false},
                                           StartPointCase{"Update", false}, StartPointCase{"UpdatePhase", false},
                                           StartPointCase{"FixedUpdate", false}, StartPointCase{"FixedUpdate", true},
                                           StartPointCase{"FixedPhase", true}, StartPointCase{"Update", true}),
                         [](const auto& info) {
                             // The suffix keeps names unique, since FixedUpdate and Update each
                             // appear with both kinds of wait. The text from PrintTo would not do
                             // as a name, because gtest does not accept its spaces and comma.
                             return std::string(info.param.where) + (info.param.fixedStepWait ? "_Fixed" : "_Frame");
                         });

// The first step resumes the outer routine, which starts the inner one and brings it to 1 pass.
// The inner routine's new wait must not be served by the resume pass already under way, so it
// reaches 2 only in the second step.
TEST_F(RoutineTest, RoutineStartedByARoutineWaitsForTheNextFrame)
{
    auto& host = CreateObject("Host").AddComponent<Host>();
    // Takes pointers as parameters and captures nothing: parameters are copied into the
    // coroutine's frame, while captures would stay in the lambda object, a local of the test.
    auto outer = [](Host* h, Trace* t) -> Routine {
        co_await NextFrame{};
        StartRoutine(*h, CountFrames(t));
    };
    StartRoutine(host, outer(&host, &Inner));
    Step();
    EXPECT_EQ(Inner.steps, 1);
    Step();
    EXPECT_EQ(Inner.steps, 2);
}

enum class Ending {
    StopHandle,
    DisableComponent,
    SwitchObjectOff,
    SwitchParentOff,
    DestroyComponent,
    DestroyObject,
    DestroyParent
};

struct EndingCase {
    const char* name;
    Ending ending;
    friend void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }
};

class RoutineEndingTest : public RoutineTest, public ::testing::WithParamInterface<EndingCase> {};

// The routine has made 3 passes when it is ended, one at the start and one in each of two steps.
// The count must still be 3 after four more steps, with everything that survived switched on again
// halfway.
TEST_P(RoutineEndingTest, EndsAtOnceAndStaysEnded)
{
    SceneObject& parent = CreateObject("Parent");
    SceneObject& object = parent.CreateChild("Object");
    auto& host = object.AddComponent<Host>();
    RoutineHandle handle = StartRoutine(host, CountFrames(&Traced));
    Step(2);
    ASSERT_EQ(Traced.steps, 3);
    // Tells later whether the component still exists. The plain references cannot answer that, and
    // must not be used once their objects are destroyed.
    const Ref<Host> hostRef = host;

    switch (GetParam().ending) {
    case Ending::StopHandle: handle.Stop(); break;
    case Ending::DisableComponent: host.SetEnabled(false); break;
    case Ending::SwitchObjectOff: object.SetActive(false); break;
    case Ending::SwitchParentOff: parent.SetActive(false); break;
    case Ending::DestroyComponent: World().Destroy(host); break;
    case Ending::DestroyObject: World().Destroy(object); break;
    case Ending::DestroyParent: World().Destroy(parent); break;
    }
    // Checked before any further step: even where destruction itself is completed later in a
    // frame, the routine is ended and its locals destroyed by the time the call returns.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(Traced.frameFreed) << "the body's locals go with it, not at the end of the frame";

    // Gives a requested destruction the frames it needs to finish, so that the Ref tested below is
    // empty in the Destroy cases.
    Step(2);
    // Switching back on does not bring a routine back.
    if (hostRef) {
        host.SetEnabled(true);
        object.SetActive(true);
        parent.SetActive(true);
    }
    Step(2);
    EXPECT_EQ(Traced.steps, 3);
    handle.Stop(); // harmless once ended, and after its owner is gone
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(World().Routines().WaitingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, RoutineEndingTest,
                         ::testing::Values(EndingCase{"StopHandle", Ending::StopHandle},
                                           EndingCase{"DisableComponent", Ending::DisableComponent},
                                           EndingCase{"SwitchObjectOff", Ending::SwitchObjectOff},
                                           EndingCase{"SwitchParentOff", Ending::SwitchParentOff},
                                           EndingCase{"DestroyComponent", Ending::DestroyComponent},
                                           EndingCase{"DestroyObject", Ending::DestroyObject},
                                           EndingCase{"DestroyParent", Ending::DestroyParent}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class SelfStop { StopOwnHandle, DisableOwnComponent, DestroyOwnObject };

struct SelfStopCase {
    const char* name;
    SelfStop how;
    int atStep; ///< 1: before the first wait, while StartRoutine is still running it
    friend void PrintTo(const SelfStopCase& c, std::ostream* os) { *os << c.name; }
};

// Ends its own routine during pass `atStep` and then carries on to the wait. The frame cannot be
// destroyed under the running body, so the actual end comes at the co_await.
Routine StopsItself(SelfStop how, int atStep, Host* host, const RoutineHandle* self, Trace* trace)
{
    FrameSentinel sentinel{&trace->frameFreed};
    while (true) {
        ++trace->steps;
        if (trace->steps == atStep) {
            switch (how) {
            // The handle is read through the pointer only now, because the test assigns it after
            // StartRoutine has returned. During the first pass it would still be empty, which is
            // why this way is tested at step 2.
            case SelfStop::StopOwnHandle: RoutineHandle(*self).Stop(); break;
            case SelfStop::DisableOwnComponent: host->SetEnabled(false); break;
            case SelfStop::DestroyOwnObject: World::Current()->Destroy(host->Owner()); break;
            }
        }
        co_await NextFrame{};
    }
}

class RoutineSelfStopTest : public RoutineTest, public ::testing::WithParamInterface<SelfStopCase> {};

// Without the stop, four steps would bring the count to 5. The cases stop at pass 1, 2 or 3, so a
// count equal to `atStep` shows that no later resume took place.
TEST_P(RoutineSelfStopTest, EndsAtItsNextWait)
{
    auto& host = CreateObject("Host").AddComponent<Host>();
    RoutineHandle handle;
    handle = StartRoutine(host, StopsItself(GetParam().how, GetParam().atStep, &host, &handle, &Traced));
    Step(4);
    EXPECT_EQ(Traced.steps, GetParam().atStep);
    EXPECT_TRUE(Traced.frameFreed);
    EXPECT_FALSE(handle.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Ways, RoutineSelfStopTest,
                         ::testing::Values(SelfStopCase{"StopOwnHandle", SelfStop::StopOwnHandle, 2},
                                           SelfStopCase{"DisableBeforeFirstWait", SelfStop::DisableOwnComponent, 1},
                                           SelfStopCase{"DisableLater", SelfStop::DisableOwnComponent, 2},
                                           SelfStopCase{"DestroyBeforeFirstWait", SelfStop::DestroyOwnObject, 1},
                                           SelfStopCase{"DestroyLater", SelfStop::DestroyOwnObject, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Starting on a disabled component or a switched-off object returns a handle that is not running,
// and the body does not run even up to its first wait. The warning contains the object's name.
TEST_F(RoutineTest, ComponentThatIsNotLiveCannotStartOne)
{
    for (const bool objectOff : {false, true}) {
        SCOPED_TRACE(objectOff ? "object switched off" : "component disabled");
        // Without this the warning logged in the first pass would satisfy the check in the second.
        LogLines.clear();
        SceneObject& object = CreateObject("Sleeper");
        auto& host = object.AddComponent<Host>();
        if (objectOff) {
            object.SetActive(false);
        } else {
            host.SetEnabled(false);
        }
        const RoutineHandle handle = StartRoutine(host, CountFrames(&Traced));
        Step();
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(Traced.steps, 0);
        EXPECT_TRUE(HasLogLine(LogLevel::Warning, "Sleeper"));
    }
}

// Throws on its first resume, so the exception comes out while the world is stepping and not
// inside StartRoutine.
Routine ThrowsAfterAFrame(Trace* trace)
{
    FrameSentinel sentinel{&trace->frameFreed};
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

// The exception does not escape from Step: it ends the routine, destroys the body's locals and
// leaves its message in the error log. The second step shows that the world goes on running
// afterwards.
TEST_F(RoutineTest, ExceptionEndsTheRoutineWithAnError)
{
    auto& host = CreateObject("Host").AddComponent<Host>();
    const RoutineHandle handle = StartRoutine(host, ThrowsAfterAFrame(&Traced));
    Step(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(Traced.frameFreed);
    EXPECT_TRUE(HasLogLine(LogLevel::Error, "boom"));
}

} // namespace
} // namespace eng::test
