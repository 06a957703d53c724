/*
 * Checks when a component's hooks run, using recorders that append "Name.Hook" to the shared
 * Journal. Awake, OnEnable and OnDisable come at once, inside the call that creates or switches
 * the component, while Start and Update wait for a Step. The tests therefore compare the Journal
 * right after a call as well as after frames, and clear it when only later entries matter. The
 * parameterized test covers components created in the middle of a frame.
 */
#include "tests/support/WorldFixture.h"

#include "engine/core/SceneObject.h"

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ComponentLifecycleTest = WorldFixture;

TEST_F(ComponentLifecycleTest, AwakeAndOnEnableRunAtCreationOnAnActiveObject)
{
    SceneObject& object = CreateObject("Box");
    auto& box = object.AddComponent<HookRecorder>(Journal, "Box");

    EXPECT_THAT(Journal, ElementsAre("Box.Awake", "Box.OnEnable"));
    EXPECT_TRUE(box.IsActiveAndEnabled());

    // Three frames give one Start, in the first frame and ahead of its Update, and three Updates.
    Step(3);
    EXPECT_THAT(Journal,
                ElementsAre("Box.Awake", "Box.OnEnable", "Box.Start", "Box.Update", "Box.Update", "Box.Update"));
}

TEST_F(ComponentLifecycleTest, AwakeWaitsForTheFirstActivation)
{
    struct Case {
        const char* name;
        bool switchParent; // else the object itself is switched
    };
    for (const Case& c : {Case{"Self", false}, Case{"Parent", true}}) {
        SCOPED_TRACE(c.name);
        SceneObject& parent = CreateObject("Parent");
        SceneObject& child = parent.CreateChild("Child");
        SceneObject& switched = c.switchParent ? parent : child;
        // This must come before AddComponent: on an active object Awake would run during the add
        // and there would be nothing left to wait for.
        switched.SetActive(false);

        auto& late = child.AddComponent<HookRecorder>(Journal, c.name);
        Step();
        EXPECT_THAT(JournalOf(c.name), IsEmpty());
        EXPECT_FALSE(late.IsActiveAndEnabled());

        // Going on, off and on again separates the hooks: OnEnable answers each activation, Awake
        // only the first.
        switched.SetActive(true);
        switched.SetActive(false);
        switched.SetActive(true);
        const std::string awake = std::string(c.name) + ".Awake";
        const std::string enable = std::string(c.name) + ".OnEnable";
        const std::string disable = std::string(c.name) + ".OnDisable";
        EXPECT_THAT(JournalOf(c.name), ElementsAre(awake, enable, disable, enable)) << "Awake runs once";
    }
}

TEST_F(ComponentLifecycleTest, EnableFollowsActivityInHierarchy)
{
    SceneObject& root = CreateObject("Root");
    SceneObject& child = root.CreateChild("Child");
    SceneObject& grandchild = child.CreateChild("Grandchild");
    SceneObject& offChild = root.CreateChild("OffChild");
    offChild.SetActive(false);
    root.AddComponent<HookRecorder>(Journal, "Root");
    child.AddComponent<HookRecorder>(Journal, "Child");
    auto& switchedOff = child.AddComponent<HookRecorder>(Journal, "SwitchedOff");
    grandchild.AddComponent<HookRecorder>(Journal, "Grandchild");
    offChild.AddComponent<HookRecorder>(Journal, "OffChild");
    // Enabled when added, so its Awake is already behind it. That is why switching it on at the
    // end of the test yields OnEnable alone.
    switchedOff.SetEnabled(false);
    Step();
    Journal.clear();

    // The hooks run from the parent down. SwitchedOff and OffChild are silent because they were
    // not enabled to begin with, so there is nothing to disable.
    root.SetActive(false);
    EXPECT_THAT(Journal, ElementsAre("Root.OnDisable", "Child.OnDisable", "Grandchild.OnDisable"));
    // ActiveSelf is the object's own switch and keeps its value; ActiveInHierarchy also depends on
    // the parents.
    EXPECT_TRUE(grandchild.ActiveSelf());
    EXPECT_FALSE(grandchild.ActiveInHierarchy());

    Journal.clear();
    Step(2);
    EXPECT_THAT(Journal, IsEmpty()) << "nothing updates while switched off";

    root.SetActive(true);
    EXPECT_THAT(Journal, ElementsAre("Root.OnEnable", "Child.OnEnable", "Grandchild.OnEnable"))
        << "a disabled component and a child switched off itself stay off";
    EXPECT_FALSE(offChild.ActiveInHierarchy());

    Journal.clear();
    switchedOff.SetEnabled(true);
    EXPECT_THAT(Journal, ElementsAre("SwitchedOff.OnEnable"));
}

TEST_F(ComponentLifecycleTest, StartRunsOnceBeforeTheFirstUpdate)
{
    SceneObject& object = CreateObject("Box");
    object.AddComponent<HookRecorder>(Journal, "Box");
    Step();
    // Off and on between two frames adds OnDisable and OnEnable but neither a second Awake nor a
    // second Start.
    object.SetActive(false);
    object.SetActive(true);
    Step();

    EXPECT_THAT(Journal, ElementsAre("Box.Awake", "Box.OnEnable", "Box.Start", "Box.Update", "Box.OnDisable",
                                     "Box.OnEnable", "Box.Update"));
}

TEST_F(ComponentLifecycleTest, ComponentDisabledBeforeItsFirstFrameStartsWhenEnabled)
{
    SceneObject& object = CreateObject("Box");
    auto& box = object.AddComponent<HookRecorder>(Journal, "Box");
    // Awake and OnEnable have already run by now, but Start has not. It stays due through the two
    // disabled frames and runs in the first frame after enabling.
    box.SetEnabled(false);
    Step(2);
    EXPECT_EQ(JournalCount("Box.Start"), 0u);

    box.SetEnabled(true);
    Step();
    EXPECT_EQ(JournalCount("Box.Start"), 1u);
    EXPECT_EQ(JournalCount("Box.Update"), 1u);
}

// Where in the frame a component is created decides whether it starts in that frame: the
// pointer phase comes before the starts (a tap may start the run in the same frame); a component
// created by a Start, an Update or later starts in the next frame.
struct CreatedDuringCase {
    // Names a frame phase or a recorder hook. It also becomes the suffix of the test's name, where
    // GoogleTest accepts only letters, digits and underscores.
    const char* where;
    bool startsThisFrame;
    friend void PrintTo(const CreatedDuringCase& c, std::ostream* os) { *os << c.where; }
};

class CreatedDuringFrameTest : public WorldFixture, public ::testing::WithParamInterface<CreatedDuringCase> {};

TEST_P(CreatedDuringFrameTest, StartsBeforeItsFirstUpdate)
{
    const std::string where = GetParam().where;
    // The hook or phase comes round again in the second Step; without this flag a second "Spawned"
    // would be created and spoil the counts.
    bool spawned = false;
    auto spawn = [&] {
        if (!spawned) {
            spawned = true;
            CreateObject("Spawned").AddComponent<HookRecorder>(Journal, "Spawned");
        }
    };
    auto& spawner = CreateObject("Spawner").AddComponent<HookRecorder>(Journal, "Spawner");
    // Declared outside the branches because the handle owns the subscription: inside one it would
    // end before the first Step.
    Subscription phase;
    if (where == "Pointer") {
        phase = World().Phase(FramePhase::Pointer).Subscribe(spawn);
    } else if (where == "Late") {
        phase = World().Phase(FramePhase::Late).Subscribe(spawn);
    } else {
        spawner.On(where, spawn);
    }

    Step();
    ASSERT_TRUE(spawned);
    EXPECT_EQ(JournalCount("Spawned.Awake"), 1u) << "Awake comes with the creation";
    EXPECT_EQ(JournalCount("Spawned.Start"), GetParam().startsThisFrame ? 1u : 0u);
    EXPECT_EQ(JournalCount("Spawned.Update"), GetParam().startsThisFrame ? 1u : 0u);

    Step();
    EXPECT_EQ(JournalCount("Spawned.Start"), 1u);
    // A component started in the first frame has two Updates by now, one started in the second
    // frame has one.
    EXPECT_EQ(JournalCount("Spawned.Update"), GetParam().startsThisFrame ? 2u : 1u);
    // Entries 0 and 1 are Awake and OnEnable, so this shows that Start came before any Update in
    // each case.
    EXPECT_EQ(JournalOf("Spawned").at(2), "Spawned.Start");
}

INSTANTIATE_TEST_SUITE_P(Phases, CreatedDuringFrameTest,
                         ::testing::Values(CreatedDuringCase{"Pointer", true}, CreatedDuringCase{"Start", false},
                                           CreatedDuringCase{"Update", false}, CreatedDuringCase{"Late", false}),
                         [](const auto& info) { return std::string(info.param.where); });

TEST_F(ComponentLifecycleTest, WorldTeardownDisablesEverythingBeforeDestroyingAnything)
{
    SceneObject& a = CreateObject("A");
    a.AddComponent<HookRecorder>(Journal, "A");
    a.CreateChild("Child").AddComponent<HookRecorder>(Journal, "Child");
    SceneObject& asleep = CreateObject("Asleep");
    // Switched off before its recorder is added, so that one never wakes.
    asleep.SetActive(false);
    asleep.AddComponent<HookRecorder>(Journal, "Asleep");
    Step();
    Journal.clear();

    DestroyWorld();
    // Every OnDisable comes before the first OnDestroy, so during teardown a component's OnDisable
    // can still reach the others.
    EXPECT_THAT(Journal, ElementsAre("A.OnDisable", "Child.OnDisable", "A.OnDestroy", "Child.OnDestroy"))
        << "a component that never woke gets neither";
}

} // namespace
} // namespace eng::test
