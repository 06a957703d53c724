/*
 * Writes the unlocked and total achievement counts into two labels when the component is enabled.
 * It listens to no signal, so an unlock while it stays enabled shows only after the next enabling.
 */
#include "ui/achievements/AchievementsProgressUI.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/GameValues.h"
#include "ui/achievements/AchievementsScreen.h"
#include "utility/StringCache.h"

namespace sightrun {

const eng::AutoRegister AchievementsProgressUI::Registration([] {
    eng::Register<AchievementsProgressUI>("AchievementsProgressUI")
        .Field("_currentText", &AchievementsProgressUI::_currentText)
        .Field("_maxText", &AchievementsProgressUI::_maxText);
});

void AchievementsProgressUI::OnEnable()
{
    if (eng::Text* current = _currentText.Get()) {
        current->SetText(StringCache::CachedString(static_cast<int>(GameValues::UnlockedAchievements().size())));
    }
    if (eng::Text* max = _maxText.Get()) {
        // The total is counted anew from the level list, so the blank achievement is not in it.
        max->SetText(StringCache::CachedString(static_cast<int>(AchievementsScreen::AllAchievements().size())));
    }
}

} // namespace sightrun
