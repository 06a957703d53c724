/*
 * Checks events and the handles that keep their subscriptions alive. The first group uses events
 * alone: what a delivery does when handlers subscribe, dispose, fire again or free the event, and
 * how a handle's life ends its subscription. The second group ties subscriptions to a component
 * instead, so no handle is kept and the component's being freed or disabled ends them.
 */
#include "tests/support/AllocationCounter.h"
#include "tests/support/WorldFixture.h"

#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace eng::test {
namespace {

using ::testing::ElementsAre;

TEST(EventTest, DeliveryUsesTheSubscribersOfWhenItBegan)
{
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the handler that captures them by reference; `last` is given its
    // subscription only further down, but before the first Fire.
    Subscription added;
    Subscription last;
    Subscription first = event.Subscribe([&](int v) {
        calls.push_back(fmt::format("first{}", v));
        // Only the first delivery changes the subscribers; otherwise the second would subscribe
        // "added" once more.
        if (v == 1) {
            added = event.Subscribe([&](int w) { calls.push_back(fmt::format("added{}", w)); });
            last.Dispose();
        }
    });
    Subscription middle = event.Subscribe([&](int v) { calls.push_back(fmt::format("middle{}", v)); });
    last = event.Subscribe([&](int v) { calls.push_back(fmt::format("last{}", v)); });

    event.Fire(1);
    event.Fire(2);
    // Disposed during the first delivery before its turn, "last" still got it; "added" did not.
    EXPECT_THAT(calls, ElementsAre("first1", "middle1", "last1", "first2", "middle2", "added2"));
}

TEST(EventTest, NestedFireCompletesBeforeTheOuterDeliveryGoesOn)
{
    Event<int> event;
    std::vector<std::string> calls;
    Subscription outer = event.Subscribe([&](int v) {
        calls.push_back(fmt::format("a{}", v));
        // The guard ends the recursion: the nested delivery carries 2 and does not fire again. It
        // reaches both handlers, a2 and b2, before the outer one gets to b1.
        if (v == 1) {
            event.Fire(2);
        }
    });
    Subscription inner = event.Subscribe([&](int v) { calls.push_back(fmt::format("b{}", v)); });

    event.Fire(1);
    EXPECT_THAT(calls, ElementsAre("a1", "a2", "b2", "b1"));
}

TEST(EventTest, DisposeIsHarmlessTwiceAndAfterTheEventIsGone)
{
    auto event = std::make_unique<Event<>>();
    int kept = 0;
    Subscription disposed = event->Subscribe([] {});
    Subscription keep = event->Subscribe([&] { ++kept; });

    disposed.Dispose();
    disposed.Dispose();
    EXPECT_FALSE(disposed.IsActive());
    EXPECT_EQ(event->SubscriberCount(), 1u);
    event->Fire();
    EXPECT_EQ(kept, 1);

    // `keep` outlives its event here, so a handle must notice that the event is gone and not reach
    // into it.
    event.reset();
    EXPECT_FALSE(keep.IsActive());
    keep.Dispose();
}

TEST(EventTest, TheHandleOwnsTheSubscription)
{
    Event<> event;
    std::vector<std::string> calls;
    {
        const Subscription scoped = event.Subscribe([&] { calls.push_back("scoped"); });
        event.Fire();
    }
    event.Fire(); // the handle went out of scope: nothing is called

    Subscription first = event.Subscribe([&] { calls.push_back("first"); });
    Subscription moved = std::move(first);
    EXPECT_FALSE(first.IsActive()); // NOLINT(bugprone-use-after-move): a moved-from handle is empty
    first.Dispose();                // and disposing it leaves the subscription it handed on
    event.Fire();

    // The new subscription is made first and the old one ends with the assignment, so the last
    // Fire adds only "second" and one subscriber remains.
    moved = event.Subscribe([&] { calls.push_back("second"); }); // replacing ends the held one
    event.Fire();
    EXPECT_THAT(calls, ElementsAre("scoped", "first", "second"));
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(EventTest, EventFreedByItsOwnHandlerFinishesTheDelivery)
{
    auto event = std::make_unique<Event<>>();
    std::vector<std::string> calls;
    Subscription first = event->Subscribe([&] {
        calls.push_back("first");
        event.reset();
    });
    Subscription second = event->Subscribe([&] { calls.push_back("second"); });

    // The handler empties the unique_ptr during the call, so the event is fired through a plain
    // pointer. That pointer dangles once Fire returns and must not be used again.
    Event<>* firing = event.get();
    firing->Fire();
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    first.Dispose();
    second.Dispose();
}

TEST(EventTest, FireAllocatesNothing)
{
    Event<int, float> event;
    int sum = 0;
    std::vector<Subscription> subscriptions;
    for (int i = 0; i < 4; ++i) {
        // Subscribing happens before the scope opens, so whatever it allocates is not counted.
        subscriptions.push_back(event.Subscribe([&sum](int v, float) { sum += v; }));
    }
    std::size_t allocations = 0;
    {
        const sightrun::test::AllocationScope scope;
        event.Fire(2, 0.5f);
        // Read inside the scope, before the expectations, so that only Fire is measured. The sum
        // of 8, four handlers times 2, shows that the handlers really ran.
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(sum, 8);
}

using EventBindingTest = WorldFixture;

TEST_F(EventBindingTest, OwnedSubscriptionEndsWhenTheOwnerIsFreedNotWhenDisabled)
{
    Event<> event;
    int calls = 0;
    auto& listener = CreateObject("Listener").AddComponent<HookRecorder>(Journal, "Listener");
    // No handle is kept: passing the listener makes the subscription last as long as that
    // component.
    event.Subscribe(listener, [&] { ++calls; });
    // A subscription to an event that dies first must not trip the component's teardown.
    auto shortLived = std::make_unique<Event<>>();
    shortLived->Subscribe(listener, [] {});
    shortLived.reset();

    listener.SetEnabled(false);
    event.Fire();
    listener.SetEnabled(true);
    // The listener is only marked here and not freed until the Step, so the Fire below still
    // reaches it. With the one made while it was disabled, that makes two calls.
    World().Destroy(listener);
    event.Fire();
    EXPECT_EQ(calls, 2) << "subscribed while disabled and until the component is freed";

    Step();
    event.Fire();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST_F(EventBindingTest, SubscriptionWhileEnabledEndsAtEachDisable)
{
    Event<> event;
    int calls = 0;
    auto& listener = CreateObject("Listener").AddComponent<HookRecorder>(Journal, "Listener");
    // What a component does in OnEnable: one subscription per enable, none left after a disable.
    for (int round = 0; round < 3; ++round) {
        // The disable in each round ends this subscription and enabling does not bring it back, so
        // each round must subscribe anew. Of its two Fires only the first is heard, giving 3 calls
        // in 3 rounds.
        event.SubscribeWhileEnabled(listener, [&] { ++calls; });
        event.Fire();
        listener.Owner().SetActive(false);
        event.Fire();
        listener.Owner().SetActive(true);
    }
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(event.SubscriberCount(), 0u);

    event.SubscribeWhileEnabled(listener, [&] { ++calls; });
    // No Step follows: the subscription ends with the OnDisable that Destroy triggers, not with
    // the freeing at the end of the frame.
    World().Destroy(listener.Owner());
    event.Fire();
    EXPECT_EQ(calls, 3) << "destroying switches the owner off at once";
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

} // namespace
} // namespace eng::test
