// The sound components as content holds them: their type names and the model's three fields.

#include "gameplay/AudioManager.h"
#include "gameplay/PlayPlayerSound.h"

#include "tests/game/GameFixture.h"

#include "engine/audio/Audio.h"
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

// Gives a test a temporary content root with a copy of the real sound assets and an empty scenes
// folder, into which the test writes its own scene.
class GameplaySoundContentTest : public GameFixture {
protected:
    GameplaySoundContentTest()
    {
        AudioManager::ResetStatics();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name is part of the path, so different tests do not share a folder. Removing
        // it first clears what an interrupted run may have left.
        _root = fs::temp_directory_path() / ("sightrun_gameplay_" + std::string(info->name()));
        fs::remove_all(_root);
        // Both folders must exist beforehand: an output stream does not create directories, and
        // the copy needs the parent of its target.
        fs::create_directories(_root / "scenes");
        fs::create_directories(_root / "assets");
        // Without the recursive option, only files directly inside the sounds folder are copied,
        // not subfolders.
        fs::copy(fs::path(SIGHTRUN_GAMEPLAY_CONTENT_DIR) / "assets/sounds", _root / "assets/sounds");
        eng::Content::SetRoot(_root);
    }
    ~GameplaySoundContentTest() override
    {
        AudioManager::ResetStatics();
        // The content root is moved away before the folder it points to is deleted.
        eng::Content::Reset();
        fs::remove_all(_root);
    }

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // scene is built.
    void WriteScene(const std::string& text) { std::ofstream(_root / "scenes/Probe.json") << text; }

private:
    fs::path _root;
};

// Root objects are looked up by index in the order of the JSON list: 0 is Audio, 1 is Tuned and 2
// is Plain.
TEST_F(GameplaySoundContentTest, SceneHoldsTheManagerAndModelsWithTheirFields)
{
    WriteScene(R"({"objects": [
        {"name": "Audio", "components": [{"type": "AudioManager"}]},
        {"name": "Tuned", "components": [{"type": "PlayPlayerSound", "fields": {
            "myVolume": [0.5, 0.25], "myClips": ["sounds/Go.wav", "sounds/Music.wav"], "camPos": [1, 2, 3]}}]},
        {"name": "Plain", "components": [{"type": "PlayPlayerSound"}]}
    ]})");
    eng::Scene& scene = World().CreateScene("Probe");
    ASSERT_TRUE(eng::SceneLoader::Build(scene, "Probe"));
    ASSERT_TRUE(Errors.empty()) << Errors.front();

    ASSERT_TRUE(AudioManager::Instance);
    EXPECT_EQ(AudioManager::Instance->Owner().Name(), "Audio");
    // Creating the manager made the game's groups playable.
    EXPECT_NE(eng::Audio::FindGroup("Obstacle_Destroy"), nullptr);

    const auto* tuned = scene.Root(1).GetComponent<PlayPlayerSound>();
    ASSERT_NE(tuned, nullptr);
    EXPECT_EQ(tuned->MyVolume, (std::vector<float>{0.5f, 0.25f}));
    EXPECT_EQ(tuned->MyClips, (std::vector<std::string>{"sounds/Go.wav", "sounds/Music.wav"}));
    EXPECT_EQ(tuned->CamPos, eng::Vec3(1.0f, 2.0f, 3.0f));

    // This object sets no fields, so the values are the component's defaults: a single volume of
    // 1, no clips and a preset point.
    const auto* plain = scene.Root(2).GetComponent<PlayPlayerSound>();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->MyVolume, (std::vector<float>{1.0f}));
    EXPECT_TRUE(plain->MyClips.empty());
    EXPECT_EQ(plain->CamPos, eng::Vec3(3.0f, 6.5f, -3.0f));
}

} // namespace
} // namespace sightrun::test
