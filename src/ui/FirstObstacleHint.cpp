/*
 * Decides on each update whether the hint is on, comparing the runner's path position with the
 * level's first danger zone. `Start` loads the stored pass flag; `Update` does the rest, through
 * `SetShowing`, which touches the object only on a change, and `SavePassed`, which notes whether a
 * save must be tried again.
 */
#include "ui/FirstObstacleHint.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/path/PathFollower.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "game/GameValues.h"
#include "game/level/LevelManager.h"
#include "player/PlayerController.h"

namespace sightrun {

const eng::AutoRegister FirstObstacleHint::Registration([] {
    eng::Register<FirstObstacleHint>("FirstObstacleHint")
        .Field("root", &FirstObstacleHint::Root)
        .Field("showDistance", &FirstObstacleHint::ShowDistance);
});

void FirstObstacleHint::Start()
{
    if (eng::Platform* platform = GetWorld().GetPlatform()) {
        _passed = platform->Preferences().HasKey(PassedKey);
    }
    // Set to true first so that the call below sees a change and really switches the object off.
    _showing = true;
    SetShowing(false);
}

void FirstObstacleHint::Update()
{
    // Retried outside the hint logic, because `_passed` is already set by then and skips the
    // branch below.
    if (_saveOwed) {
        SavePassed();
    }
    bool show = false;
    const PlayerController* runner = PlayerController::Instance.Get();
    const LevelManager* level = LevelManager::Instance.Get();
    const eng::PathFollower* follower = runner != nullptr ? runner->PathFollower() : nullptr;
    // Only the first level teaches; a knocked-out runner or one waiting at the start is not
    // nearing anything.
    if (!_passed && follower != nullptr && level != nullptr && !level->DangerZones().empty() &&
        GameValues::CurrentLevel() == 0) {
        const PlayerController::State state = runner->CurrentState();
        const bool running = state == PlayerController::State::Launch || state == PlayerController::State::Continue;
        const DangerZone& first = level->DangerZones().front();
        const float position = follower->AbsolutePosition();
        // With a zone from 100 to 110 and the default distance of 30, the hint shows from 70 to
        // 110 inclusive, and beyond 110 the pass is recorded.
        if (running && position > first.To) {
            _passed = true;
            if (eng::Platform* platform = GetWorld().GetPlatform()) {
                platform->Preferences().SetString(PassedKey, "1");
                SavePassed();
            }
        } else {
            show = running && position >= first.From - ShowDistance;
        }
    }
    SetShowing(show);
}

void FirstObstacleHint::SetShowing(bool showing)
{
    if (showing == _showing) {
        return;
    }
    _showing = showing;
    if (eng::SceneObject* root = Root.Get()) {
        root->SetActive(showing);
    }
}

void FirstObstacleHint::SavePassed()
{
    eng::Platform* platform = GetWorld().GetPlatform();
    // Without a platform there is nothing to save to, so nothing is owed.
    _saveOwed = platform != nullptr && !platform->Preferences().SaveInBackground();
}

} // namespace sightrun
