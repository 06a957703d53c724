// Loads the shipped content the way the game does: the main scene, then every level of the level
// list in turn, and checks that nothing in it is refused and that each level is wired as the
// game needs (tagged road, finish area, obstacles that the runner can touch).

#include "engine/data/Content.h"
#include "core/AchievementData.h"
#include "core/Hub.h"
#include "engine/core/Layers.h"
#include "engine/data/SceneLoader.h"
#include "engine/path/ControlPoint.h"
#include "engine/path/PathFollower.h"
#include "engine/path/Spline.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/SpriteSheet.h"
#include "game/GameManager.h"
#include "game/GameValues.h"
#include "game/LevelConfig.h"
#include "game/MainConfig.h"
#include "game/level/LevelManager.h"
#include "gameplay/finish/Firework.h"
#include "gameplay/obstacles/ObstacleGeneric.h"
#include "gameplay/obstacles/ObstacleRef.h"
#include "player/PlayerController.h"
#include "tests/game/GameFixture.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sightrun {
namespace {

class ContentTest : public test::GameFixture {
protected:
    ContentTest()
    {
        // The content folder of the source tree, next to this file's tests/ folder.
        eng::Content::SetRoot(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content");
    }

    /// Builds the main scene and runs the frame in which its game flow loads the first level.
    void LoadGame()
    {
        ASSERT_TRUE(eng::SceneLoader::Build(*GameScene, "Game"));
        Step(3);
    }

    std::string ErrorText() const
    {
        std::string text;
        for (const std::string& line : Errors) {
            text += line + "\n";
        }
        return text;
    }
};

/// Every collider of `obstacle` outside its debris names it through an `ObstacleRef` and sits on
/// the obstacle layer; returns how many it checked.
int ExpectCollidersNameTheirObstacle(const ObstacleGeneric& obstacle, const std::string& level)
{
    std::vector<eng::Collider*> colliders;
    obstacle.Owner().GetComponentsInChildren(colliders, /*includeInactive=*/true);
    const int obstacleLayer = eng::Layers::NameToLayer(PlayerController::ObstacleLayerName);
    int solid = 0;
    for (eng::Collider* collider : colliders) {
        eng::SceneObject& owner = collider->Owner();
        if (owner.GetComponent<eng::Rigidbody>() != nullptr) {
            continue; // a debris piece: its own body, no obstacle marker
        }
        ++solid;
        const auto* marker = owner.GetComponent<ObstacleRef>();
        EXPECT_TRUE(marker != nullptr && marker->Obstacle() == &obstacle)
            << level << ": " << obstacle.Owner().Name() << "/" << owner.Name() << " does not name its obstacle";
        EXPECT_EQ(owner.Layer(), obstacleLayer) << level << ": " << owner.Name();
    }
    const auto* body = obstacle.Owner().GetComponent<eng::Rigidbody>();
    EXPECT_TRUE(body != nullptr && body->IsKinematic()) << level << ": " << obstacle.Owner().Name();
    EXPECT_EQ(obstacle.Owner().Layer(), obstacleLayer) << level << ": " << obstacle.Owner().Name();
    return solid;
}

TEST_F(ContentTest, EveryLevelOfTheListLoadsWithoutErrorsAndIsWiredForPlay)
{
    LoadGame();
    ASSERT_TRUE(GameManager::Instance);
    const std::shared_ptr<MainConfig>& levels = GameManager::Instance->MainConfig();
    ASSERT_TRUE(levels);
    ASSERT_GE(levels->LevelCount(), 7) << "the random choice after the last level needs seven";

    for (int index = 0; index < levels->LevelCount(); ++index) {
        if (index > 0) {
            GameValues::SetCurrentLevel(index);
            Hub::LoadNextLevel.Fire();
            Step(3);
        }
        const std::shared_ptr<LevelConfig> config = levels->GetLevelConfigFromList(index);
        ASSERT_TRUE(config) << index;
        const std::string& id = config->Id;
        SCOPED_TRACE(id);
        ASSERT_NE(World().FindScene(id), nullptr) << ErrorText();
        EXPECT_TRUE(Errors.empty()) << ErrorText();
        Errors.clear();

        // The runner took this level's road, whose tagged points come in road order.
        ASSERT_TRUE(PlayerController::Instance);
        const eng::PathFollower* follower = PlayerController::Instance->PathFollower();
        ASSERT_TRUE(follower != nullptr && follower->Road() != nullptr);
        EXPECT_EQ(&follower->Road()->Owner().GetScene(), World().FindScene(id));
        ASSERT_TRUE(LevelManager::StartPoint && LevelManager::FinishPoint && LevelManager::AttractionPoint);
        const std::size_t count = follower->ControlPoints().size();
        EXPECT_GE(count, 12u);
        EXPECT_EQ(LevelManager::StartPoint->Index(), 1);
        EXPECT_EQ(LevelManager::FinishPoint->Index(), static_cast<int>(count) - 3);
        EXPECT_EQ(LevelManager::AttractionPoint->Index(), static_cast<int>(count) - 2);
        EXPECT_EQ(PlayerController::Instance->CurrentState(), PlayerController::State::Start);
        const eng::SceneObject* model = PlayerController::Instance->Owner().Find("Model");
        EXPECT_TRUE(model != nullptr && model->ChildCount() > 0) << "no character model on the runner";
        if (index == 0) {
            // Later levels are entered here straight from `Start`, which the runner does not
            // enter twice; in play it comes from `Complete` and is put back on the start point.
            EXPECT_FLOAT_EQ(follower->AbsolutePosition(), LevelManager::StartPoint->Distance());
        }

        // The finish area was built from the configuration: landmark, suitcase, achievement.
        ASSERT_TRUE(LevelManager::Instance);
        EXPECT_NE(LevelManager::Instance->AttractionTransform(), nullptr);
        EXPECT_NE(LevelManager::Instance->SuitcaseTransform(), nullptr);
        const std::shared_ptr<AchievementData>& achievement = config->AttractionParameters.AchievementData;
        ASSERT_TRUE(achievement);
        EXPECT_NE(eng::SpriteSheet::Find(achievement->UnlockedSprite()), nullptr) << achievement->UnlockedSprite();
        EXPECT_NE(eng::SpriteSheet::Find(achievement->LockedSprite()), nullptr) << achievement->LockedSprite();

        // Obstacles of every kind lie between the start and the finish, each touchable.
        std::vector<ObstacleGeneric*> obstacles;
        eng::Scene& scene = *World().FindScene(id);
        for (std::size_t r = 0; r < scene.RootCount(); ++r) {
            scene.Root(r).GetComponentsInChildren(obstacles, /*includeInactive=*/true);
        }
        EXPECT_GE(obstacles.size(), 4u);
        for (const ObstacleGeneric* obstacle : obstacles) {
            EXPECT_GT(ExpectCollidersNameTheirObstacle(*obstacle, id), 0) << obstacle->Owner().Name();
            EXPECT_FALSE(obstacle->PartsToHide.empty()) << obstacle->Owner().Name();
            EXPECT_FALSE(obstacle->DestroyEffectObstacles.empty()) << obstacle->Owner().Name();
        }
    }
}

/// Appends to `out` the sprite of every image in the object tree `object` of a scene or template.
void CollectImageSprites(const nlohmann::json& object, std::vector<std::string>& out)
{
    for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
        if (component.value("type", "") == "Image") {
            const std::string sprite = component.value("fields", nlohmann::json::object()).value("sprite", "");
            if (!sprite.empty()) {
                out.push_back(sprite);
            }
        }
    }
    for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) {
        CollectImageSprites(child, out);
    }
}

TEST_F(ContentTest, EveryImageOfTheTemplatesNamesASpriteTheSheetDraws)
{
    LoadGame(); // the game adds its own pictures at start-up
    std::size_t checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(eng::Content::Root() / "templates")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream file(entry.path());
        std::vector<std::string> sprites;
        CollectImageSprites(nlohmann::json::parse(file), sprites);
        for (const std::string& sprite : sprites) {
            EXPECT_NE(eng::SpriteSheet::Find(sprite), nullptr) << entry.path().filename() << ": " << sprite;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0u) << "no image with a sprite in the templates";
}

TEST_F(ContentTest, RunnerDrivenIntoTheFirstObstacleAtRestIsKnockedOut)
{
    LoadGame();
    ASSERT_TRUE(PlayerController::Instance);
    eng::PathFollower* follower = PlayerController::Instance->PathFollower();
    ASSERT_TRUE(follower != nullptr && follower->Road() != nullptr);
    const float start = follower->AbsolutePosition();

    // Without a press the obstacles stay frozen in their rest pose, which blocks the road for
    // the first level's spinning arm; the runner's capsule must hit it and report the contact.
    follower->SetSpeed(100.0f);
    for (int frame = 0; frame < 250 && PlayerController::Instance->CurrentState() != PlayerController::State::Destroy;
         ++frame) {
        Step();
    }
    EXPECT_EQ(PlayerController::Instance->CurrentState(), PlayerController::State::Destroy);
    EXPECT_LT(follower->AbsolutePosition() - start, 160.0f) << "passed the first obstacle untouched";
    EXPECT_TRUE(Errors.empty()) << ErrorText();
}

TEST_F(ContentTest, RunnerPastTheLastObstacleFinishesTheFirstLevelWithItsFinishObjects)
{
    LoadGame();
    ASSERT_TRUE(PlayerController::Instance && LevelManager::FinishPoint);
    // What the lobby's tap area does, then a press that is held to the end.
    UIManager::HideScreen(EScreenType::MainMenuScreen);
    UIManager::ShowScreen(EScreenType::InGameScreen);
    Platform.PressTouch({100.0f, 100.0f});
    Step(2);
    ASSERT_EQ(PlayerController::Instance->CurrentState(), PlayerController::State::Launch);
    PlayerController::Instance->PathFollower()->SetAbsolutePosition(LevelManager::FinishPoint->Distance() - 20.0f);

    // Past the finish the runner runs on in slow motion, the fireworks go off and remove
    // themselves, and the suitcase's opening ends the level.
    for (int frame = 0; frame < 1500 && PlayerController::Instance->CurrentState() != PlayerController::State::Complete;
         ++frame) {
        Step();
    }
    EXPECT_EQ(PlayerController::Instance->CurrentState(), PlayerController::State::Complete);
    for (const eng::Ref<Firework>& firework : LevelManager::Instance->Fireworks()) {
        EXPECT_FALSE(firework) << "a firework did not stop by itself";
    }
    EXPECT_TRUE(Errors.empty()) << ErrorText();
}

} // namespace
} // namespace sightrun
