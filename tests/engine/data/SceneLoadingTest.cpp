// Loading and unloading scenes, copying templates, and the order of the new components' hooks.

#include "tests/engine/data/ContentFixture.h"

#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/data/SceneLoader.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Follows scenes and template copies through their life by the order of their hooks. Probe
// components in the content write lines such as "A.Awake" to Journal, and this fixture's
// subscription adds "loaded <name>" to the same list, so one comparison covers both. Loading is
// only requested by the call and finishes in Step, while unloading switches objects off at once
// and frees them in Step. The tests therefore check the state both before and after a Step.
class SceneLoadingTest : public ContentFixture {
protected:
    void SetUp() override
    {
        ContentFixture::SetUp();
        _loaded = World().SceneLoaded().Subscribe([this](const std::string& name) {
            Reports.push_back(name);
            Journal.push_back("loaded " + name);
        });
    }
    void TearDown() override
    {
        // The handler captures this and writes to Reports and Journal, so it is disconnected
        // before the base class tears the world down.
        _loaded.Dispose();
        ContentFixture::TearDown();
    }

    // Scene names alone, so a test can count loads without the hook lines that Journal also holds.
    std::vector<std::string> Reports;

private:
    Subscription _loaded;
};

TEST_F(SceneLoadingTest, LoadFinishesAtTheEndOfTheFrameAwakeOfAllThenOnEnableOfAll)
{
    World().LoadSceneAdditive("Lifecycle");
    EXPECT_EQ(World().FindScene("Lifecycle"), nullptr);
    EXPECT_THAT(Journal, IsEmpty());

    Step();

    Scene* scene = World().FindScene("Lifecycle");
    ASSERT_NE(scene, nullptr);
    // C is missing from the list because it is stored switched off. The loaded report comes last,
    // after every OnEnable.
    EXPECT_THAT(Journal, ElementsAre("A.Awake", "B.Awake", "A.OnEnable", "B.OnEnable", "loaded Lifecycle"));
    // Each Awake sees its references set; a peer earlier in the file is already awake.
    EXPECT_EQ(scene->Find("A")->GetComponent<Probe>()->PeerSeenInAwake, "B (asleep)");
    EXPECT_EQ(scene->Find("B")->GetComponent<Probe>()->PeerSeenInAwake, "A (awake)");

    Journal.clear();
    // Start waits for the frame after the one that finished the load, and the load is not reported
    // again.
    Step();
    EXPECT_THAT(Journal, ElementsAre("A.Start", "B.Start"));
    EXPECT_THAT(Reports, ElementsAre("Lifecycle"));

    // An object stored switched off wakes when it is switched on.
    Journal.clear();
    // Both hooks run inside SetActive, with no Step in between.
    scene->Find("C")->SetActive(true);
    EXPECT_THAT(Journal, ElementsAre("C.Awake", "C.OnEnable"));
}

struct SceneFileCase {
    const char* Name;
    std::optional<std::string> File; ///< nothing: not a name inside the content folder
};

class SceneFileTest : public ContentFixture, public ::testing::WithParamInterface<SceneFileCase> {};

TEST_P(SceneFileTest, ANameIsLookedForUnderScenesThenInEachSceneFolderInTurn)
{
    // A folder without the scene is passed over; scenes/ itself comes before every folder.
    Content::SetSceneFolders({"scenes/errors", "scenes/stages", "scenes"});
    // "Level1" is not in scenes/ or scenes/errors, so the second folder supplies it. "Nowhere" is
    // in none of them and still gets its path under scenes/, so a returned path does not prove
    // that the file exists. An empty optional is kept for names that are refused outright, such as
    // one that climbs out with "..".
    EXPECT_EQ(SceneLoader::FindFile(GetParam().Name), GetParam().File);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SceneFileTest,
    ::testing::Values(SceneFileCase{"Lifecycle", "scenes/Lifecycle"}, SceneFileCase{"Level1", "scenes/stages/Level1"},
                      SceneFileCase{"BadJson", "scenes/errors/BadJson"}, SceneFileCase{"Nowhere", "scenes/Nowhere"},
                      SceneFileCase{"../Lifecycle", std::nullopt}, SceneFileCase{"", std::nullopt}));

TEST_F(SceneLoadingTest, AMissingSceneNamesTheFoldersItWasLookedForIn)
{
    EXPECT_EQ(Load("Nowhere"), nullptr);
    EXPECT_TRUE(
        HasLogLine(LogLevel::Error,
                   "scenes/Nowhere.json: file not found (nor under scenes/stages/); scene \"Nowhere\" not loaded"));

    // With no folders only scenes/ itself is searched. Level1 lives in scenes/stages/, so it is no
    // longer found, and the message loses its "nor under" part.
    Content::SetSceneFolders({});
    EXPECT_EQ(Load("Level1"), nullptr); // the engine knows no folder of its own
    EXPECT_TRUE(HasLogLine(LogLevel::Error, "scenes/Level1.json: file not found; scene \"Level1\" not loaded"));
}

TEST_F(SceneLoadingTest, UnloadSwitchesOffAtOnceFreesAtTheEndOfTheFrameAndKeepsSurvivors)
{
    Scene* level = Load("Level1"); // found in the scene folder scenes/stages/
    ASSERT_NE(level, nullptr);
    Step(); // past the first frame's Start
    SceneObject* road = level->Find("Road");
    // This offset shows up again in Marker's final world position, whose x is 1 although Road is
    // gone by then.
    road->GetTransform().SetLocalPosition({1, 0, 0});
    level->Find("Keeper")->SetSurvivesUnload(true);
    // Marker is a child of Road, which does not survive. It has to be taken out of its parent, and
    // is later found as "Marker" instead of "Road/Marker".
    level->Find("Road/Marker")->SetSurvivesUnload(true);
    // A Ref does not keep its object alive. It turns false once the object is freed, which is how
    // the test sees the moment of freeing.
    const Ref<SceneObject> roadRef(road);
    Journal.clear();

    ASSERT_TRUE(World().UnloadScene("Level1"));
    // Keeper has a Probe too but logs nothing, because a survivor is never switched off.
    EXPECT_THAT(Journal, ElementsAre("road.OnDisable"));
    EXPECT_EQ(World().FindScene("Level1"), nullptr);
    EXPECT_TRUE(roadRef); // freed at the end of the frame, not before

    Step();
    EXPECT_THAT(Journal, ElementsAre("road.OnDisable", "road.OnDestroy"));
    EXPECT_FALSE(roadRef);
    Scene* persistent = World().FindScene(World::PersistentSceneName);
    ASSERT_NE(persistent, nullptr);
    EXPECT_EQ(World().SceneCount(), 2u); // "Game" and "DontDestroyOnLoad"
    SceneObject* keeper = persistent->Find("Keeper");
    SceneObject* marker = persistent->Find("Marker");
    ASSERT_TRUE(keeper && marker);
    EXPECT_TRUE(keeper->GetComponent<Probe>()->IsActiveAndEnabled());
    ExpectVec(marker->GetTransform().Position(), {1, 0, 5}); // left its parent where it stood
}

TEST_F(SceneLoadingTest, UnloadAndLoadOfOneNameInOneFrameGivesAFreshScene)
{
    ASSERT_NE(Load("Level1"), nullptr);
    // Points into the first copy of the scene. Once it turns false, the Level1 found afterwards
    // cannot be the old one left in place.
    const Ref<Probe> oldRoad(World().FindScene("Level1")->Find("Road")->GetComponent<Probe>());

    World().UnloadScene("Level1");
    World().LoadSceneAdditive("Level1");
    Step();

    EXPECT_FALSE(oldRoad);
    Scene* level = World().FindScene("Level1");
    ASSERT_NE(level, nullptr);
    EXPECT_NE(level->Find("Road"), nullptr);
    EXPECT_EQ(World().SceneCount(), 2u);
    // One report comes from the first Load and one from the reload.
    EXPECT_THAT(Reports, ElementsAre("Level1", "Level1"));
}

TEST_F(SceneLoadingTest, UnloadingAWaitingLoadCancelsIt)
{
    World().LoadSceneAdditive("Level1");
    // A load that is still waiting counts as something to unload, so this returns true. The same
    // call further down finds neither a waiting nor a loaded scene, returns false and warns.
    EXPECT_TRUE(World().UnloadScene("Level1"));
    Step();
    EXPECT_EQ(World().FindScene("Level1"), nullptr);
    EXPECT_THAT(Reports, IsEmpty());

    EXPECT_FALSE(World().UnloadScene("Level1"));
    EXPECT_TRUE(HasLogLine(LogLevel::Warning, "Cannot unload scene \"Level1\""));
}

class InstantiateTest : public ContentFixture {
protected:
    std::shared_ptr<Template> Crate = nullptr;

    void SetUp() override
    {
        ContentFixture::SetUp();
        Crate = AssetDatabase::LoadTemplate("templates/Crate");
        ASSERT_TRUE(Crate);
    }
};

TEST_F(InstantiateTest, CopyWakesBeforeItIsReturnedAndStartsWithTheFrame)
{
    SceneObject* copy = World().Instantiate(Crate);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(&copy->GetScene(), &MainScene()); // no parent: the active scene
    // Both hooks ran inside Instantiate, before any Step.
    EXPECT_THAT(Journal, ElementsAre("crate.Awake", "crate.OnEnable"));
    // A reference between objects of the template points at the matching object of the copy.
    EXPECT_EQ(copy->GetComponent<Probe>()->Target.Get(), copy->Find("Lid"));
    Step();
    EXPECT_THAT(Journal, ElementsAre("crate.Awake", "crate.OnEnable", "crate.Start"));
}

TEST_F(InstantiateTest, PlacementIsLocalToTheParentOrKeptInTheWorld)
{
    SceneObject& parent = CreateObject("Parent");
    // The offset and the scale make the two placement modes give different positions.
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});

    SceneObject* local = World().Instantiate(Crate, &parent.GetTransform(), /*worldPositionStays=*/false);
    SceneObject* kept = World().Instantiate(Crate, &parent.GetTransform(), /*worldPositionStays=*/true);
    SceneObject* placed = World().Instantiate(Crate, Vec3(1, 2, 3), QuatFromEuler({0, 90, 0}));
    ASSERT_TRUE(local && kept && placed);

    EXPECT_EQ(local->Parent(), &parent);
    ExpectVec(local->GetTransform().Position(), {10, 2, 0}); // template's (0, 1, 0) scaled by 2
    // The world position stays as in the template. Under this parent that takes a local position
    // of (-5, 0.5, 0), since (0 - 10) / 2 = -5 and 1 / 2 = 0.5.
    ExpectVec(kept->GetTransform().Position(), {0, 1, 0});
    ExpectVec(kept->GetTransform().LossyScale(), {2, 2, 2});
    ExpectVec(placed->GetTransform().Position(), {1, 2, 3});
    // A yaw of 90 degrees turns +Z to +X.
    ExpectVec(placed->GetTransform().Forward(), {1, 0, 0});
    EXPECT_EQ(World().Instantiate(nullptr), nullptr);
}

} // namespace
} // namespace eng::test
