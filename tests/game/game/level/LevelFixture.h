#pragma once
// A main scene with the game flow (one level configuration, scene "FinishTest", whose templates
// come from this folder's small content set), the level assembly, and the road's finish and
// attraction points on a diagonal: d = (0.6, 0, 0.8). A runner is added on request.

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/data/Template.h"
#include "engine/path/ControlPoint.h"
#include "engine/path/PathFollower.h"
#include "engine/path/Spline.h"
#include "game/GameManager.h"
#include "game/LevelConfig.h"
#include "game/MainConfig.h"
#include "game/level/LevelManager.h"
#include "player/PlayerController.h"
#include "tests/game/GameFixture.h"

#include <memory>
#include <string>

namespace sightrun::test {

class LevelFixture : public GameFixture {
protected:
    static constexpr eng::Vec3 FinishPosition{5.0f, 1.0f, 10.0f};
    static constexpr eng::Vec3 AttractionPosition{35.0f, 1.0f, 50.0f};
    static constexpr eng::Vec3 Direction{0.6f, 0.0f, 0.8f};

    LevelFixture()
    {
        LevelManager::ResetStatics();
        eng::Content::SetRoot(SIGHTRUN_LEVEL_TEST_CONTENT);
        Config = std::make_shared<LevelConfig>();
        Config->Id = "FinishTest";
        Config->AttractionParameters.Use = true;
        Config->AttractionParameters.Object = eng::AssetDatabase::LoadTemplate("templates/Landmark");
        Config->SuitcaseParameters.Object = eng::AssetDatabase::LoadTemplate("templates/Suitcase");
        Config->FireworkParameters.Object = eng::AssetDatabase::LoadTemplate("templates/Firework");
        Config->FinishLineParameters.Object = eng::AssetDatabase::LoadTemplate("templates/FinishLine");

        LevelManager::FinishPoint = &AddPoint("Finish", FinishPosition);
        LevelManager::AttractionPoint = &AddPoint("Attraction", AttractionPosition);
        Manager = &GameScene->CreateObject("LevelManager").AddComponent<LevelManager>();
    }

    ~LevelFixture() override { LevelManager::ResetStatics(); }

    /// Creates the game flow, which makes `Config` current and asks for its (empty) scene.
    void CreateGameManager()
    {
        auto list = std::make_shared<MainConfig>();
        list->LevelConfigs.push_back(Config);
        eng::SceneObject& object = GameScene->CreateObject("GameManager");
        object.SetActive(false);
        object.AddComponent<GameManager>().SetMainConfig(std::move(list));
        object.SetActive(true);
    }

    /// A runner without a road, standing where the test puts it.
    PlayerController& CreateRunner()
    {
        eng::SceneObject& object = GameScene->CreateObject("Player");
        object.AddComponent<eng::PathFollower>();
        return object.AddComponent<PlayerController>();
    }

    eng::ControlPoint& AddPoint(std::string name, const eng::Vec3& position)
    {
        eng::SceneObject& object = GameScene->CreateObject(std::move(name));
        object.GetTransform().SetPosition(position);
        return object.AddComponent<eng::ControlPoint>();
    }

    /// Root objects of the main scene named "Finish Objects" that are not being destroyed.
    int LiveFinishObjects() const
    {
        int count = 0;
        for (std::size_t i = 0; i < GameScene->RootCount(); ++i) {
            const eng::SceneObject& root = GameScene->Root(i);
            if (root.Name() == LevelManager::FinishObjectsName && !root.IsDestroying()) {
                ++count;
            }
        }
        return count;
    }

    std::shared_ptr<LevelConfig> Config;
    LevelManager* Manager = nullptr;
};

} // namespace sightrun::test
