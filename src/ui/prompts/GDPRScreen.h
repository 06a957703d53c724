#pragma once
// The data-processing consent notice: a text linking the terms of service and the privacy policy,
// and a continue button, the player's only answer. The notice (`_defaultString`) names the two
// addresses by the placeholders {0} (terms) and {1} (privacy policy), normally as the ids of its
// <link> spans; every show fills them with the monetization settings "TOSLink" and
// "PrivacyPolicyLink" as they are then. Continuing fires `Hub::GDPRUpdated` (the ads controller
// records and passes the answer), then `Hub::GoBack`.

#include "engine/core/Object.h"
#include "ui/BaseScreen.h"

#include <string>
#include <string_view>

namespace eng {
class AutoRegister;
class Button;
class Text;
} // namespace eng

namespace sightrun {

class GDPRScreen : public BaseScreen {
public:
    /// `notice` with every "{0}" replaced by `termsUrl` and every "{1}" by `privacyUrl`, in one
    /// pass (a value is never searched again); other braces stay as written. Quotes and angle
    /// brackets in the values are percent-encoded, so that an address cannot end its link's
    /// markup early.
    static std::string FillLinks(std::string_view notice, std::string_view termsUrl, std::string_view privacyUrl);

    /// Fires `Hub::GDPRUpdated`, then `Hub::GoBack`.
    void OnContinue();

    eng::Button* ContinueButton() const;
    eng::Text* MainText() const;

    static const eng::AutoRegister Registration;

protected:
    /// Listens to the continue button for the screen's lifetime.
    void Awake() override;
    /// Writes the notice with the current link settings into the text.
    void OnShowBegin() override;

private:
    std::string _defaultString;
    eng::Ref<eng::Button> _continueBtn;
    eng::Ref<eng::Text> _mainText;
};

} // namespace sightrun
