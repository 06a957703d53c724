#include "integration/RateUsManager.h"

#include "core/Hub.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameValues.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"
#include "utility/SceneExt.h"

#include <string>

namespace sightrun {

const eng::AutoRegister RateUsManager::Registration([] { eng::Register<RateUsManager>("RateUsManager"); });

void RateUsManager::Start()
{
    _monetizationSettings = Settings::MonetizationSettings;
    if (!_monetizationSettings) {
        eng::Log::Warning("{}no monetization settings: the rating prompt never opens by itself",
                          SceneExt::ComponentName(*this));
    }
}

void RateUsManager::OnEnable()
{
    Hub::DetectInterstitial.SubscribeWhileEnabled(*this, [this] { DetectRateUsTriggers(); });
}

int RateUsManager::ShowEachX() const
{
    return _monetizationSettings ? _monetizationSettings->GetInt(SettingsConst::RateUsShowEachXLevels) : 0;
}

void RateUsManager::DetectRateUsTriggers()
{
    if (GameValues::RateUsPerformed() || !_monetizationSettings) {
        return;
    }
    const int first = _monetizationSettings->GetInt(SettingsConst::RateUsFirstShowAfterLevel);
    // The level to play next: the completed level is already behind it when the screen shows.
    const int level = GameValues::CurrentLevel();
    const bool shown = GameValues::FirstRateUsShown();
    if (level >= first - 1 && !shown) {
        _lastPromptLevel = level;
        Hub::ShowRateUs.Fire(std::string(FirstShown));
        GameValues::SetRateUsCounter(ShowEachX());
        return;
    }
    if (shown) {
        const int counter = GameValues::RateUsCounter() - 1;
        GameValues::SetRateUsCounter(counter);
        // The complete screen shows again when the prompt over it closes, still at the same level.
        // With a period of one level or less that check would reopen the prompt at once, and the
        // player could never leave the screen without giving five stars: one prompt per level.
        if (counter <= 0 && level != _lastPromptLevel) {
            _lastPromptLevel = level;
            Hub::ShowRateUs.Fire(std::string(Periodic));
            GameValues::SetRateUsCounter(ShowEachX());
        }
        return;
    }
    GameValues::SetRateUsCounter(ShowEachX());
}

} // namespace sightrun
