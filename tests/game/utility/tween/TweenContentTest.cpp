/*
 * Checks that ABMover and ABScaler can be set up purely from scene JSON. The fixture points the
 * content root at a scratch folder and collects every log line that is not Info. The test writes a
 * scene there, builds it into GameScene, and reads the components back to see that the authored
 * values arrived. It then runs the mover for a few frames to show that its object references were
 * resolved as well.
 */
#include "utility/tween/ABMover.h"
#include "utility/tween/ABScaler.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Content.h"
#include "engine/data/SceneLoader.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace sightrun::test {
namespace {

namespace fs = std::filesystem;

class TweenContentTest : public GameFixture {
protected:
    TweenContentTest()
    {
        eng::Content::Reset();
        eng::Log::SetListener([this](eng::LogLevel level, std::string_view line) {
            if (level != eng::LogLevel::Info) {
                Problems.emplace_back(line);
            }
        });
        Root = fs::temp_directory_path() / "sightrun_tween_content";
        // The folder name is fixed, so leftovers of an interrupted run are cleared before new
        // scenes are written.
        fs::remove_all(Root);
        fs::create_directories(Root / "scenes");
        eng::Content::SetRoot(Root);
    }
    ~TweenContentTest() override
    {
        // The listener captures this fixture, so it is removed while Problems still exists.
        eng::Log::SetListener({});
        eng::Content::Reset();
        fs::remove_all(Root);
    }

    std::vector<std::string> Problems;
    fs::path Root;
};

TEST_F(TweenContentTest, MoversAndScalersAreAuthoredInScenes)
{
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before Build reads it.
    std::ofstream(Root / "scenes/Probe.json") << R"({"objects": [
        {"name": "A", "transform": {"position": [0, 0, 0]}},
        {"name": "B", "transform": {"position": [0, 4, 0]}},
        {"name": "Door", "components": [
            {"type": "ABMover", "fields": {"_pointA": {"ref": "A"}, "_pointB": {"ref": "B"},
             "_objToMove": {"ref": "Door"}, "_tweenType": "MoveTowards", "_movementSpeed": 50,
             "_sqrTolerance": 0}},
            {"type": "ABScaler", "fields": {"_scaleA": [1, 1, 1], "_scaleB": [2, 2, 2], "_objToScale": {"ref": "Door"},
             "_loop": true, "_delayBetweenLoops": 0.5, "_scaleSpeed": 3, "_sqrTolerance": 0.01}}]}]})";
    ASSERT_TRUE(eng::SceneLoader::Build(*GameScene, "Probe"));
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(Problems.empty()) << Problems.front();

    eng::SceneObject* door = GameScene->Find("Door");
    ASSERT_NE(door, nullptr);
    auto* scaler = door->GetComponent<ABScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_TRUE(scaler->Looping());
    EXPECT_EQ(scaler->ScaleB, eng::Vec3(2.0f));
    EXPECT_FLOAT_EQ(scaler->DelayBetweenLoops, 0.5f);
    EXPECT_FLOAT_EQ(scaler->SqrTolerance, 0.01f);

    auto* mover = door->GetComponent<ABMover>();
    ASSERT_NE(mover, nullptr);
    // A and B are 4 apart. Taking the speed as units per second and frames of 1/60 s, a step is
    // about 0.83, so four frames give 3.33 and the fifth arrives.
    mover->MoveToB();
    Step(5);
    EXPECT_EQ(door->GetTransform().Position(), eng::Vec3(0.0f, 4.0f, 0.0f));
    EXPECT_FALSE(mover->IsRunning());
}

} // namespace
} // namespace sightrun::test
