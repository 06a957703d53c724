#pragma once
// The achievements screen's back button: a click closes the top screen. It sits on the button's
// own object and listens to the button there.

#include "ui/BaseScreen.h"

namespace eng {
class AutoRegister;
}

namespace sightrun {

class ButtonAchivement : public BaseScreen {
public:
    /// Closes the top screen (`UIManager::GoBack`).
    void ButtonBackAchivment();

    static const eng::AutoRegister Registration;

protected:
    /// Binds the click of the button on its object to `ButtonBackAchivment`.
    void Awake() override;
};

} // namespace sightrun
