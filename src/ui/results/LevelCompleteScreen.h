#pragma once
// The screen shown when a level is completed: the level's coins, the balance, the achievement the
// level unlocked (if any), and the way on. Either a plain collect button (the base coins were paid
// at the finish), or a collect-xN offer that pays N times the level's coins after a rewarded
// video, with the plain button appearing 1.5 s later as the way out. Leaving fades the screen out
// and then asks for the next level.
//
// A show always wins over a fade-out still running from the last hide (the rate-us screen closed
// within the fade time): the stale fade is stopped, so its callback cannot switch the shown
// screen off.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "ui/BaseScreen.h"
#include "utility/WeightedProbabilityTable.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class AutoRegister;
class Button;
class CanvasGroup;
class Image;
class Template;
class Text;
class Transform;
} // namespace eng

namespace sightrun {

class AchievementData;
class GameSettings;
class MonetizationSettings;
class TotalCoinsUI;

class LevelCompleteScreen : public BaseScreen {
public:
    /// Switches on, fades in, decides the buttons, draws the multiplier and shows the coins.
    void Show() override;
    /// Starts the fade-out once per show; later calls do nothing.
    void Hide() override;
    /// Shows the achievement's picture and its elements from now until the screen closes.
    void OnAchievementUnlocked(const AchievementData& data);
    /// Every object of `_achievementGOs` on and of `_noAchievementsGOs` off.
    void EnableAchievementElements();
    /// The reverse of `EnableAchievementElements`.
    void DisableAchievementElements();
    /// The plain collect: fades out, then closes.
    void CollectReward();
    /// The collect-xN: asks for a rewarded video whose reward pays the multiplied coins.
    void CollectMultipliedReward();
    /// The reward callback: plays the coin burst, waits for it, then fades out and pays.
    void AddMultipliedCoins();

    /// The multiplier N drawn at the last show.
    int AdsRewardMultiplier() const { return _adsRewardMultiplier; }
    /// Whether the level unlocked an achievement that the screen shows.
    bool AchievementUnlocked() const { return _achievementUnlocked; }

    static const eng::AutoRegister Registration;

protected:
    /// Builds the callbacks, hears achievements and listens to both buttons for its lifetime.
    void Awake() override;

private:
    void DecideButtons();
    void DrawMultiplier();
    void DoFadeOut();
    void OnAfterFadeClose();
    void SetPlainCollectActive(bool active);
    eng::Routine ShowCollectRewardButton();
    eng::Routine PayMultipliedReward();

    // Content fields, in the order they are registered.
    float _fadeInDuration = 2.0f;
    float _fadeOutDuration = 2.0f;
    eng::Ref<eng::CanvasGroup> _cg;
    eng::Ref<eng::Text> _coinsPerLevelText;
    eng::Ref<eng::Text> _coinMultiplierText;
    eng::Ref<eng::SceneObject> _collectXButtonRoot;
    eng::Ref<eng::Button> _collectXButton;
    eng::Ref<eng::Button> _collectButton;
    /// Switched off with the offer while the coin burst plays; nothing switches it on again, so
    /// content makes it the plain collect button's own object.
    eng::Ref<eng::SceneObject> _collectButtonRoot;
    eng::Ref<TotalCoinsUI> _coinsUI;
    eng::Ref<eng::Image> _achievementImage;
    std::shared_ptr<eng::Template> _marksFX;
    eng::Ref<eng::Transform> _fxPosTrm;
    std::vector<eng::Ref<eng::SceneObject>> _achievementGOs;
    std::vector<eng::Ref<eng::SceneObject>> _noAchievementsGOs;

    std::function<void()> _hideCallback;
    eng::TweenHandle _fadeIn;
    eng::TweenHandle _fadeOut;
    std::shared_ptr<GameSettings> _gameSettings;
    std::shared_ptr<MonetizationSettings> _monetizationSettings;
    int _adsRewardMultiplier = 0;
    int _coinsPerLevel = 0;
    std::function<void()> _addMultipliedCoins;
    bool _achievementUnlocked = false;
    bool _isHidden = false;
    std::function<void()> _collectCallback;
    std::function<void()> _collectMultiplierCallback;
    std::function<void()> _onFadeIn;
    bool _fireCallbacks = false;
    eng::RoutineHandle _showCollectRewardButtonCor;
    eng::RoutineHandle _payMultipliedRewardCor;
    WeightedProbabilityTable<std::string> _probabilityTable;
};

} // namespace sightrun
