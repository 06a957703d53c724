#include "game/GameManager.h"

#include "core/AchievementData.h"
#include "core/Hub.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameValues.h"
#include "game/level/RoadPoints.h"
#include "player/PlayerController.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"
#include "utility/SaturatingAdd.h"
#include "utility/SceneExt.h"

#include <algorithm>
#include <vector>

namespace sightrun {
namespace {

constexpr std::string_view MainSceneName = "Game";
// The opening configurations (indices below this) are never drawn again after the list ends.
constexpr int FirstDrawnIndex = 5;
// The draw needs the opening five, at least one configuration to draw and the last one.
constexpr int LevelCountForDraw = FirstDrawnIndex + 2;
// A load asked for is built at the end of that frame or, when asked outside a frame or while
// scenes are being built, of the next one (`World::LoadSceneAdditive`): by the second frame
// update after the ask without a report it has failed.
constexpr int FramesForLoad = 2;

/// True when a road of `scene` was refused by its `RoadPoints`.
bool HasRefusedRoad(const eng::Scene& scene)
{
    std::vector<RoadPoints*> roads;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        scene.Root(i).GetComponentsInChildren(roads, true);
    }
    return std::any_of(roads.begin(), roads.end(), [](const RoadPoints* road) { return road->Refused(); });
}

} // namespace

const eng::AutoRegister GameManager::Registration([] {
    eng::Register<GameManager>("GameManager")
        .Field("mainConfig", &GameManager::_mainConfig)
        .Field("enableLog", &GameManager::_enableLog);
});

void GameManager::ResetStatics()
{
    Instance.Reset();
}

void GameManager::Awake()
{
    Instance = this;
    Hub::Restart.Subscribe(*this, [this] { Launch(true); });
    Hub::LoadNextLevel.Subscribe(*this, [this] { Launch(false); });
    GetWorld().SceneLoaded().Subscribe(*this, [this](const std::string& name) { OnSceneLoaded(name); });
    PlayerController::StateChanged.Subscribe(*this, [this](PlayerController::State state) { OnStateChanged(state); });
    Launch(false);
    eng::Log::SetEnabled(_enableLog);
}

void GameManager::Launch(bool restart)
{
    // A restart replays the loaded scene: the runner goes back to the start by itself.
    if (restart) {
        return;
    }
    if (!_mainConfig) {
        eng::Log::Error("{}mainConfig not assigned; no level launched", SceneExt::ComponentName(*this));
        return;
    }
    if (_prevLevelIndex != -1) {
        // Not waited for: the old scene goes at the end of this frame, while the new one loads.
        if (const std::shared_ptr<LevelConfig> previous = _mainConfig->GetLevelConfigFromList(_prevLevelIndex)) {
            GetWorld().UnloadScene(previous->Id);
        }
    }

    const int level = GameValues::CurrentLevel();
    _currentLevelIndex = level;
    int index = level;
    if (level >= _mainConfig->LevelCount()) {
        index = DrawConfigIndex();
    } else if (level < 0) {
        // A stored level below zero would index outside the list; it plays the first level.
        eng::Log::Warning("{}level {} is below zero; playing the first level", SceneExt::ComponentName(*this), level);
        index = 0;
    }
    _prevLevelIndex = index;
    _currentLevelConfig = _mainConfig->GetLevelConfigFromList(index);
    if (!_currentLevelConfig) {
        eng::Log::Error("{}no level configuration at index {}; no level loaded", SceneExt::ComponentName(*this), index);
        return;
    }
    LoadLevel();
}

int GameManager::DrawConfigIndex() const
{
    const int count = _mainConfig->LevelCount();
    if (count >= LevelCountForDraw) {
        return eng::Random::Range(FirstDrawnIndex, count - 1);
    }
    // Too short a list for the usual draw (it would name an index outside the list): draw among
    // all of it instead, so that play goes on.
    eng::Log::Warning("{}only {} level configurations, fewer than the {} the draw after the list needs; drawing "
                      "among all of them",
                      SceneExt::ComponentName(*this), count, LevelCountForDraw);
    return count > 0 ? eng::Random::Range(0, count) : -1;
}

void GameManager::LoadLevel()
{
    if (!_currentLevelConfig) {
        return;
    }
    _awaitingLoad = true;
    _framesWaited = 0;
    GetWorld().LoadSceneAdditive(_currentLevelConfig->Id);
}

void GameManager::OnSceneLoaded(const std::string& name)
{
    if (name == MainSceneName) {
        return;
    }
    if (_awaitingLoad && _currentLevelConfig && name == _currentLevelConfig->Id) {
        _awaitingLoad = false;
        const eng::Scene* scene = GetWorld().FindScene(name);
        if (scene != nullptr && HasRefusedRoad(*scene)) {
            SkipLevel("cannot be played: its road was refused");
            return;
        }
        _skippedInARow = 0;
    }
    Hub::LevelLoaded.Fire(_currentLevelIndex);
}

void GameManager::Update()
{
    if (_awaitingLoad && ++_framesWaited >= FramesForLoad) {
        _awaitingLoad = false;
        SkipLevel("could not be loaded");
    }
}

void GameManager::SkipLevel(std::string_view why)
{
    const std::string id = _currentLevelConfig ? _currentLevelConfig->Id : std::string();
    if (GetWorld().FindScene(id) != nullptr) {
        GetWorld().UnloadScene(id);
    }
    _prevLevelIndex = -1; // nothing of the skipped level is left to unload
    if (_skippedInARow == 0) {
        _levelBeforeSkips = GameValues::CurrentLevel();
    }
    ++_skippedInARow;
    // Every configuration had its chance (past the list the draw may repeat one; that is enough).
    if (_skippedInARow >= std::max(_mainConfig ? _mainConfig->LevelCount() : 0, 1)) {
        eng::Log::Error("{}level {} (scene \"{}\") {}; no level could be loaded in {} tries, so none is played; the "
                        "player stays at level {}",
                        SceneExt::ComponentName(*this), _currentLevelIndex, id, why, _skippedInARow, _levelBeforeSkips);
        GameValues::SetCurrentLevel(_levelBeforeSkips);
        _skippedInARow = 0;
        return;
    }
    eng::Log::Error("{}level {} (scene \"{}\") {}; going on with level {}", SceneExt::ComponentName(*this),
                    _currentLevelIndex, id, why, SaturatingAdd(_currentLevelIndex, 1));
    GameValues::IncrementLevel();
    Launch(false);
}

void GameManager::OnStateChanged(RunnerState state)
{
    if (state != RunnerState::Finish) {
        return;
    }
    if (const std::shared_ptr<GameSettings>& settings = Settings::GameSettings) {
        const int reward = settings->GetInt(SettingsConst::CoinsPerLevelCompletion);
        GameValues::SetCoins(SaturatingAdd(GameValues::Coins(), reward));
    } else {
        eng::Log::Error("{}no game settings; the level's coins are not paid", SceneExt::ComponentName(*this));
    }
    GameValues::IncrementLevel();
    AllocateAchievement();
}

void GameManager::AllocateAchievement()
{
    if (!_mainConfig || GameValues::CurrentLevel() > _mainConfig->LevelCount()) {
        return;
    }
    if (_currentLevelConfig && _currentLevelConfig->AttractionParameters.AchievementData) {
        GameValues::UnlockAchievement(*_currentLevelConfig->AttractionParameters.AchievementData);
    }
}

} // namespace sightrun
