/*
 * Checks the two stages of destruction: Destroy switches its target off inside the call, and the
 * memory is released at the end of the frame. Between the two, references still resolve, and
 * afterwards they test false. The tests hold Ref handles to see when an object is gone, and read
 * the Journal for the order and number of hooks. A Destroy made outside a frame is carried out by
 * the next Step.
 */
#include "tests/support/WorldFixture.h"

#include "engine/core/SceneObject.h"

#include <gmock/gmock.h>

namespace eng::test {
namespace {

using ::testing::ElementsAre;

using DestroyTest = WorldFixture;

TEST_F(DestroyTest, ObjectSwitchesOffAtOnceAndIsFreedAtTheEndOfTheFrame)
{
    SceneObject& object = CreateObject("Doomed");
    auto& own = object.AddComponent<HookRecorder>(Journal, "Own");
    SceneObject& child = object.CreateChild("Child");
    child.AddComponent<HookRecorder>(Journal, "Child");
    Step();
    Journal.clear();

    const Ref<SceneObject> objectRef = object;
    const Ref<SceneObject> childRef = child;
    // Goes through a Ref of the concrete type to cover the conversion to a Ref of the base class
    // as well.
    const Ref<Component> componentRef = Ref<HookRecorder>(own);
    const Ref<Transform> transformRef = object.GetTransform();
    // Destroys the object from inside its own component's Update, while the frame's updates are
    // still under way and the child's has yet to come.
    own.On("Update", [&] { World().Destroy(*objectRef); });
    bool seenDuringLate = false;
    Subscription late = World().Phase(FramePhase::Late).Subscribe([&] {
        seenDuringLate = objectRef && childRef && componentRef && transformRef;
        // Leaves before the references are followed, so a lost one shows up as a failed check
        // after the Step and not as a crash here.
        if (!seenDuringLate) {
            return;
        }
        EXPECT_FALSE(objectRef->ActiveInHierarchy());
        EXPECT_FALSE(childRef->ActiveInHierarchy());
        EXPECT_TRUE(objectRef->IsDestroying());
        EXPECT_THAT(Journal, ElementsAre("Own.Update", "Own.OnDisable", "Child.OnDisable"))
            << "the child gets no Update after its parent was destroyed, even later in the same frame";
    });

    Step();
    EXPECT_TRUE(seenDuringLate) << "references stay valid for the rest of the frame";
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(transformRef);
    // An expired reference equals a null one, so comparing with null works as a test for it.
    EXPECT_EQ(objectRef, Ref<SceneObject>(nullptr));
    EXPECT_EQ(MainScene().RootCount(), 0u);
    EXPECT_THAT(Journal,
                ElementsAre("Own.Update", "Own.OnDisable", "Child.OnDisable", "Own.OnDestroy", "Child.OnDestroy"));
}

TEST_F(DestroyTest, ComponentAloneIsDisabledAtOnceAndFreedAtTheEndOfTheFrame)
{
    SceneObject& object = CreateObject("Box");
    auto& doomed = object.AddComponent<HookRecorder>(Journal, "Doomed");
    object.AddComponent<HookRecorder>(Journal, "Kept");
    Step();
    Journal.clear();
    const Ref<HookRecorder> doomedRef = doomed;

    World().Destroy(doomed);
    // The second call must change nothing: one OnDisable now and one OnDestroy later.
    World().Destroy(doomed);
    EXPECT_FALSE(doomed.IsActiveAndEnabled());
    EXPECT_TRUE(object.ActiveInHierarchy());
    EXPECT_EQ(object.GetComponent<HookRecorder>(), &doomed) << "still found until it is freed";
    EXPECT_THAT(Journal, ElementsAre("Doomed.OnDisable"));

    // From here on the plain reference `doomed` dangles; only doomedRef may be asked.
    Step();
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(object.ComponentCount(), 1u);
    EXPECT_THAT(Journal, ElementsAre("Doomed.OnDisable", "Kept.Update", "Doomed.OnDestroy"))
        << "destroyed twice, freed once";
}

TEST_F(DestroyTest, DestructionsAskedForByOnDestroyAreFreedInTheSameFrame)
{
    auto& first = CreateObject("First").AddComponent<HookRecorder>(Journal, "First");
    SceneObject& second = CreateObject("Second");
    second.AddComponent<HookRecorder>(Journal, "Second");
    const Ref<SceneObject> secondRef = second;
    // Runs while the end-of-frame freeing is already going on, so the freeing has to pick up
    // requests that arrive during it. Otherwise Second would outlive the single Step below.
    first.On("OnDestroy", [&] { World().Destroy(*secondRef); });

    World().Destroy(first.Owner());
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(JournalCount("Second.OnDestroy"), 1u);
}

TEST_F(DestroyTest, ParentAndChildDestroyedInOneFrameAreEachFreedOnce)
{
    for (const bool childFirst : {true, false}) {
        SCOPED_TRACE(childFirst ? "child first" : "parent first");
        // Both rounds use the same names, so entries from the first would be counted again in the
        // second.
        Journal.clear();
        SceneObject& parent = CreateObject("Parent");
        parent.AddComponent<HookRecorder>(Journal, "Parent");
        SceneObject& child = parent.CreateChild("Child");
        child.AddComponent<HookRecorder>(Journal, "Child");
        const Ref<SceneObject> parentRef = parent;
        const Ref<SceneObject> childRef = child;

        // Child first, the child is already waiting when its parent's turn comes; parent first, it
        // is already going down with the parent. Either way it is covered by two requests and must
        // be freed once.
        if (childFirst) {
            World().Destroy(child);
            World().Destroy(parent);
        } else {
            World().Destroy(parent);
            World().Destroy(child);
        }
        Step();
        EXPECT_FALSE(parentRef);
        EXPECT_FALSE(childRef);
        EXPECT_EQ(JournalCount("Parent.OnDestroy"), 1u);
        EXPECT_EQ(JournalCount("Child.OnDestroy"), 1u);
    }
}

TEST_F(DestroyTest, ComponentThatNeverWokeIsFreedWithoutOnDestroy)
{
    SceneObject& object = CreateObject("Asleep");
    object.SetActive(false);
    const Ref<HookRecorder> asleep = object.AddComponent<HookRecorder>(Journal, "Asleep");

    World().Destroy(object);
    Step();
    EXPECT_FALSE(asleep);
    // Not even OnDisable is recorded, since the component was never enabled.
    EXPECT_TRUE(Journal.empty());
}

} // namespace
} // namespace eng::test
