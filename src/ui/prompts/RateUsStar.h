#pragma once
// One star of the rating prompt: a button that selects the star on its screen, and the filled
// picture that shows the star lit. The screen hands itself to each of its stars at its creation.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AutoRegister;
class Button;
class SceneObject;
} // namespace eng

namespace sightrun {

class RateUsScreen;

class RateUsStar : public eng::Component {
public:
    /// The screen whose `SelectStar` a tap calls; set by that screen at its creation.
    void SetRateUsScreen(RateUsScreen& screen) { _rateUsScreen = &screen; }
    /// Asks the owning screen to select this star; nothing without one.
    void SelectStar();
    /// The filled picture on.
    void EnableStar();
    /// The filled picture off.
    void DisableStar();
    /// Whether the filled picture is on.
    bool IsLit() const;

    eng::Button* Button() const;

    static const eng::AutoRegister Registration;

protected:
    /// Listens to the button for the star's lifetime.
    void Awake() override;

private:
    eng::Ref<eng::Button> _button;
    eng::Ref<eng::SceneObject> _enabledStar;
    eng::Ref<RateUsScreen> _rateUsScreen;
};

} // namespace sightrun
