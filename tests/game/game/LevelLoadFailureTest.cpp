// A level that cannot be played (its scene missing, or a road the runner cannot follow) is reported
// and skipped: the game goes on to the lobby of the next level, and when no level at all can be
// loaded it stops trying instead of looping. Played headless on a copy of the shipped content.

#include "tests/game/game/FlowFixture.h"
#include "tests/game/game/ShippedContentCopy.h"

#include "core/Hub.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Content.h"
#include "engine/data/SceneLoader.h"
#include "engine/path/PathFollower.h"
#include "engine/path/Spline.h"
#include "game/GameValues.h"
#include "player/PlayerController.h"
#include "ui/BaseScreen.h"
#include "ui/UIManager.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace sightrun::test {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

constexpr const char* FirstLevel = "scenes/levels/Level_01.json";
// The shipped list's length: levels Level_01 to Level_24.
constexpr int ShippedLevelCount = 24;

class LevelLoadFailureTest : public FlowFixture {
protected:
    LevelLoadFailureTest()
    {
        FrameSeconds = 1.0f / 60.0f;
        eng::Content::SetRoot(Content.Root());
        Keep(Hub::LevelProgressChanged.Subscribe([this](float progress) { Progress.push_back(progress); }));
    }

    /// Builds the main scene with the player at `level` and steps `frames` frames.
    void StartGame(int level, int frames = 30)
    {
        GameValues::SetCurrentLevel(level);
        ASSERT_TRUE(eng::SceneLoader::Build(*GameScene, "Game"));
        Step(frames);
    }

    /// The errors containing `fragment`.
    std::vector<std::string> ErrorsWith(const std::string& fragment) const
    {
        std::vector<std::string> found;
        for (const std::string& line : Errors) {
            if (line.find(fragment) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    /// The lobby of a playable level: the runner waits at the start of a road of `scene`, under
    /// the main menu.
    void ExpectLobbyOf(const std::string& scene)
    {
        PlayerController* runner = PlayerController::Instance.Get();
        ASSERT_NE(runner, nullptr);
        EXPECT_EQ(runner->CurrentState(), PlayerController::State::Start);
        ASSERT_NE(runner->PathFollower()->Road(), nullptr);
        EXPECT_EQ(runner->PathFollower()->Road()->Owner().GetScene().Name(), scene);
        ASSERT_NE(UIManager::TopScreen(), nullptr);
        EXPECT_EQ(UIManager::TopScreen()->ScreenType(), EScreenType::MainMenuScreen);
        EXPECT_EQ(LevelScenes(), std::vector<std::string>{scene});
    }

    ShippedContentCopy Content;
    std::vector<float> Progress;
};

struct BadRoad {
    const char* Name;
    /// Rewrites the control points (the children of the scene's "Road").
    std::function<void(json& points)> Edit;
    const char* Reason;
};

std::ostream& operator<<(std::ostream& out, const BadRoad& road)
{
    return out << road.Name;
}

/// Keeps the first `count` points, tagged by the rule the content tools use.
std::function<void(json&)> KeepPoints(int count)
{
    return [count](json& points) {
        points.erase(points.begin() + count, points.end());
        const auto tag = [&](int index, int type) {
            if (index >= 0 && index < count) {
                points[static_cast<std::size_t>(index)]["components"][0]["fields"]["controlPointType"] = type;
            }
        };
        for (int i = 0; i < count; ++i) {
            tag(i, 0);
        }
        tag(1, 1);
        tag(count - 3, 2);
        tag(count - 2, 3);
    };
}

class BadRoadTest : public LevelLoadFailureTest, public ::testing::WithParamInterface<BadRoad> {};

TEST_P(BadRoadTest, IsRefusedAndTheNextLevelWaitsInTheLobby)
{
    const BadRoad& road = GetParam();
    json scene = ShippedContentCopy::Shipped(FirstLevel);
    json& roadObject = scene["objects"][0];
    ASSERT_EQ(roadObject["name"], "Road");
    road.Edit(roadObject["children"]);
    Content.Replace(FirstLevel, scene);

    StartGame(0);

    const std::vector<std::string> refused = ErrorsWith(road.Reason);
    ASSERT_EQ(refused.size(), 1u) << ::testing::PrintToString(Errors);
    EXPECT_THAT(refused.front(), HasSubstr(FirstLevel));
    EXPECT_THAT(refused.front(), HasSubstr(": /objects/0: "));
    EXPECT_EQ(ErrorsWith("Level_01").size(), 2u) << "the road, then the level skipped";
    EXPECT_EQ(Loaded, std::vector<int>{1}) << "the broken level is never announced";
    EXPECT_EQ(GameValues::CurrentLevel(), 1);
    ExpectLobbyOf("Level_02");
    for (const float progress : Progress) {
        EXPECT_FALSE(std::isnan(progress));
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, BadRoadTest,
                         ::testing::Values(BadRoad{"FourPoints", KeepPoints(4), "4 control points,"},
                                           BadRoad{"OnePoint", KeepPoints(1), "1 control point,"},
                                           BadRoad{"AllPointsInOnePlace",
                                                   [](json& points) {
                                                       for (json& point : points) {
                                                           point["transform"]["position"] = {3.0, 0.0, 7.0};
                                                       }
                                                   },
                                                   "no length"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LevelLoadFailureTest, AMissingLevelSceneAtStartGoesOnWithTheNextLevel)
{
    Content.Remove(FirstLevel);

    StartGame(0);

    EXPECT_THAT(ErrorsWith("Level_01"), ::testing::Contains(HasSubstr("file not found")));
    EXPECT_THAT(ErrorsWith("Level_01"), ::testing::Contains(HasSubstr("going on with level 1")));
    EXPECT_EQ(Loaded, std::vector<int>{1});
    ExpectLobbyOf("Level_02");
}

TEST_F(LevelLoadFailureTest, AMissingNextLevelSkipsToTheOneAfter)
{
    Content.Remove("scenes/levels/Level_02.json");
    StartGame(0);
    ASSERT_EQ(Loaded, std::vector<int>{0});
    ASSERT_TRUE(Errors.empty()) << Errors.front();

    // As the level complete screen does once the reward is collected.
    GameValues::IncrementLevel();
    Hub::LoadNextLevel.Fire();
    Step(30);

    EXPECT_EQ(Loaded, (std::vector<int>{0, 2}));
    EXPECT_EQ(GameValues::CurrentLevel(), 2);
    ExpectLobbyOf("Level_03");
}

TEST_F(LevelLoadFailureTest, WhenNoLevelLoadsItStopsTryingAndKeepsThePlayersLevel)
{
    for (int i = 1; i <= ShippedLevelCount; ++i) {
        Content.Remove(std::string(i < 10 ? "scenes/levels/Level_0" : "scenes/levels/Level_") + std::to_string(i) +
                       ".json");
    }

    StartGame(3, 120);
    const std::size_t errors = Errors.size();
    Step(120);

    EXPECT_TRUE(Loaded.empty());
    EXPECT_EQ(ErrorsWith("file not found").size(), static_cast<std::size_t>(ShippedLevelCount))
        << "each level tried once";
    EXPECT_EQ(ErrorsWith("no level could be loaded").size(), 1u);
    EXPECT_EQ(Errors.size(), errors) << "and then no more tries";
    EXPECT_EQ(GameValues::CurrentLevel(), 3);
    EXPECT_TRUE(LevelScenes().empty());
}

} // namespace
} // namespace sightrun::test
