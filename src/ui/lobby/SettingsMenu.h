#pragma once
// The settings menu of the lobby: a gear button that opens and closes a small panel (sound
// switch, rate-us entry, privacy-policy link) through a two-scale tween, spinning the gear for
// 0.7 s of fixed steps one way when opening and the other way when closing. A press within
// 0.8 s of the last accepted one is ignored, and so are presses in the first 0.8 s the menu is
// enabled. The menu closes, without a spin, when its parent screen hides or the rate-us entry
// is used.

#include "core/IUpdatable.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace eng {
class AutoRegister;
class Button;
} // namespace eng

namespace sightrun {

class ABScaler;
class BaseScreen;

class SettingsMenu : public eng::Component, public IFixedUpdatable {
public:
    /// The gear icon that spins while the menu opens or closes.
    eng::Ref<eng::Transform> SettingsIcon;

    /// The settings button was released: opens or closes the menu, unless a press was accepted
    /// less than 0.8 s of enabled time ago.
    void OnClickButtonUp();
    /// Shows the rate-us entry only while the player has not rated the game.
    void OnOpen();
    /// Scales the menu to its closed end; no spin.
    void Close();
    /// Opens the privacy policy (the monetization setting "PrivacyPolicyLink") in the browser.
    void OpenPrivacyPolicy();

    bool IsOpen() const { return _isOpen; }
    /// Seconds of spin left.
    float SpinTimeLeft() const { return _timer; }
    /// Seconds during which presses are still ignored.
    float IgnorePressesFor() const { return _doubleClickTimer; }

    /// Seconds a press spins the gear.
    static constexpr float SpinSeconds = 0.7f;
    /// Seconds after an accepted press (and after the menu is first enabled) that ignore presses.
    static constexpr float DoubleClickSeconds = 0.8f;
    /// Degrees the gear turns per fixed step while spinning.
    static constexpr float SpinDegreesPerStep = 7.0f;

    static const eng::AutoRegister Registration;

protected:
    /// Binds the buttons and closes the menu whenever the parent screen hides.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSystemFixedUpdate(float deltaTime) override;

private:
    eng::Ref<eng::Button> _privacyPolicyBtn;
    eng::Ref<eng::SceneObject> _rateUsGO;
    eng::Ref<eng::Button> _rateUsBtn;
    eng::Ref<ABScaler> _openCloseTweener;
    eng::Ref<BaseScreen> _parentScreen;
    /// The gear button whose click stands for the release that `OnClickButtonUp` answers.
    eng::Ref<eng::Button> _settingsButton;
    float _timer = 0.0f;
    float _doubleClickTimer = DoubleClickSeconds;
    bool _isOpen = false;
};

} // namespace sightrun
