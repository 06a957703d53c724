#pragma once
// The screen shown when the runner is knocked out: how far it got, and two ways on. With a
// rewarded video ready it offers a continue within a countdown (two rings emptying) beside a
// restart; without one, only a restart. Continuing plays a video through `Hub.ShowRewardedVideo`
// and continues the level only when the reward is granted; restarting fires `Hub.Restart` at
// once and fades the screen out.
//
// The countdown is the player's time to decide, so it starts only once the screen has faded in
// and waits while a video plays. A video closed before its end gives no reward; the screen then
// says so ("watch to the end to revive") and the countdown goes on from where it waited.
//
// A show always wins over a fade-out still running from the last hide (a new fail within the
// fade time of a restart): the stale fade is stopped, so it cannot switch the new screen off.

#include "core/IUpdatable.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "ui/BaseScreen.h"
#include "ui/ScreenContracts.h"

#include <functional>
#include <memory>

namespace eng {
class AutoRegister;
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace eng

namespace sightrun {

class MonetizationSettings;

class LevelFailedScreen : public BaseScreen, public ILevelFailedScreen, public IUpdatable {
public:
    /// Shows the ceiling of `progress` x 100 as the percentage (0.421 shows 43).
    void SetProgress(float progress) override;
    /// Switches on, fades in and sets up the offer for whether a video is ready.
    void Show() override;
    /// Starts the fade-out once per show; later calls do nothing.
    void Hide() override;
    /// Asks for a rewarded video whose reward continues the level.
    void OnContinue();
    /// Fires `Hub.Restart` now and fades the screen out.
    void OnRestart();
    /// The reward callback: switches off at once and fires `Hub.Continue`.
    void PerformContinue();
    /// One frame of the offer: waits while a video plays, notes a video that ended without its
    /// reward, and after the fade-in empties the rings and ends the offer when the time is up.
    void OnSystemUpdate(float deltaTime) override;

    /// Seconds left of the continue countdown.
    float ContinueTimeLeft() const { return _continueTimeLeft; }

    static const eng::AutoRegister Registration;

protected:
    /// Builds the callbacks and listens to the three buttons for the screen's lifetime.
    void Awake() override;
    /// Ends the offer's fade and the countdown.
    void OnDisable() override;

private:
    void HideContinueTimer(bool instant);
    void DoFadeOut();
    void SetUpOffer();
    void SetRings(float share);
    void SetWatchToTheEndShown(bool shown);
    void CentreProgressRow();

    // Content fields, in the order they are registered.
    float _playerTimerOffset = 0.02f;
    float _continueFadeoutDuration = 2.0f;
    float _fadeInDuration = 2.0f;
    float _fadeOutDuration = 2.0f;
    eng::Ref<eng::CanvasGroup> _cg;
    eng::Ref<eng::SceneObject> _hasAdsRoot;
    eng::Ref<eng::SceneObject> _noAdsAvailableRoot;
    eng::Ref<eng::CanvasGroup> _continueGroup;
    eng::Ref<eng::Text> _percentageValueText;
    eng::Ref<eng::Image> _playerTimerImage;
    eng::Ref<eng::Image> _timerImage;
    eng::Ref<eng::Button> _restartDefaultButton;
    eng::Ref<eng::Button> _restartNoAdsButton;
    eng::Ref<eng::Button> _continueButton;
    /// Shown after a video closed before its end.
    eng::Ref<eng::SceneObject> _watchToTheEndRoot;
    /// The "%" after the percentage; with it, the number and the sign are centred as one row.
    eng::Ref<eng::Text> _percentText;

    std::function<void()> _performContinue;
    std::function<void()> _hideCallback;
    std::function<void()> _restartCallback;
    std::function<void()> _continueCallback;
    std::shared_ptr<MonetizationSettings> _monetizationSettings;
    float _continueTimeout = 0.0f;
    float _continueTimeLeft = 0.0f;
    eng::TweenHandle _continueFadeout;
    eng::TweenHandle _fadeIn;
    eng::TweenHandle _fadeOut;
    bool _isHidden = false;
    /// The fade-in has finished, so the countdown runs (while no video plays).
    bool _countdownStarted = false;
    /// A video was playing at the last frame of the offer.
    bool _videoShowing = false;
};

} // namespace sightrun
