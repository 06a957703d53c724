/*
 * Brings one level up headless in its own world to the point where a touch would launch the
 * runner, then steps it frame by frame under the caller's holds. The constructor clears the static
 * state, seeds the random numbers and runs Prepare, which loads the scene, waits for the runner's
 * start state and measures road and capsule. Building or destroying a play clears state shared by
 * the whole process, so two must not overlap.
 */
#include "app/LevelPlay.h"

#include "core/ControlPointTypeEnum.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticFaces.h"
#include "engine/core/Transform.h"
#include "engine/data/Content.h"
#include "engine/data/SceneLoader.h"
#include "engine/path/ControlPoint.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/GameManager.h"
#include "game/GameValues.h"
#include "game/MainConfig.h"
#include "game/Startup.h"
#include "player/InputController.h"
#include "ui/UIManager.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sightrun::app {
namespace {

/// Frames a level may take to load before the play gives up on it.
constexpr int LoadFrames = 120;
/// Frames run at the start of the road after the in-game screen is shown, before the first touch.
constexpr int SettleFrames = 2;
/// Where the finger lands: the middle of the headless screen, away from every button.
constexpr eng::Vec2 TouchPosition{270.0f, 480.0f};

/// Clears the static faces of the engine and the game, keeping the content root: a play starts
/// from the same state whatever ran before it.
void ClearStatics()
{
    // Copied before the resets and set again after them, because clearing the static faces would
    // lose where the content is.
    const std::filesystem::path root = eng::Content::Root();
    const std::vector<std::string> sceneFolders = eng::Content::SceneFolders();
    Startup::ResetStatics();
    eng::ResetStaticFaces();
    eng::Content::SetRoot(root);
    eng::Content::SetSceneFolders(sceneFolders);
}

} // namespace

LevelPlay::LevelPlay(int level, std::uint32_t seed)
{
    ClearStatics();
    // Seeded after the clearing and before anything is built, so draws made while loading already
    // come from this seed.
    eng::Random::Seed(seed);
    _world = std::make_unique<eng::World>(&_platform);
    _world->CreateScene("Game");
    Startup::Run(*_world);
    GameValues::SetCurrentLevel(level);
    _ready = Prepare(level);
}

LevelPlay::~LevelPlay()
{
    // The callback captures this play, so it is dropped before tearing down the world could raise
    // a last state change. The statics go last, once the world is gone.
    _stateSubscription = {};
    _world.reset();
    ClearStatics();
}

bool LevelPlay::Prepare(int level)
{
    if (!eng::SceneLoader::Build(*_world->FindScene("Game"), "Game")) {
        _problem = "the main scene cannot be loaded";
        return false;
    }
    const GameManager* manager = GameManager::Instance.Get();
    if (manager == nullptr || !manager->MainConfig() || !PlayerController::Instance) {
        _problem = "the main scene has no game manager, level list or runner";
        return false;
    }
    _levelCount = manager->MainConfig()->LevelCount();
    if (level < 0 || level >= _levelCount) {
        _problem = "there is no level " + std::to_string(level + 1) + " in the list";
        return false;
    }
    // Subscribed before the first step so that the change to Start is not missed. The loop stops
    // on it, or gives up after 120 frames, 2 s of game time.
    _stateSubscription = PlayerController::StateChanged.Subscribe([this](PlayerController::State s) { _state = s; });
    for (int frame = 0; frame < LoadFrames && _state != PlayerController::State::Start; ++frame) {
        _world->Step(FrameSeconds);
    }
    if (_state != PlayerController::State::Start || !manager->CurrentLevelConfig()) {
        _problem = "the level scene did not load";
        return false;
    }
    _levelId = manager->CurrentLevelConfig()->Id;
    UIManager::ShowScreen(EScreenType::InGameScreen);
    for (int frame = 0; frame < SettleFrames; ++frame) {
        _world->Step(FrameSeconds);
    }
    if (InputController::Locked()) {
        _problem = "the runner's input stays locked at the start";
        return false;
    }

    const PlayerController& runner = *PlayerController::Instance;
    bool hasStart = false;
    bool hasFinish = false;
    for (const eng::Ref<eng::ControlPoint>& point : runner.PathFollower()->ControlPoints()) {
        if (!point) {
            continue;
        }
        if (point->controlPointType == static_cast<int>(ControlPointTypeEnum::Start)) {
            _startDistance = point->Distance();
            hasStart = true;
        } else if (point->controlPointType == static_cast<int>(ControlPointTypeEnum::Finish)) {
            _finishDistance = point->Distance();
            hasFinish = true;
        }
    }
    const eng::CapsuleCollider* capsule = runner.Owner().GetComponentInChildren<eng::CapsuleCollider>(true);
    if (!hasStart || !hasFinish || capsule == nullptr) {
        _problem = "the road has no start or finish point, or the runner no capsule";
        return false;
    }
    _capsule = capsule->Shape();
    const eng::Transform& placed = runner.GetTransform();
    _runnerScale = placed.LossyScale();
    const eng::Mat4 placement = glm::translate(eng::Mat4(1.0f), placed.Position()) * glm::mat4_cast(placed.Rotation()) *
                                glm::scale(eng::Mat4(1.0f), _runnerScale);
    // Taking the runner's placement out leaves the capsule's offset, which can be put back under
    // any other placement. Without rotation, a runner at height 0 with scale 2 and a capsule
    // centre at world height 1 give an offset of 0.5. A zero scale would have no inverse.
    _capsuleFromRunner = glm::inverse(placement) * capsule->GetTransform().LocalToWorldMatrix();
    return true;
}

void LevelPlay::Step(bool hold)
{
    // Only changes reach the platform: holds of true, true, false give a press, nothing, then a
    // release. The touch is set before the step so that this very frame sees it.
    if (hold && !_holding) {
        _platform.PressTouch(TouchPosition);
    } else if (!hold && _holding) {
        _platform.ReleaseTouch();
    }
    _holding = hold;
    _world->Step(FrameSeconds);
}

float LevelPlay::Position() const
{
    return Runner().PathFollower()->AbsolutePosition();
}

} // namespace sightrun::app
