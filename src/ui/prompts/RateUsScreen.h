#pragma once
// The rating prompt: five stars over the screen beneath, a submit and a close button. Every show
// starts idle (no star lit, submit locked); a tap on a star lights it and the stars below it and
// unlocks submit. Submitting reports the rating with the reason the prompt was opened for
// (`Hub::TrackRateUs`); five stars also open the game's store page and end the automatic prompts
// for good (`GameValues::RateUsPerformed`). Submit and close both close the prompt through
// `Hub::HideRateUs`, on which the screen manager goes back to the screen beneath.

#include "engine/core/Object.h"
#include "ui/BaseScreen.h"
#include "ui/ScreenContracts.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class AutoRegister;
class Button;
} // namespace eng

namespace sightrun {

class RateUsStar;

class RateUsScreen : public BaseScreen, public IRateUsScreen {
public:
    /// What the store address starts with; the application id the platform reports follows.
    static constexpr std::string_view MarketUrlPrefix = "market://details?id=";
    /// The lowest rating that opens the store page.
    static constexpr int StoreRating = 5;

    /// The base show, then every star off and submit locked until a star is tapped again.
    void Show() override;
    void SetReason(const std::string& reason) override { _reason = reason; }

    /// Lights `star` and those before it, the rest off, and unlocks submit; a star that is not
    /// one of this screen's changes nothing.
    void SelectStar(const RateUsStar& star);
    /// Reports the rating of the selected star (opening the store page for five), then closes.
    /// Nothing before a star has been selected in this show.
    void SubmitRateUs();
    /// Fires `Hub::HideRateUs`.
    void Close();

    /// The star rating the selection gives (1 for the first star), or 0 with none.
    int Rating() const { return _hasSelection ? _selectedIndex + 1 : 0; }
    const std::string& Reason() const { return _reason; }
    /// The store page five stars open, built at creation.
    const std::string& MarketUrl() const { return _marketUrl; }
    const std::vector<eng::Ref<RateUsStar>>& Stars() const { return _stars; }
    eng::Button* SubmitButton() const;
    eng::Button* CloseButton() const;

    static const eng::AutoRegister Registration;

protected:
    /// Builds the store address, hands itself to its stars and listens to both buttons.
    void Awake() override;

private:
    void SetSubmitInteractable(bool interactable);

    /// Lowest rating first.
    std::vector<eng::Ref<RateUsStar>> _stars;
    eng::Ref<eng::Button> _submitButton;
    eng::Ref<eng::Button> _closeButton;
    int _selectedIndex = 0;
    /// A star was tapped since the last show; submit works only then.
    bool _hasSelection = false;
    std::string _marketUrl;
    std::string _reason;
};

} // namespace sightrun
