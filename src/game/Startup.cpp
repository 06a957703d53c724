#include "game/Startup.h"

#include "characters/Character.h"
#include "characters/CharacterCatalogue.h"
#include "characters/CharacterManager.h"
#include "core/Hub.h"
#include "core/UpdateManager.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "game/GameValues.h"
#include "game/level/LevelManager.h"
#include "gameplay/AudioManager.h"
#include "gameplay/godmode/GodModeManager.h"
#include "integration/AdsController.h"
#include "integration/DebugOptions.h"
#include "integration/EventServices.h"
#include "integration/IntegrationBootstrap.h"
#include "player/InputController.h"
#include "player/Orientation.h"
#include "player/PlayerController.h"
#include "settings/Settings.h"
#include "ui/LandmarkIcons.h"
#include "ui/UIHooks.h"
#include "ui/UIManager.h"
#include "ui/UIStatics.h"
#include "ui/lobby/LobbyStatics.h"
#include "ui/results/ResultsStatics.h"
#include "ui/shop/ShopStatics.h"
#include "utility/MaterialBlockLookup.h"
#include "utility/StringCache.h"
#include "utility/pool/PoolingExt.h"
#include "utility/tween/TweenExt.h"

namespace sightrun {

void Startup::Run(eng::World& world)
{
    // In the order the game's start-up promises: the player record first, so that no component
    // can read it before it is loaded, then the dispatcher's three phase loops, then the pass that
    // applies per-renderer material overrides once per frame.
    if (eng::Platform* platform = world.GetPlatform()) {
        GameValues::LoadData(platform->Preferences());
    } else {
        eng::MemoryPreferenceStore nothingStored;
        GameValues::LoadData(nothingStored);
    }
    UpdateManager::Init(world);
    // Content names these layers, so they exist before the first scene is read.
    eng::Layers::Register(PlayerController::PlayerLayerName);
    eng::Layers::Register(PlayerController::ObstacleLayerName);
    MaterialBlockLookup::Init(world);
    // The object carrying the analytics components comes with the first frame, after the main
    // scene, and stays for the run.
    IntegrationBootstrap::Init(world);
    // Achievements show their landmark's picture, drawn into the interface's sprite sheet.
    AddLandmarkIcons();
    // Input is steered only while the in-game screen is on top; a world without a screen
    // manager (tests of the runner alone) leaves input unlocked.
    InputController::GameUIEnabled = [] { return !UIManager::Instance || UIManager::GameUIEnabled(); };
    // The result screens offer a video only when the ads controller has one ready.
    ResultsStatics::IsRewardedLoaded = &AdsController::IsRewardedLoaded;
    ResultsStatics::IsRewardedPlaying = &AdsController::IsRewardedPlaying;
    // Screens wire their buttons through this hook; the listener lives as long as the button.
    UIHooks::AddClickListener = [](eng::SceneObject& object, std::function<void()> onClick) {
        if (eng::Button* button = object.GetComponent<eng::Button>()) {
            button->Bind(button->OnClick.Subscribe(std::move(onClick)));
        }
    };
}

void Startup::ResetStatics()
{
    UpdateManager::Reset();
    Hub::Reset();
    GameValues::ResetStatics();
    CharacterCatalogue::Reset();
    Settings::Reset();
    MaterialBlockLookup::Reset();
    TweenExt::ResetStatics();
    StringCache::PurgeCache();
    UIStatics::Reset();
    LobbyStatics::Reset();
    ResultsStatics::Reset();
    ShopStatics::Reset();
    CharacterManager::ResetStatics();
    Character::ResetStatics();
    InputController::ResetStatics();
    Orientation::ResetStatics();
    AudioManager::ResetStatics();
    GameManager::ResetStatics();
    PoolingExt::Reset();
    PlayerController::ResetStatics();
    LevelManager::ResetStatics();
    GodModeManager::ResetStatics();
    AdsController::ResetStatics();
    DebugOptions::ResetStatics();
    IntegrationBootstrap::Reset();
    EventServices::Reset();
}

} // namespace sightrun
