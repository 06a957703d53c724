// The input components as content holds them in the main scene.

#include "player/InputController.h"
#include "player/Orientation.h"

#include "tests/game/GameFixture.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Content.h"
#include "engine/data/SceneLoader.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace sightrun::test {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty content folder of its own making and resets the static state of both
// input components before and after.
class InputContentTest : public GameFixture {
protected:
    InputContentTest()
    {
        InputController::ResetStatics();
        Orientation::ResetStatics();
        _root = fs::temp_directory_path() / "sightrun_player_input_content";
        // Clears what an interrupted run may have left behind, so a test sees just the files it
        // writes.
        fs::remove_all(_root);
        fs::create_directories(_root / "scenes");
        eng::Content::SetRoot(_root);
    }
    ~InputContentTest() override
    {
        InputController::ResetStatics();
        Orientation::ResetStatics();
        eng::Content::Reset();
        fs::remove_all(_root);
    }

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the loader reads it.
    void WriteScene(const std::string& text) { std::ofstream(_root / "scenes/Probe.json") << text; }

private:
    fs::path _root;
};

TEST_F(InputContentTest, SceneCreatesBothInputComponentsByName)
{
    WriteScene(
        R"({"objects": [{"name": "Input", "components": [{"type": "InputController"}, {"type": "Orientation"}]}]})");
    eng::Scene& scene = World().CreateScene("Probe");
    // Finds `scenes/Probe.json` by the scene's name. A failure stops the test here, before
    // `Root(0)` is used on an empty scene.
    ASSERT_TRUE(eng::SceneLoader::Build(scene, "Probe"));
    ASSERT_TRUE(Errors.empty()) << Errors.front();
    EXPECT_NE(scene.Root(0).GetComponent<InputController>(), nullptr);
    EXPECT_NE(scene.Root(0).GetComponent<Orientation>(), nullptr);
    // The controller follows rotations from the moment it is enabled.
    EXPECT_EQ(Orientation::ChangeOrientation.SubscriberCount(), 1u);
}

} // namespace
} // namespace sightrun::test
