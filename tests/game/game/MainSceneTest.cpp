#include "tests/game/GameFixture.h"

#include "characters/CharacterManager.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Content.h"
#include "engine/data/SceneLoader.h"
#include "game/GameValues.h"
#include "gameplay/AudioManager.h"
#include "settings/Settings.h"
#include "settings/SettingsManager.h"

namespace sightrun::test {
namespace {

using MainSceneTest = GameFixture;

// The shipped main scene is what every run starts from: it must load cleanly and bring up the
// record and the settings.
TEST_F(MainSceneTest, ShippedMainSceneLoadsWithoutErrors)
{
    eng::Content::SetRoot(SIGHTRUN_PROJECT_CONTENT);
    eng::Scene& scene = World().CreateScene("Loaded");
    ASSERT_TRUE(eng::SceneLoader::Build(scene, "Game"));
    EXPECT_TRUE(Errors.empty()) << Errors.front();

    eng::SceneObject* camera = scene.Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->GetComponent<eng::Camera>(), nullptr);
    EXPECT_TRUE(GameValues::Instance);
    EXPECT_TRUE(AudioManager::Instance);
    EXPECT_NE(scene.Find("Managers/Input"), nullptr);
    Step();
    EXPECT_TRUE(Settings::GameSettings);
}

} // namespace
} // namespace sightrun::test
