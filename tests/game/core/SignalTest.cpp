/*
 * Checks how a Signal delivers its values. Fire calls the handlers directly, in the order they
 * subscribed, and works through the list as it stood when that fire began, so changes made by a
 * handler count from the next fire. The ordering tests let each handler append a label to a shared
 * vector and compare the sequence. The remaining tests cover the tuple of a two-value signal,
 * subscriptions whose life is tied to a component, and allocations while firing.
 */
#include "core/Signal.h"

#include "tests/game/GameFixture.h"
#include "tests/support/AllocationCounter.h"

#include "engine/core/SceneObject.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace sightrun::test {
namespace {

using ::testing::ElementsAre;
using SignalTest = GameFixture;

// A value is not replayed: the late subscriber misses 1, and at 2 it is called after the earlier
// ones, which gives "late2" at the end.
TEST_F(SignalTest, DeliversToSubscribersInOrderAndNotToLateOnes)
{
    Signal<int> signal{"Test"};
    std::vector<std::string> calls;
    auto a = signal.Subscribe([&](int v) { calls.push_back(fmt::format("a{}", v)); });
    auto b = signal.Subscribe([&](int v) { calls.push_back(fmt::format("b{}", v)); });
    signal.Fire(1);
    auto late = signal.Subscribe([&](int v) { calls.push_back(fmt::format("late{}", v)); });
    signal.Fire(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2", "b2", "late2"}));
}

// The first fire goes through self, later and other, although self disposes two of them on the
// way. The second finds only other and the newly added handler, which makes five entries.
TEST_F(SignalTest, ChangesDuringADeliveryApplyFromTheNextFire)
{
    Signal<> signal{"Test"};
    std::vector<std::string> calls;
    // The handles exist before the callback is subscribed because it captures them by reference
    // and disposes or assigns them while it runs.
    eng::Subscription self;
    eng::Subscription later;
    eng::Subscription added;
    self = signal.Subscribe([&] {
        calls.push_back("self");
        self.Dispose();
        later.Dispose();
        if (!added.IsActive()) {
            added = signal.Subscribe([&] { calls.push_back("added"); });
        }
    });
    later = signal.Subscribe([&] { calls.push_back("later"); });
    auto other = signal.Subscribe([&] { calls.push_back("other"); });

    signal.Fire();
    signal.Fire();
    // Disposed during the first delivery, "later" still got that value; "added" did not.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "later", "other", "other", "added"}));
}

// Fire is not queued: the call on coins inside the first handler returns only after both coin
// handlers have run, so "restart-2" comes last.
TEST_F(SignalTest, NestedFireCompletesBeforeTheOuterDeliveryGoesOn)
{
    Signal<> restart{"Restart"};
    Signal<int> coins{"Coins"};
    std::vector<std::string> calls;
    auto first = restart.Subscribe([&] {
        calls.push_back("restart-1");
        coins.Fire(5);
    });
    auto second = restart.Subscribe([&] { calls.push_back("restart-2"); });
    auto coinA = coins.Subscribe([&](int) { calls.push_back("coins-a"); });
    auto coinB = coins.Subscribe([&](int) { calls.push_back("coins-b"); });

    restart.Fire();
    EXPECT_EQ(calls, (std::vector<std::string>{"restart-1", "coins-a", "coins-b", "restart-2"}));
}

TEST_F(SignalTest, TwoValueSignalDeliversOneTupleInArgumentOrder)
{
    Signal<std::string, int> signal{"Pair"};
    NonAllocTuple<std::string, int> received{};
    // The handler receives a single tuple by reference, so the value is copied out for the checks
    // after the fire.
    auto subscription = signal.Subscribe([&](const NonAllocTuple<std::string, int>& v) { received = v; });
    signal.Fire("periodic", 4);
    EXPECT_EQ(received.X1, "periodic");
    EXPECT_EQ(received.X2, 4);
}

// Value 1 reaches both handlers. Value 2 comes while the owner is disabled and reaches only the
// plain owner-bound one, as does 3. Value 4 reaches none, because the owner is gone.
TEST_F(SignalTest, OwnerBoundSubscriptionsEndWithTheOwnerOrItsDisable)
{
    Signal<int> signal{"Test"};
    eng::SceneObject& object = GameScene->CreateObject("Listener");
    auto& owner = object.AddComponent<eng::Component>();
    std::vector<std::string> received;
    signal.Subscribe(owner, [&](int v) { received.push_back("owned" + std::to_string(v)); });
    signal.SubscribeWhileEnabled(owner, [&](int v) { received.push_back("enabled" + std::to_string(v)); });

    signal.Fire(1);
    owner.SetEnabled(false);
    signal.Fire(2);
    // Enabling the owner again does not bring the ended subscription back, which is why "enabled3"
    // is not expected.
    owner.SetEnabled(true);
    World().Destroy(object);
    signal.Fire(3); // destruction is deferred: still subscribed this frame
    Step();
    signal.Fire(4);
    EXPECT_THAT(received, ElementsAre("owned1", "enabled1", "owned2", "owned3"));
    EXPECT_EQ(signal.SubscriberCount(), 0u);
}

TEST_F(SignalTest, FiringAllocatesNothing)
{
    Signal<> plain{"Plain"};
    Signal<int> one{"One"};
    Signal<std::string, int> two{"Two"};
    int sum = 0;
    std::vector<eng::Subscription> subscriptions;
    for (int i = 0; i < 8; ++i) {
        subscriptions.push_back(plain.Subscribe([&] { ++sum; }));
        subscriptions.push_back(one.Subscribe([&](int v) { sum += v; }));
        subscriptions.push_back(two.Subscribe([&](const NonAllocTuple<std::string, int>& v) { sum += v.X2; }));
    }
    // Made before counting starts. It is also short enough for the in-place buffer of the common
    // string implementations; a long text could allocate when copied into the tuple.
    const std::string reason = "periodic";

    AllocationScope allocations;
    for (int i = 0; i < 100; ++i) {
        plain.Fire();
        one.Fire(i);
        two.Fire(reason, 1);
    }
    EXPECT_EQ(allocations.Count(), 0u);
    // Shows that the handlers were reached, since firing without subscribers would also allocate
    // nothing.
    EXPECT_GT(sum, 0);

    // Subscribing copies the handler list, which the counter must see.
    subscriptions.push_back(one.Subscribe([&](int v) { sum -= v; }));
    EXPECT_GT(allocations.Count(), 0u);
}

} // namespace
} // namespace sightrun::test
