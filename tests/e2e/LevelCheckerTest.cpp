// The level checker: its runner moves as the game's does, an open road is passed as fast as the
// runner can run it, and a wall across the road makes the level impassable. The levels are small
// content folders made here from the shipped content.

#include "app/LevelChecker.h"
#include "app/GameIdentity.h"
#include "app/LevelPlay.h"
#include "app/ObstacleTimeline.h"
#include "app/ScheduleSearch.h"
#include "engine/data/Content.h"
#include "tests/support/RunApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace sightrun::test {
namespace {

namespace fs = std::filesystem;

nlohmann::json ReadJson(const fs::path& path)
{
    return nlohmann::json::parse(std::ifstream(path));
}

void WriteJson(const fs::path& path, const nlohmann::json& json)
{
    std::ofstream(path, std::ios::trunc) << json.dump(2);
}

/// The obstacle row of a level scene.
nlohmann::json& ObstacleRow(nlohmann::json& scene)
{
    for (nlohmann::json& object : scene["objects"]) {
        if (object["name"] == "Obstacles") {
            return object;
        }
    }
    ADD_FAILURE() << "the scene has no obstacle row";
    return scene;
}

/// A wall across the road that never moves: an obstacle without motion whose one block is far
/// wider and higher than the road, placed where `placed` (an obstacle of the row) stood.
nlohmann::json Wall(const nlohmann::json& placed)
{
    const nlohmann::json marker = {{"type", "ObstacleRef"}, {"fields", {{"obstacle", {{"ref", "Obstacles/Wall"}}}}}};
    return {{"name", "Wall"},
            {"layer", "Obstacles"},
            {"transform", placed["transform"]},
            {"components",
             {{{"type", "ObstacleType1"},
               {"fields", {{"obstacleTransform", {{"ref", "Obstacles/Wall"}}}, {"rotateAngle", {0, 0, 0}}}}},
              {{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}}}},
            {"children",
             {{{"name", "Block"},
               {"layer", "Obstacles"},
               {"transform", {{"position", {0, 2, 0}}, {"scale", {40, 6, 4}}}},
               {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {1, 1, 1}}}}}, marker}}}}}};
}

class LevelCheckerTest : public ::testing::Test {
protected:
    /// The shipped content with a level list of two: the first level's road without its obstacles,
    /// then the same road with a wall where its first obstacle stood.
    LevelCheckerTest()
    {
        fs::remove_all(_content);
        fs::copy(SIGHTRUN_BUILT_CONTENT_DIR, _content, fs::copy_options::recursive);
        const fs::path scenes = _content / "scenes" / "levels";
        const fs::path configs = _content / "assets" / "levels" / "configs";
        nlohmann::json scene = ReadJson(scenes / "Level_01.json");
        nlohmann::json walled = scene;
        ObstacleRow(scene)["children"] = nlohmann::json::array();
        WriteJson(scenes / "Level_01.json", scene);
        nlohmann::json& row = ObstacleRow(walled);
        row["children"] = {Wall(row["children"][0])};
        WriteJson(scenes / "Level_Wall.json", walled);
        nlohmann::json config = ReadJson(configs / "Level_01.json");
        config["fields"]["Id"] = "Level_Wall";
        WriteJson(configs / "Level_Wall.json", config);
        nlohmann::json list = ReadJson(_content / "assets" / "levels" / "MainConfig.json");
        list["fields"]["LevelConfigs"] = {{{"asset", "assets/levels/configs/Level_01"}},
                                          {{"asset", "assets/levels/configs/Level_Wall"}}};
        WriteJson(_content / "assets" / "levels" / "MainConfig.json", list);
        fs::create_directories(_reportDir);
        app::ApplyGameIdentity();
        eng::Content::SetRoot(_content);
    }
    ~LevelCheckerTest() override
    {
        eng::Content::Reset();
        std::error_code ec;
        fs::remove_all(_content, ec);
        fs::remove_all(_reportDir, ec);
    }

    fs::path _content = ScratchPath("level-checker-content");
    fs::path _reportDir = ScratchPath("level-checker-report");
};

TEST_F(LevelCheckerTest, TheRunnerMotionMovesFrameByFrameAsTheGameMovesTheRunner)
{
    app::RunnerTuning tuning;
    {
        // One world at a time: the tuning comes from a play of its own.
        app::LevelPlay play(0, 1);
        ASSERT_TRUE(play.Ready()) << play.Problem();
        tuning = app::RunnerTuning::Of(play, app::ObstacleTimeline::Record(play, 1));
    }
    app::LevelPlay game(0, 1);
    ASSERT_TRUE(game.Ready()) << game.Problem();
    app::RunnerMotion motion;
    motion.Position = game.Position();
    motion.Speed = tuning.StopSpeed;
    // Full runs and stops, a release in the middle of a ramp, a press while still slowing down,
    // and a tap of one frame.
    const std::pair<int, bool> changes[] = {{0, true},  {40, false},  {70, true},  {78, false},
                                            {84, true}, {130, false}, {131, true}, {132, false}};
    bool hold = false;
    std::size_t next = 0;
    for (int frame = 0; frame < 170; ++frame) {
        if (next < std::size(changes) && changes[next].first == frame) {
            hold = changes[next++].second;
        }
        game.Step(hold);
        motion.Advance(hold, tuning);
        ASSERT_FLOAT_EQ(motion.Position, game.Position()) << "frame " << frame;
    }
}

// Seconds in a release build (the wall is searched for a way through until it is plain there is
// none) and far longer under the sanitizers, so scripts/test-bot runs it in the release stage.
TEST_F(LevelCheckerTest, DISABLED_PassesAnOpenRoadAtTheRunnersBestAndFindsNoWayThroughAWall)
{
    EXPECT_EQ(app::CheckLevels({_reportDir, 1}), 1) << "a level that cannot be passed must fail the check";

    const nlohmann::json report = ReadJson(_reportDir / "levels-report.json");
    ASSERT_EQ(report["levels"].size(), 2u);
    const nlohmann::json& open = report["levels"][0];
    EXPECT_TRUE(open["passable"].get<bool>());
    EXPECT_TRUE(open["obstacles"].empty());
    EXPECT_EQ(open["difficulty"].get<float>(), 0.0f);
    // Nothing beats holding from the first frame: the two frames before a touch moves the runner,
    // a 15-frame ramp that covers 8/15 of the way full speed would, then the road at move speed.
    // The checker lets go briefly before each god-mode charge, which costs a few frames.
    const float frame = app::LevelPlay::FrameSeconds;
    const float best = open["finishDistance"].get<float>() / 100.0f + 2.0f * frame + 0.25f * 7.0f / 15.0f;
    EXPECT_GE(open["fastestSeconds"].get<float>(), best - frame);
    EXPECT_LE(open["fastestSeconds"].get<float>(), best + 0.1f);

    const nlohmann::json& walled = report["levels"][1];
    EXPECT_EQ(walled["id"], "Level_Wall");
    EXPECT_FALSE(walled["passable"].get<bool>());
    EXPECT_TRUE(walled["fastestSeconds"].is_null());
    ASSERT_EQ(walled["obstacles"].size(), 1u);
    EXPECT_EQ(walled["obstacles"][0]["name"], "Wall");
    EXPECT_NEAR(walled["obstacles"][0]["distance"].get<float>(), 100.0f, 1.0f);
    EXPECT_EQ(walled["obstacles"][0]["widestWindowSeconds"].get<float>(), 0.0f);
    EXPECT_EQ(walled["tightestObstacle"], "Wall");
}

} // namespace
} // namespace sightrun::test
