#pragma once
// A game world whose content root is this folder's small level set (eight configurations,
// scenes "Level0" to "Level7"), with the random generator seeded and every `LevelLoaded` kept.

#include "core/Hub.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "game/GameManager.h"
#include "game/LevelConfig.h"
#include "game/MainConfig.h"
#include "tests/game/GameFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace sightrun::test {

class FlowFixture : public GameFixture {
protected:
    FlowFixture()
    {
        GameManager::ResetStatics();
        eng::Content::SetRoot(SIGHTRUN_FLOW_CONTENT);
        eng::Random::Seed(20240611);
        Keep(Hub::LevelLoaded.Subscribe([this](int level) { Loaded.push_back(level); }));
    }
    ~FlowFixture() override { GameManager::ResetStatics(); }

    /// The eight configurations of the test content.
    static std::shared_ptr<MainConfig> ContentList()
    {
        return eng::AssetDatabase::Load<MainConfig>("assets/levels/MainConfig");
    }

    /// A list of `count` configurations made in code; entry i loads scene "Level<i % 8>".
    static std::shared_ptr<MainConfig> ListOf(int count)
    {
        auto list = std::make_shared<MainConfig>();
        for (int i = 0; i < count; ++i) {
            auto config = std::make_shared<LevelConfig>();
            config->Id = "Level" + std::to_string(i % 8);
            list->LevelConfigs.push_back(config);
        }
        return list;
    }

    /// A manager in the main scene with its fields set before creation, as the loader does.
    GameManager& CreateManager(std::shared_ptr<MainConfig> list, bool enableLog = true)
    {
        eng::SceneObject& object = GameScene->CreateObject("GameManager");
        object.SetActive(false);
        auto& manager = object.AddComponent<GameManager>();
        manager.SetMainConfig(std::move(list));
        manager.SetLogEnabled(enableLog);
        object.SetActive(true);
        return manager;
    }

    /// Names of the loaded scenes other than the main one, leaving out those being unloaded.
    std::vector<std::string> LevelScenes()
    {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < World().SceneCount(); ++i) {
            const eng::Scene& scene = World().SceneAt(i);
            if (&scene != GameScene && !scene.IsUnloading()) {
                names.push_back(scene.Name());
            }
        }
        return names;
    }

    /// The index in `list` of the manager's current configuration; -1 when it is not in it.
    static int CurrentIndex(const GameManager& manager, const MainConfig& list)
    {
        for (int i = 0; i < list.LevelCount(); ++i) {
            if (list.LevelConfigs[static_cast<std::size_t>(i)] == manager.CurrentLevelConfig()) {
                return i;
            }
        }
        return -1;
    }

    /// Every `Hub.LevelLoaded` payload, in order.
    std::vector<int> Loaded;
};

} // namespace sightrun::test
