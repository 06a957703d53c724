#pragma once
// Decides when the rating prompt opens by itself: once the player has come far enough ("first
// shown"), then every few checks ("periodic"), until the player has given five stars. It checks
// at every show of the level complete screen (`Hub::DetectInterstitial`), that screen's re-show
// after the prompt closes included, and answers by firing `Hub::ShowRateUs` with the reason, or
// by doing nothing. It opens the prompt at most once per level to play next, so that the re-show
// never reopens it. Its state is the player record's: `RateUsPerformed`, `FirstRateUsShown` (set
// by the record itself on every `Hub::ShowRateUs`) and the countdown `RateUsCounter`.

#include "engine/core/Component.h"

#include <memory>
#include <string_view>

namespace eng {
class AutoRegister;
}

namespace sightrun {

class MonetizationSettings;

class RateUsManager final : public eng::Component {
public:
    static constexpr std::string_view FirstShown = "first_shown";
    static constexpr std::string_view Periodic = "periodic";

    /// The setting "Rate_Us_Show_Each_X_Levels"; 0 before the first frame or without settings.
    int ShowEachX() const;
    /// One check, as at a show of the level complete screen. Nothing before the first frame.
    void DetectRateUsTriggers();

    static const eng::AutoRegister Registration;

protected:
    /// Takes the monetization settings.
    void Start() override;
    /// Checks at each `Hub::DetectInterstitial` until disabled.
    void OnEnable() override;

private:
    std::shared_ptr<MonetizationSettings> _monetizationSettings;
    /// The level to play next when this manager last opened the prompt (none yet: -1).
    int _lastPromptLevel = -1;
};

} // namespace sightrun
