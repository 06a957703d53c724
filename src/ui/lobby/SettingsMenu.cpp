/*
 * Toggles a settings panel from one button and spins an icon while it does so. Awake wires the
 * buttons and the parent screen's hide event. An accepted press then starts the scale tween, flips
 * `_isOpen` and arms two countdowns, which the fixed-step handler runs down; `_isOpen` also picks
 * the direction of the spin. A parent hide or the rate-us entry goes through `Close` instead,
 * which leaves both countdowns as they are.
 */
#include "ui/lobby/SettingsMenu.h"

#include "core/Hub.h"
#include "core/UpdateManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/GameValues.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"
#include "ui/BaseScreen.h"
#include "utility/SceneExt.h"
#include "utility/tween/ABScaler.h"

#include <string>
#include <string_view>

namespace sightrun {
namespace {

// The link comes from remote configuration; only web addresses go to the system's opener, so a
// changed setting cannot start some other registered handler (files, custom schemes).
bool IsWebAddress(std::string_view url)
{
    const auto startsWith = [url](std::string_view prefix) {
        if (url.size() <= prefix.size()) {
            return false;
        }
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            const char c = url[i];
            const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            if (lower != prefix[i]) {
                return false;
            }
        }
        return true;
    };
    return startsWith("https://") || startsWith("http://");
}

} // namespace

const eng::AutoRegister SettingsMenu::Registration([] {
    eng::Register<SettingsMenu>("SettingsMenu")
        .Field("_privacyPolicyBtn", &SettingsMenu::_privacyPolicyBtn)
        .Field("_rateUsGO", &SettingsMenu::_rateUsGO)
        .Field("_rateUsBtn", &SettingsMenu::_rateUsBtn)
        .Field("SettingsIcon", &SettingsMenu::SettingsIcon)
        .Field("_openCloseTweener", &SettingsMenu::_openCloseTweener)
        .Field("_parentScreen", &SettingsMenu::_parentScreen)
        .Field("_settingsButton", &SettingsMenu::_settingsButton);
});

void SettingsMenu::Awake()
{
    if (eng::Button* privacy = _privacyPolicyBtn.Get()) {
        privacy->OnClick.Subscribe(*this, [this] { OpenPrivacyPolicy(); });
    }
    if (eng::Button* rateUs = _rateUsBtn.Get()) {
        rateUs->OnClick.Subscribe(*this, [this] {
            Hub::ShowRateUs.Fire("by_user");
            Close();
        });
    }
    if (BaseScreen* parent = _parentScreen.Get()) {
        parent->OnHide.Subscribe(*this, [this] { Close(); });
    } else {
        eng::Log::Warning("{}_parentScreen not assigned", SceneExt::ComponentName(*this));
    }
    if (eng::Button* settings = _settingsButton.Get()) {
        settings->OnClick.Subscribe(*this, [this] { OnClickButtonUp(); });
    } else {
        eng::Log::Warning("{}_settingsButton not assigned", SceneExt::ComponentName(*this));
    }
}

void SettingsMenu::OnEnable()
{
    // Both countdowns run in the fixed-step handler, so they stand still while the menu is
    // disabled and go on from the same value afterwards.
    StartFixedUpdate(*this);
}

void SettingsMenu::OnDisable()
{
    StopFixedUpdate(*this);
}

void SettingsMenu::OnClickButtonUp()
{
    if (_doubleClickTimer > 0.0f) {
        return;
    }
    _timer = SpinSeconds;
    ABScaler* tweener = _openCloseTweener.Get();
    // The state flips with or without a tweener, so `_isOpen` and the spin direction stay right
    // when none is assigned.
    if (_isOpen) {
        if (tweener != nullptr) {
            tweener->DoScaleA();
        }
        _isOpen = false;
    } else {
        if (tweener != nullptr) {
            tweener->DoScaleB();
        }
        _isOpen = true;
        // Decided anew at each opening, so a rating given since the last one takes the entry away.
        OnOpen();
    }
    // Armed by accepted presses only: an ignored press has already returned above and does not
    // lengthen the wait.
    _doubleClickTimer = DoubleClickSeconds;
}

void SettingsMenu::OnOpen()
{
    if (eng::SceneObject* rateUs = _rateUsGO.Get()) {
        rateUs->SetActive(!GameValues::RateUsPerformed());
    }
}

void SettingsMenu::Close()
{
    // Not guarded by `_isOpen`: a parent screen can hide while the menu is already closed, and the
    // tween is then simply sent to the same end again.
    if (ABScaler* tweener = _openCloseTweener.Get()) {
        tweener->DoScaleA();
    }
    _isOpen = false;
}

void SettingsMenu::OpenPrivacyPolicy()
{
    const auto& settings = Settings::MonetizationSettings;
    if (!settings) {
        eng::Log::Warning("{}no monetization settings: the privacy policy cannot be opened",
                          SceneExt::ComponentName(*this));
        return;
    }
    const std::string url = settings->GetString(SettingsConst::PrivacyPolicyLink);
    if (!IsWebAddress(url)) {
        eng::Log::Warning("{}the privacy policy link is not a web address; not opened", SceneExt::ComponentName(*this));
        return;
    }
    if (eng::Platform* platform = GetWorld().GetPlatform()) {
        platform->OpenUrl(url);
    }
}

void SettingsMenu::OnSystemFixedUpdate(float deltaTime)
{
    // Must run before the spin's early return: the 0.8 s wait outlasts the 0.7 s spin, so below
    // that return it would freeze with time left and block further presses.
    if (_doubleClickTimer > 0.0f) {
        _doubleClickTimer -= deltaTime;
    }
    if (_timer <= 0.0f) {
        return;
    }
    _timer -= deltaTime;
    // The step that uses up the time turns nothing. With steps of 0.2 s, 0.7 falls to 0.5, 0.3 and
    // 0.1, then ends: three turns of 7 degrees, 21 in all.
    if (_timer <= 0.0f) {
        _timer = 0.0f;
        return;
    }
    if (eng::Transform* icon = SettingsIcon.Get()) {
        // A fixed angle per step, not scaled by `deltaTime`, so a different step length changes
        // how far the icon turns in total.
        const float degrees = _isOpen ? -SpinDegreesPerStep : SpinDegreesPerStep;
        icon->SetRotation(icon->Rotation() * eng::QuatFromEuler(eng::Vec3(0.0f, 0.0f, degrees)));
    }
}

} // namespace sightrun
