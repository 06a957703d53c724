/*
 * Exercises pooling end to end: PoolingExt hands out an element for a template, the element is
 * commissioned, and Decommission sends it back to its pool for reuse. Elements taken with Pool
 * belong to the generic pooler; those taken with AutoPool belong to the auto pooler, which also
 * takes back finished ones on a timer. A pooler keeps a separate pool per template instance, with
 * a holder object as parent for its elements. TestPoolElement::Woken counts the copies made, which
 * is how the tests tell reuse from a new instantiation.
 */
#include "tests/game/utility/pool/PoolFixture.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/game/utility/ExpectNear.h"
#include "tests/support/AllocationCounter.h"
#include "utility/pool/GenericPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace sightrun::test {
namespace {

using eng::Quat;
using eng::Vec3;

class PoolTest : public PoolFixture {
protected:
    PoolTest() { AddPoolers(); }

    // Needs a pool for Pooled to exist already. FindPool gives null until the pooler has been
    // asked to hand out or pre-warm that template, so call this after the first such request.
    GenericPool& PoolOf(GenericPooler& pooler) { return *pooler.FindPool(*Pooled); }
};

TEST_F(PoolTest, TakingCreatesThePoolAndReturnedElementsAreReusedWithoutCopying)
{
    auto* first = PoolingExt::Pool<TestPoolElement>(Pooled);
    auto* second = PoolingExt::Pool<TestPoolElement>(Pooled);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(TestPoolElement::Woken, 2);

    GenericPool& pool = PoolOf(*Generic);
    eng::Transform* holder = pool.Parent.Get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Parent(), &PoolerObject->GetTransform());
    EXPECT_EQ(first->GetTransform().Parent(), holder);
    EXPECT_TRUE(first->IsCommissioned());
    EXPECT_EQ(first->PoolRef(), pool.Key());
    EXPECT_FALSE(first->UsesAutoPool());
    EXPECT_EQ(first->Commissions, 1);

    first->Decommission();
    second->Decommission();
    EXPECT_FALSE(first->IsCommissioned());
    EXPECT_FALSE(first->Owner().ActiveSelf());
    EXPECT_EQ(pool.AvailableElementsCount(), 2);
    EXPECT_FALSE(pool.HasInUseElements());

    auto* again = PoolingExt::Pool<TestPoolElement>(Pooled);
    auto* againToo = PoolingExt::Pool<TestPoolElement>(Pooled);
    EXPECT_EQ(TestPoolElement::Woken, 2);
    // Either order is accepted: the pool promises to reuse both elements, not which of them comes
    // out first.
    EXPECT_TRUE((again == first && againToo == second) || (again == second && againToo == first));
    EXPECT_TRUE(again->Owner().ActiveSelf());
    EXPECT_TRUE(again->IsCommissioned());
    EXPECT_FALSE(pool.HasAvailableElements());
}

// Position and rotation arguments are in world space even when a parent is given. Without a
// position, the template's own (0, 1, 0) counts: kept local under the hand at x 10 it becomes (10,
// 1, 0) in the world, while kept in world space it stays (0, 1, 0). No element is returned between
// the rows, so each row gets a new copy and no placement carries over from the row before.
TEST_F(PoolTest, HandOutVariantsPlaceTheElement)
{
    eng::SceneObject& hand = GameScene->CreateObject("Hand");
    hand.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    eng::Transform* parent = &hand.GetTransform();
    const Vec3 at{1.0f, 2.0f, 3.0f};
    const Quat turn = eng::QuatFromEuler({0.0f, 90.0f, 0.0f});
    struct Case {
        const char* name;
        std::function<TestPoolElement*()> take;
        bool underHand;
        Vec3 position;
        bool turned;
    };
    const Vec3 templateSpot{0.0f, 1.0f, 0.0f}; // the template's root placement, local to its parent
    const std::vector<Case> cases = {
        {"plain", [&] { return PoolingExt::Pool<TestPoolElement>(Pooled); }, false, templateSpot, false},
        {"position", [&] { return PoolingExt::Pool<TestPoolElement>(Pooled, at); }, false, at, false},
        {"rotation", [&] { return PoolingExt::Pool<TestPoolElement>(Pooled, turn); }, false, templateSpot, true},
        {"both", [&] { return PoolingExt::Pool<TestPoolElement>(Pooled, at, turn); }, false, at, true},
        {"parent kept local", [&] { return PoolingExt::Pool<TestPoolElement>(Pooled, parent, false); }, true,
         Vec3(10.0f, 1.0f, 0.0f), false},
        {"parent kept world", [&] { return PoolingExt::Pool<TestPoolElement>(Pooled, parent, true); }, true,
         templateSpot, false},
        {"everything", [&] { return PoolingExt::Pool<TestPoolElement>(Pooled, at, turn, parent, false); }, true, at,
         true},
        {"auto, everything", [&] { return PoolingExt::AutoPool<TestPoolElement>(Pooled, at, turn, parent, true); },
         true, at, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPoolElement* element = c.take();
        ASSERT_NE(element, nullptr);
        eng::Transform& transform = element->GetTransform();
        EXPECT_EQ(transform.Parent() == parent, c.underHand);
        ExpectNear(transform.Position(), c.position);
        // The absolute value is needed because a quaternion and its negation describe the same
        // rotation. An unturned element gives cos 45°, about 0.71, against the 90° turn, well
        // below the limit.
        EXPECT_EQ(glm::abs(glm::dot(transform.Rotation(), turn)) > 0.999f, c.turned);
    }
}

TEST_F(PoolTest, AReturnedElementKeepsItsWorldPlacementUnderTheHolder)
{
    // Moves the pooler off the origin, so that mixing up local and world placement can show in the
    // positions below.
    PoolerObject->GetTransform().SetPosition({-4.0f, 0.0f, 0.0f});
    auto* element = PoolingExt::Pool<TestPoolElement>(Pooled, Vec3(3.0f, 3.0f, 3.0f));
    element->Decommission();
    EXPECT_EQ(element->GetTransform().Parent(), PoolOf(*Generic).Parent.Get());
    ExpectNear(element->GetTransform().Position(), {3.0f, 3.0f, 3.0f});

    // Being the one idle element, it must come back, and the new position must replace the one it
    // was parked with.
    EXPECT_EQ(PoolingExt::Pool<TestPoolElement>(Pooled, Vec3(5.0f, 0.0f, 5.0f)), element);
    ExpectNear(element->GetTransform().Position(), {5.0f, 0.0f, 5.0f});
}

// A hand-out searches the children as well as the root for the element. If there is none, the
// caller gets null and the copy is not tracked, yet a pool for that template is still registered,
// which is why FindPool can be dereferenced for the bare one.
TEST_F(PoolTest, ElementsOnAChildAreFoundAndTemplatesWithoutOneAreHandedOutUnpooled)
{
    auto nested = eng::AssetDatabase::LoadTemplate("templates/Nested");
    auto* element = PoolingExt::Pool<TestPoolElement>(nested);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->Owner().Name(), "Element");
    EXPECT_TRUE(Generic->FindPool(*nested)->HasInUseElements());

    auto bare = eng::AssetDatabase::LoadTemplate("templates/Bare");
    EXPECT_EQ(PoolingExt::Pool<TestPoolElement>(bare), nullptr);
    EXPECT_FALSE(Generic->FindPool(*bare)->HasInUseElements());
    EXPECT_EQ(PoolingExt::Pool<TestPoolElement>(nullptr), nullptr);
}

TEST_F(PoolTest, WithoutPoolersHandOutsGiveNothingAndReturnsAreSkipped)
{
    PoolingExt::Reset();
    EXPECT_EQ(PoolingExt::Pool<TestPoolElement>(Pooled), nullptr);
    EXPECT_EQ(PoolingExt::AutoPool<TestPoolElement>(Pooled), nullptr);
    // Registers the generic pooler alone, so that an element can be taken while the auto pooler
    // stays unknown to PoolingExt.
    PoolingExt::UseForExtensions(*Generic);
    auto* element = PoolingExt::Pool<TestPoolElement>(Pooled);
    element->SetUsesAutoPool(true); // routed to the missing auto pooler
    element->Decommission();
    // The commissioned flag is cleared by the pool, not by Decommission itself, so a flag that is
    // still set proves the return was skipped.
    EXPECT_TRUE(element->IsCommissioned());
    EXPECT_TRUE(Errors.empty());
}

// More than one element matters here: each element given back leaves the in-use set, so a walk
// that skipped entries as the set shrank would leave some behind.
TEST_F(PoolTest, ForceDecommissionAllGivesEveryElementBack)
{
    for (int i = 0; i < 3; ++i) {
        PoolingExt::Pool<TestPoolElement>(Pooled);
    }
    Generic->ForceDecommissionAll();
    EXPECT_FALSE(PoolOf(*Generic).HasInUseElements());
    EXPECT_EQ(PoolOf(*Generic).AvailableElementsCount(), 3);
}

TEST_F(PoolTest, AutoPoolerReclaimsFinishedElementsWithinOnePeriod)
{
    Step(); // the reclaim sequence starts at the pooler's first frame
    auto* finished = PoolingExt::AutoPool<TestPoolElement>(Pooled);
    auto* running = PoolingExt::AutoPool<TestPoolElement>(Pooled);
    ASSERT_NE(finished, nullptr);
    EXPECT_TRUE(finished->UsesAutoPool());
    finished->Available = true;

    // Checks come every 5 s of fixed steps (0.02 s each, one per frame here).
    Step(240);
    EXPECT_TRUE(finished->IsCommissioned());
    Step(20);
    EXPECT_FALSE(finished->IsCommissioned());
    EXPECT_FALSE(finished->Owner().ActiveSelf());
    EXPECT_TRUE(running->IsCommissioned());

    // The next period reclaims what finished meanwhile; the unfinished one stays in use.
    auto* again = PoolingExt::AutoPool<TestPoolElement>(Pooled);
    EXPECT_EQ(again, finished);
    // Available is still true from the first round, since Commission does not reset it, so the
    // reused element qualifies again at once. The total is now 520 frames or 10.4 s, just past the
    // second check at 10 s.
    Step(260);
    EXPECT_FALSE(again->IsCommissioned());
    EXPECT_TRUE(running->IsCommissioned());
    EXPECT_EQ(PoolOf(*Auto).AvailableElementsCount(), 1);
}

// The 600 frames after enabling are 12 s, more than two periods, so a sequence that had resumed or
// restarted would have reclaimed the available element.
TEST_F(PoolTest, DisablingTheAutoPoolerEndsItsChecksForGood)
{
    Step();
    auto* element = PoolingExt::AutoPool<TestPoolElement>(Pooled);
    element->Available = true;
    Step(10);
    Auto->SetEnabled(false);
    Step();
    Auto->SetEnabled(true);
    Step(600);
    EXPECT_TRUE(element->IsCommissioned());
}

// The element throws before it is switched off or returned, so it stays in use and is tried again
// at the next check. Each run of 260 frames contains one check: the first logs a single error, and
// the second succeeds once the switch is off.
TEST_F(PoolTest, AFailingCheckIsLoggedAndLaterChecksGoOn)
{
    Step();
    auto* element = PoolingExt::AutoPool<TestPoolElement>(Pooled);
    element->Available = true;
    element->ThrowOnDecommission = true;
    Step(260);
    EXPECT_EQ(std::count(Errors.begin(), Errors.end(), "AutoPooler:: (Poolers)  Internal object error thrown: boom"),
              1);
    element->ThrowOnDecommission = false;
    Step(260);
    EXPECT_FALSE(element->IsCommissioned());
}

// The target is 3. With 1 idle element two copies are made, with 5 two are trimmed, with 3 nothing
// changes, and with 0 the call has to create the pool as well as its three elements.
TEST_F(PoolTest, SustainPoolBringsTheIdleCountToExactlyTheTarget)
{
    struct Case {
        int before;
        int created;
        int destroyed;
    };
    for (const Case c : {Case{1, 2, 0}, Case{5, 0, 2}, Case{3, 0, 0}, Case{0, 3, 0}}) {
        SCOPED_TRACE(c.before);
        eng::AssetDatabase::Clear(); // a fresh template instance: a fresh pool
        auto fresh = eng::AssetDatabase::LoadTemplate("templates/Pooled");
        if (c.before > 0) {
            PoolingExt::SustainPool(fresh, c.before, {0.0f, 0.0f, 0.0f});
        }
        // Sampled after the first fill, so the difference below counts just the copies made by the
        // second call.
        const int woken = TestPoolElement::Woken;
        PoolingExt::SustainPool(fresh, 3, {7.0f, 8.0f, 9.0f});
        // Destruction takes effect during a step, so the holder's children are counted after one.
        Step();
        GenericPool& pool = *Generic->FindPool(*fresh);
        EXPECT_EQ(pool.AvailableElementsCount(), 3);
        EXPECT_EQ(TestPoolElement::Woken - woken, c.created);
        EXPECT_EQ(pool.Parent->Owner().ChildCount(), 3u) << "trimmed objects are destroyed";
        for (std::size_t i = 0; i < pool.AvailableElements.Size(); ++i) {
            // The cast relies on the root of this template carrying a TestPoolElement; the pool
            // itself knows its elements by their interface.
            auto& element = static_cast<TestPoolElement&>(pool.AvailableElements.At(i));
            EXPECT_FALSE(element.Owner().ActiveSelf());
            EXPECT_FALSE(element.UsesAutoPool());
            EXPECT_EQ(element.PoolRef(), pool.Key());
        }
    }
}

TEST_F(PoolTest, PreWarmedAutoElementsParkOffUnderTheAutoHolder)
{
    PoolingExt::SustainAutoPool(Pooled, 2, {7.0f, 8.0f, 9.0f});
    GenericPool& pool = PoolOf(*Auto);
    ASSERT_EQ(pool.AvailableElementsCount(), 2);
    auto& element = static_cast<TestPoolElement&>(pool.AvailableElements.At(0));
    EXPECT_TRUE(element.UsesAutoPool());
    ExpectNear(element.GetTransform().Position(), {7.0f, 8.0f, 9.0f});
    // A count of 1 shows that pre-warming did not commission the element; this hand-out is the
    // first to do so.
    EXPECT_EQ(PoolingExt::AutoPool<TestPoolElement>(Pooled)->Commissions, 1);
    // The two poolers keep separate pools, so warming one registers nothing with the other.
    EXPECT_EQ(Generic->FindPool(*Pooled), nullptr);
}

// One element is in use and one is idle, so removal is checked for both sides of the pool. It
// happens through the element's OnDestroy, which has run by the end of the step.
TEST_F(PoolTest, DestroyedElementsLeaveTheirPool)
{
    auto* inUse = PoolingExt::Pool<TestPoolElement>(Pooled);
    auto* idle = PoolingExt::Pool<TestPoolElement>(Pooled);
    idle->Decommission();
    World().Destroy(inUse->Owner());
    World().Destroy(idle->Owner());
    Step();
    EXPECT_FALSE(PoolOf(*Generic).HasInUseElements());
    EXPECT_FALSE(PoolOf(*Generic).HasAvailableElements());
}

TEST_F(PoolTest, RemovalAfterThePoolerIsGoneIsSkipped)
{
    eng::SceneObject& hand = GameScene->CreateObject("Hand");
    // The element sits under the hand rather than the holder. Under the holder it would be
    // destroyed together with the pooler, and there would be nothing left to return.
    auto* element = PoolingExt::Pool<TestPoolElement>(Pooled, &hand.GetTransform(), false);
    World().Destroy(*PoolerObject);
    Step();
    EXPECT_EQ(PoolingExt::GenericPooler(), nullptr);
    element->Decommission(); // returning to a pooler that is gone does nothing
    // Destroying the hand takes the element with it, and its OnDestroy then asks for removal from
    // a pool whose pooler no longer exists.
    World().Destroy(hand);
    Step();
    EXPECT_TRUE(Errors.empty());
}

TEST_F(PoolTest, HandOutReturnTrimAndReclaimAllocateNothingInSteadyState)
{
    constexpr int Count = 8;
    std::vector<TestPoolElement*> taken;
    // Reserved up front, and clear() keeps the capacity, so the test's own list adds no
    // allocations to the measured cycle.
    taken.reserve(Count);
    auto cycle = [&] {
        for (int i = 0; i < Count; ++i) {
            taken.push_back(PoolingExt::Pool<TestPoolElement>(Pooled, Vec3(1.0f, 0.0f, 0.0f)));
            auto* autoElement = PoolingExt::AutoPool<TestPoolElement>(Pooled);
            autoElement->Available = true;
        }
        for (TestPoolElement* element : taken) {
            element->Decommission();
        }
        taken.clear();
        // After the returns exactly Count elements are idle, so trimming and sustaining run here
        // without removing or creating anything.
        PoolOf(*Generic).TrimTo(Count);
        PoolingExt::SustainPool(Pooled, Count, {0.0f, 0.0f, 0.0f});
        // Calls the reclaim directly instead of waiting for the timer; the elements were marked
        // available above, so they go back at once.
        Auto->CheckAndReturn();
        Generic->ForceDecommissionAll();
    };
    Step();
    // The first cycle makes the copies and the second repeats it with filled pools, so containers
    // have reached their size before counting starts in the third.
    cycle();
    Step();
    cycle();
    Step();

    AllocationScope allocations;
    cycle();
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(PoolOf(*Auto).AvailableElementsCount(), Count);
    // Eight generic and eight auto copies from the first cycle, 16 in total, served all three
    // cycles.
    EXPECT_EQ(TestPoolElement::Woken, 2 * Count);
}

} // namespace
} // namespace sightrun::test
