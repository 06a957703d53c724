/*
 * Copies the player record's new-achievements flag to the badge object whenever the component is
 * enabled; without a badge object it does nothing.
 */
#include "ui/lobby/AchievementNotification.h"

#include "engine/data/TypeRegistry.h"
#include "game/GameValues.h"

namespace sightrun {

const eng::AutoRegister AchievementNotification::Registration([] {
    eng::Register<AchievementNotification>("AchievementNotification").Field("_root", &AchievementNotification::_root);
});

void AchievementNotification::SetState()
{
    if (eng::SceneObject* root = _root.Get()) {
        root->SetActive(GameValues::HasNewAchievementItems());
    }
}

} // namespace sightrun
