/*
 * Checks how an event delivers to its subscribers when handlers change things during the delivery:
 * subscribing, disposing, firing again or freeing the event. Most tests append a label to a list
 * from each handler and compare the whole list, so that order, omissions and repeats all show. The
 * Subscription objects are kept in locals through the firing, since they are the handles by which
 * a handler is ended. The last test ties a subscription to a component and follows it through the
 * component's deferred destruction.
 */
#include "support/AllocationCounter.h"
#include "support/WorldFixture.h"

#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"

#include <gmock/gmock.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace eng::test {
namespace {

using ::testing::ElementsAre;

// `added` and `last` are declared before the handler that captures them by reference, because it
// assigns one and disposes the other while running.
TEST(EventTest, DeliveryUsesTheSubscribersOfWhenItBegan)
{
    Event<int> event;
    std::vector<std::string> calls;
    Subscription added;
    Subscription last;
    Subscription first = event.Subscribe([&](int v) {
        calls.push_back("first" + std::to_string(v));
        // Limited to the first delivery, so the second shows the settled list without subscribing
        // once more.
        if (v == 1) {
            added = event.Subscribe([&](int w) { calls.push_back("added" + std::to_string(w)); });
            last.Dispose();
        }
    });
    Subscription middle = event.Subscribe([&](int v) { calls.push_back("middle" + std::to_string(v)); });
    last = event.Subscribe([&](int v) { calls.push_back("last" + std::to_string(v)); });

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
        calls.push_back("a" + std::to_string(v));
        // Fires again for 1 alone; without this condition the handler would call itself without
        // end.
        if (v == 1) {
            event.Fire(2);
        }
    });
    Subscription inner = event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });

    event.Fire(1);
    // The nested delivery runs a2 and b2 in full before the outer one reaches its second handler
    // with b1.
    EXPECT_THAT(calls, ElementsAre("a1", "a2", "b2", "b1"));
}

TEST(EventTest, DisposeIsHarmlessTwiceAndAfterTheEventIsGone)
{
    auto event = std::make_unique<Event<>>();
    int kept = 0;
    Subscription disposed = event->Subscribe([] {});
    Subscription copy = disposed;
    Subscription keep = event->Subscribe([&] { ++kept; });

    disposed.Dispose();
    disposed.Dispose();
    copy.Dispose(); // the same subscription through a copy: still only that one ends
    EXPECT_FALSE(disposed.IsActive());
    EXPECT_EQ(event->SubscriberCount(), 1u);
    event->Fire();
    EXPECT_EQ(kept, 1);

    // The subscription outlives its event here, so it must notice that the event is gone and not
    // reach into freed memory.
    event.reset();
    EXPECT_FALSE(keep.IsActive());
    keep.Dispose();
}

TEST(EventTest, EventFreedByItsOwnHandlerFinishesTheDelivery)
{
    auto event = std::make_unique<Event<>>();
    std::vector<std::string> calls;
    // Frees the event while its Fire is still on the stack. Whatever the delivery needs
    // afterwards, the remaining handlers included, has to be kept alive apart from the event
    // object.
    Subscription first = event->Subscribe([&] {
        calls.push_back("first");
        event.reset();
    });
    Subscription second = event->Subscribe([&] { calls.push_back("second"); });

    // Taken beforehand because `event` is null by the time the call returns.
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
        subscriptions.push_back(event.Subscribe([&sum](int v, float) { sum += v; }));
    }
    std::size_t allocations = 0;
    {
        // The scope opens after the subscriptions and the vector's growth, which may allocate. The
        // count is copied out before it closes, so the check macros aren't counted.
        const sightrun::test::AllocationScope scope;
        event.Fire(2, 0.5f);
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    // Four handlers each add 2, which proves that the delivery really ran.
    EXPECT_EQ(sum, 8);
}

using EventBindingTest = WorldFixture;

TEST_F(EventBindingTest, BoundSubscriptionEndsWhenTheComponentIsFreed)
{
    Event<> event;
    int calls = 0;
    auto& listener = CreateObject("Listener").AddComponent<HookRecorder>(Journal, "Listener");
    listener.Bind(event.Subscribe([&] { ++calls; }));
    // A binding to an event that dies first must not trip the component's teardown.
    auto shortLived = std::make_unique<Event<>>();
    listener.Bind(shortLived->Subscribe([] {}));
    shortLived.reset();

    // Destroy only marks the component; Step is what frees it. The Fire in between therefore still
    // counts, and the one after Step doesn't.
    World().Destroy(listener);
    event.Fire();
    EXPECT_EQ(calls, 1) << "still subscribed until the component is freed";

    Step();
    event.Fire();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

} // namespace
} // namespace eng::test
