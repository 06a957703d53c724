/*
 * Builds a small scene from JSON in a temporary content folder and checks what its debug and
 * start-up components did to the objects and to the log. The fixture supplies the folder and
 * collects the log lines.
 */
#include "utility/DebugComponents.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Content.h"
#include "engine/data/SceneLoader.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace sightrun::test {
namespace {

namespace fs = std::filesystem;

class UtilityContentTest : public GameFixture {
protected:
    UtilityContentTest()
    {
        eng::Content::Reset();
        eng::Log::SetListener([this](eng::LogLevel, std::string_view line) { Lines.emplace_back(line); });
        _root = fs::temp_directory_path() / "sightrun_utility_content";
        fs::remove_all(_root);
        fs::create_directories(_root / "scenes");
        eng::Content::SetRoot(_root);
    }
    ~UtilityContentTest() override
    {
        // The listener captures this fixture and appends to Lines, so it is removed while the
        // members still exist.
        eng::Log::SetListener({});
        eng::Content::Reset();
        fs::remove_all(_root);
    }

    // The temporary stream closes at the end of the statement, so the text is written out before
    // Build reads it.
    void WriteScene(const std::string& text) { std::ofstream(_root / "scenes/Probe.json") << text; }

    std::vector<std::string> Lines;

private:
    fs::path _root;
};

TEST_F(UtilityContentTest, DebugAndStartUpComponentsAreCreatedFromContent)
{
    WriteScene(R"({"objects": [
        {"name": "Door", "components": [{"type": "DebugEnabled"}, {"type": "DebugDisabled"}]},
        {"name": "Banner", "components": [{"type": "DisableOnAwake"}]}]})");
    ASSERT_TRUE(eng::SceneLoader::Build(*GameScene, "Probe"));
    ASSERT_EQ(GameScene->RootCount(), 2u);
    EXPECT_NE(GameScene->Find("Door")->GetComponent<DebugDisabled>(), nullptr);
    EXPECT_FALSE(GameScene->Find("Banner")->ActiveSelf());
    // The exact comparison also shows that DebugDisabled and DisableOnAwake log nothing here.
    EXPECT_EQ(Lines, std::vector<std::string>{"Object Door enabled"});
}

} // namespace
} // namespace sightrun::test
