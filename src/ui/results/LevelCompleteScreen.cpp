#include "ui/results/LevelCompleteScreen.h"

#include "core/AchievementData.h"
#include "core/Hub.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameValues.h"
#include "gameplay/effects/ParticleObject.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"
#include "ui/lobby/TotalCoinsUI.h"
#include "ui/results/GroupFade.h"
#include "ui/results/ResultsStatics.h"
#include "ui/results/VisualEffectUI.h"
#include "utility/SaturatingAdd.h"
#include "utility/StringCache.h"
#include "utility/pool/PoolingExt.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace sightrun {
namespace {

constexpr const char* RewardGemsPlacement = "reward_gems";

/// What a video adds to the level's coins, paid at the finish already, to make them `multiplier`
/// times as many: in range of an int whatever the settings hold, and never taking coins away.
int MultipliedBonus(int coinsPerLevel, int multiplier)
{
    const std::int64_t bonus = static_cast<std::int64_t>(coinsPerLevel) * (static_cast<std::int64_t>(multiplier) - 1);
    return static_cast<int>(std::clamp<std::int64_t>(bonus, 0, std::numeric_limits<int>::max()));
}
constexpr float CollectButtonDelaySeconds = 1.5f;
/// How long the counter takes to count up to the balance the video earned, once the coins land.
constexpr float CountUpSeconds = 0.75f;

void SetAllActive(const std::vector<eng::Ref<eng::SceneObject>>& objects, bool active)
{
    for (const eng::Ref<eng::SceneObject>& object : objects) {
        if (eng::SceneObject* live = object.Get()) {
            live->SetActive(active);
        }
    }
}

} // namespace

const eng::AutoRegister LevelCompleteScreen::Registration([] {
    eng::Register<LevelCompleteScreen>("LevelCompleteScreen")
        .Base<BaseScreen>()
        .Field("_fadeInDuration", &LevelCompleteScreen::_fadeInDuration)
        .Field("_fadeOutDuration", &LevelCompleteScreen::_fadeOutDuration)
        .Field("_cg", &LevelCompleteScreen::_cg)
        .Field("_coinsPerLevelText", &LevelCompleteScreen::_coinsPerLevelText)
        .Field("_coinMultiplierText", &LevelCompleteScreen::_coinMultiplierText)
        .Field("_collectXButtonRoot", &LevelCompleteScreen::_collectXButtonRoot)
        .Field("_collectXButton", &LevelCompleteScreen::_collectXButton)
        .Field("_collectButton", &LevelCompleteScreen::_collectButton)
        .Field("_collectButtonRoot", &LevelCompleteScreen::_collectButtonRoot)
        .Field("_coinsUI", &LevelCompleteScreen::_coinsUI)
        .Field("_achievementImage", &LevelCompleteScreen::_achievementImage)
        .Field("_marksFX", &LevelCompleteScreen::_marksFX)
        .Field("_fxPosTrm", &LevelCompleteScreen::_fxPosTrm)
        .Field("_achievementGOs", &LevelCompleteScreen::_achievementGOs)
        .Field("_noAchievementsGOs", &LevelCompleteScreen::_noAchievementsGOs);
});

void LevelCompleteScreen::Awake()
{
    _onFadeIn = [this] {
        if (!_achievementUnlocked || !_marksFX) {
            return;
        }
        const eng::Vec3 position = _fxPosTrm ? _fxPosTrm->Position() : GetTransform().Position();
        // The pooled effect plays when taken; the auto pooler reclaims it once it has died out.
        PoolingExt::AutoPool<ParticleObject>(_marksFX, position);
    };
    _hideCallback = [this] { BaseScreen::Hide(); };
    _collectCallback = [this] { OnAfterFadeClose(); };
    _collectMultiplierCallback = [this] {
        GameValues::SetCoins(SaturatingAdd(GameValues::Coins(), MultipliedBonus(_coinsPerLevel, _adsRewardMultiplier)));
        OnAfterFadeClose();
    };
    // The ads controller keeps the reward callback until the video ends; through a reference it
    // does nothing if this screen is gone by then.
    eng::Ref<LevelCompleteScreen> self(this);
    _addMultipliedCoins = [self] {
        if (LevelCompleteScreen* screen = self.Get()) {
            screen->AddMultipliedCoins();
        }
    };

    Hub::AchievementUnlocked.Subscribe(*this, [this](const AchievementData* data) {
        if (data != nullptr) {
            OnAchievementUnlocked(*data);
        }
    });
    if (eng::Button* button = _collectXButton.Get()) {
        button->OnClick.Subscribe(*this, [this] { CollectMultipliedReward(); });
    }
    if (eng::Button* button = _collectButton.Get()) {
        button->OnClick.Subscribe(*this, [this] { CollectReward(); });
    }
}

void LevelCompleteScreen::Show()
{
    _isHidden = false;
    if (!_achievementUnlocked) {
        DisableAchievementElements();
    }
    // The new show wins: a fade-out left from the last hide would otherwise end in a callback
    // that switches this screen off while it is on top.
    _fadeOut.Kill();
    BaseScreen::Show();
    if (eng::CanvasGroup* group = _cg.Get()) {
        group->Alpha = 0.0f;
        group->Interactable = true;
        _fadeIn.Kill();
        _fadeIn = FadeGroup(*group, 1.0f, _fadeInDuration).OnComplete([this] { _onFadeIn(); });
    }
    _gameSettings = Settings::GameSettings;
    _monetizationSettings = Settings::MonetizationSettings;
    DecideButtons();
    DrawMultiplier();
    _coinsPerLevel = _gameSettings ? _gameSettings->GetInt(SettingsConst::CoinsPerLevelCompletion) : 0;
    if (eng::Text* text = _coinsPerLevelText.Get()) {
        text->SetText(StringCache::CachedString(_coinsPerLevel));
    }
    if (TotalCoinsUI* coins = _coinsUI.Get()) {
        coins->SetCoins(GameValues::Coins());
    }
    Hub::DetectInterstitial.Fire();
}

void LevelCompleteScreen::DecideButtons()
{
    bool offer = false;
    if (ResultsStatics::RewardedLoaded() && _monetizationSettings) {
        const float chance = _monetizationSettings->GetFloat(SettingsConst::LevelCompleteRewardedVideoChance);
        offer = chance > 0.0f && eng::Random::Value() < chance;
    }
    if (offer) {
        if (eng::SceneObject* root = _collectXButtonRoot.Get()) {
            root->SetActive(true);
        }
        _showCollectRewardButtonCor.Stop();
        _showCollectRewardButtonCor = eng::StartRoutine(*this, ShowCollectRewardButton());
        return;
    }
    // A delay left from the last show must not switch the button again.
    _showCollectRewardButtonCor.Stop();
    SetPlainCollectActive(true);
    if (eng::SceneObject* root = _collectXButtonRoot.Get()) {
        root->SetActive(false);
    }
}

void LevelCompleteScreen::DrawMultiplier()
{
    const float firstChance =
        _monetizationSettings ? _monetizationSettings->GetFloat(SettingsConst::AdsRewardFirstChance) : 0.0f;
    const float secondChance =
        _monetizationSettings ? _monetizationSettings->GetFloat(SettingsConst::AdsRewardSecondChance) : 0.0f;
    _probabilityTable.Reset();
    _probabilityTable.AddChanceFor(firstChance, std::string(SettingsConst::AdsRewardMultiplierFirst));
    _probabilityTable.AddChanceFor(secondChance, std::string(SettingsConst::AdsRewardMultiplierSecond));
    const std::string& key = _probabilityTable.GetRandomItem();
    const int multiplier = _monetizationSettings && !key.empty() ? _monetizationSettings->GetInt(key) : 1;
    // A multiplier below 1 would take coins away from a player who watched a video for more.
    _adsRewardMultiplier = std::max(1, multiplier);
    if (eng::Text* text = _coinMultiplierText.Get()) {
        text->SetText(StringCache::CachedString(_adsRewardMultiplier));
    }
}

eng::Routine LevelCompleteScreen::ShowCollectRewardButton()
{
    SetPlainCollectActive(false);
    float timer = CollectButtonDelaySeconds;
    do {
        timer -= eng::Time::DeltaTime();
        co_await eng::NextFrame{};
    } while (timer > 0.0f);
    SetPlainCollectActive(true);
}

void LevelCompleteScreen::SetPlainCollectActive(bool active)
{
    if (eng::Button* button = _collectButton.Get()) {
        button->Owner().SetActive(active);
    }
}

void LevelCompleteScreen::Hide()
{
    if (_isHidden) {
        return;
    }
    _isHidden = true;
    DoFadeOut();
}

void LevelCompleteScreen::DoFadeOut()
{
    // The callback is the one chosen at this moment; a later choice does not change this fade.
    std::function<void()> onFaded = _hideCallback;
    _fadeOut.Kill();
    eng::CanvasGroup* group = _cg.Get();
    if (group == nullptr) {
        if (onFaded) {
            onFaded();
        }
        return;
    }
    group->Alpha = 1.0f;
    group->Interactable = false;
    _fadeOut = FadeGroup(*group, 0.0f, _fadeOutDuration).OnComplete([onFaded = std::move(onFaded)] {
        if (onFaded) {
            onFaded();
        }
    });
}

void LevelCompleteScreen::OnAchievementUnlocked(const AchievementData& data)
{
    if (eng::Image* image = _achievementImage.Get()) {
        image->SetSprite(data.UnlockedSprite());
    }
    _achievementUnlocked = true;
    EnableAchievementElements();
}

void LevelCompleteScreen::EnableAchievementElements()
{
    SetAllActive(_achievementGOs, true);
    SetAllActive(_noAchievementsGOs, false);
}

void LevelCompleteScreen::DisableAchievementElements()
{
    SetAllActive(_achievementGOs, false);
    SetAllActive(_noAchievementsGOs, true);
}

void LevelCompleteScreen::CollectReward()
{
    _fireCallbacks = true;
    _hideCallback = _collectCallback;
    Hide();
}

void LevelCompleteScreen::CollectMultipliedReward()
{
    _fireCallbacks = true;
    Hub::ShowRewardedVideo.Fire(_addMultipliedCoins, RewardGemsPlacement);
}

void LevelCompleteScreen::AddMultipliedCoins()
{
    _payMultipliedRewardCor.Stop();
    _payMultipliedRewardCor = eng::StartRoutine(*this, PayMultipliedReward());
}

eng::Routine LevelCompleteScreen::PayMultipliedReward()
{
    // The plain button must not come back during the burst: collecting plainly then would close
    // the screen without the multiplied coins the video earned.
    _showCollectRewardButtonCor.Stop();
    if (eng::SceneObject* root = _collectButtonRoot.Get()) {
        root->SetActive(false);
    }
    if (eng::SceneObject* root = _collectXButtonRoot.Get()) {
        root->SetActive(false);
    }
    // The player sees what the video earned: the multiplied amount at once, the coins flying to
    // the counter, then the counter counting up to the balance that the end of the fade pays.
    const int bonus = MultipliedBonus(_coinsPerLevel, _adsRewardMultiplier);
    if (eng::Text* text = _coinsPerLevelText.Get()) {
        text->SetText(StringCache::CachedString(SaturatingAdd(_coinsPerLevel, bonus)));
    }
    VisualEffectUI::CoinsFX.Fire();
    while (VisualEffectUI::AnimationActive) {
        co_await eng::NextFrame{};
    }
    if (TotalCoinsUI* coins = _coinsUI.Get()) {
        coins->CountTo(SaturatingAdd(GameValues::Coins(), bonus), CountUpSeconds);
    }
    while (_coinsUI && _coinsUI->IsCounting()) {
        co_await eng::NextFrame{};
    }
    _hideCallback = _collectMultiplierCallback;
    Hide();
}

void LevelCompleteScreen::OnAfterFadeClose()
{
    if (!_fireCallbacks) {
        return;
    }
    if (_achievementUnlocked) {
        DisableAchievementElements();
        _achievementUnlocked = false;
    }
    _fireCallbacks = false;
    Hub::LevelCompleteScreenClosed.Fire();
    Hub::LoadNextLevel.Fire();
    BaseScreen::Hide();
}

} // namespace sightrun
