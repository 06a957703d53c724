#include "ui/results/LevelFailedScreen.h"

#include "core/Hub.h"
#include "core/UpdateManager.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"
#include "ui/results/GroupFade.h"
#include "ui/results/ResultsStatics.h"
#include "utility/StringCache.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace sightrun {
namespace {

constexpr const char* RevivePlacement = "revive";

/// The width of `text` on one line, in its own reference pixels: from the first glyph's pen
/// position to the last one's advance.
float TextWidth(const eng::Text& text)
{
    thread_local std::vector<eng::TextGlyph> glyphs;
    constexpr float Unbounded = 1.0e5f;
    text.BuildGlyphs(eng::UiRect{eng::Vec2(0.0f), eng::Vec2(Unbounded)}, eng::Vec2(1.0f), glyphs);
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    for (const eng::TextGlyph& glyph : glyphs) {
        left = std::min(left, glyph.CellMin.x);
        right = std::max(right, glyph.CellMax.x);
    }
    return glyphs.empty() ? 0.0f : right - left;
}

/// The horizontal edges of an element in its anchor's frame.
float LeftEdge(const eng::RectTransform& rect)
{
    return rect.AnchoredPosition.x - rect.Pivot.x * rect.SizeDelta.x;
}
float RightEdge(const eng::RectTransform& rect)
{
    return LeftEdge(rect) + rect.SizeDelta.x;
}

} // namespace

const eng::AutoRegister LevelFailedScreen::Registration([] {
    eng::Register<LevelFailedScreen>("LevelFailedScreen")
        .Base<BaseScreen>()
        .Field("_playerTimerOffset", &LevelFailedScreen::_playerTimerOffset)
        .Field("_continueFadeoutDuration", &LevelFailedScreen::_continueFadeoutDuration)
        .Field("_fadeInDuration", &LevelFailedScreen::_fadeInDuration)
        .Field("_fadeOutDuration", &LevelFailedScreen::_fadeOutDuration)
        .Field("_cg", &LevelFailedScreen::_cg)
        .Field("_hasAdsRoot", &LevelFailedScreen::_hasAdsRoot)
        .Field("_noAdsAvailableRoot", &LevelFailedScreen::_noAdsAvailableRoot)
        .Field("_continueGroup", &LevelFailedScreen::_continueGroup)
        .Field("_percentageValueText", &LevelFailedScreen::_percentageValueText)
        .Field("_playerTimerImage", &LevelFailedScreen::_playerTimerImage)
        .Field("_timerImage", &LevelFailedScreen::_timerImage)
        .Field("_restartDefaultButton", &LevelFailedScreen::_restartDefaultButton)
        .Field("_restartNoAdsButton", &LevelFailedScreen::_restartNoAdsButton)
        .Field("_continueButton", &LevelFailedScreen::_continueButton)
        .Field("_watchToTheEndRoot", &LevelFailedScreen::_watchToTheEndRoot)
        .Field("_percentText", &LevelFailedScreen::_percentText);
});

void LevelFailedScreen::Awake()
{
    // The ads controller keeps the reward callback until the video ends; through a reference it
    // does nothing if this screen is gone by then.
    eng::Ref<LevelFailedScreen> self(this);
    _performContinue = [self] {
        if (LevelFailedScreen* screen = self.Get()) {
            screen->PerformContinue();
        }
    };
    _restartCallback = [] { Hub::Restart.Fire(); };
    _continueCallback = [] { Hub::Continue.Fire(); };

    if (eng::Button* button = _continueButton.Get()) {
        button->OnClick.Subscribe(*this, [this] { OnContinue(); });
    }
    for (const eng::Ref<eng::Button>& restart : {_restartDefaultButton, _restartNoAdsButton}) {
        if (eng::Button* button = restart.Get()) {
            button->OnClick.Subscribe(*this, [this] { OnRestart(); });
        }
    }
}

void LevelFailedScreen::OnDisable()
{
    _continueFadeout.Kill();
    StopUpdate(*this);
    _videoShowing = false;
}

void LevelFailedScreen::SetProgress(float progress)
{
    if (eng::Text* text = _percentageValueText.Get()) {
        const auto percent = static_cast<std::int32_t>(std::ceil(progress * 100.0f));
        text->SetText(StringCache::CachedString(percent));
    }
    CentreProgressRow();
}

void LevelFailedScreen::CentreProgressRow()
{
    // The number ends at the right edge of its box and the sign starts at the left edge of its
    // own, so the row's ink runs from the number's first digit to the sign's end: shift both
    // boxes so that this span is centred on their common anchor, whatever the number's width.
    eng::Text* value = _percentageValueText.Get();
    eng::Text* percent = _percentText.Get();
    eng::RectTransform* valueRect = value ? value->Owner().GetComponent<eng::RectTransform>() : nullptr;
    eng::RectTransform* percentRect = percent ? percent->Owner().GetComponent<eng::RectTransform>() : nullptr;
    if (valueRect == nullptr || percentRect == nullptr ||
        std::abs(valueRect->AnchorMin.x - percentRect->AnchorMin.x) > 1e-6f) {
        return;
    }
    const float left = RightEdge(*valueRect) - TextWidth(*value);
    const float right = LeftEdge(*percentRect) + TextWidth(*percent);
    const float shift = -(left + right) * 0.5f;
    valueRect->AnchoredPosition.x += shift;
    percentRect->AnchoredPosition.x += shift;
}

void LevelFailedScreen::Show()
{
    _isHidden = false;
    // The way on chosen at the last show (a continue or a restart) was taken then; kept, it would
    // be taken again when anything else hides this show (a level launched from the debug panel).
    _hideCallback = nullptr;
    // The new show wins: a fade-out left from the last hide would otherwise switch this screen
    // off when it ends.
    _fadeOut.Kill();
    BaseScreen::Show();
    _monetizationSettings = Settings::MonetizationSettings;
    SetUpOffer();
    _fadeIn.Kill();
    eng::CanvasGroup* group = _cg.Get();
    if (group == nullptr) {
        _countdownStarted = true;
        return;
    }
    group->Alpha = 0.0f;
    group->Interactable = true;
    // The player's time to decide starts when the screen can be read.
    _fadeIn = FadeGroup(*group, 1.0f, _fadeInDuration).OnComplete([this] { _countdownStarted = true; });
}

void LevelFailedScreen::SetUpOffer()
{
    const bool loaded = ResultsStatics::RewardedLoaded();
    if (eng::SceneObject* root = _hasAdsRoot.Get()) {
        root->SetActive(loaded);
    }
    if (eng::SceneObject* root = _noAdsAvailableRoot.Get()) {
        root->SetActive(!loaded);
    }
    // An offer fade or a countdown left from the last show must not act on this one.
    _continueFadeout.Kill();
    _countdownStarted = false;
    _videoShowing = false;
    SetWatchToTheEndShown(false);
    if (!loaded) {
        StopUpdate(*this);
        return;
    }
    if (eng::CanvasGroup* group = _continueGroup.Get()) {
        group->Alpha = 1.0f;
        group->Interactable = true;
    }
    _continueTimeout =
        _monetizationSettings ? _monetizationSettings->GetFloat(SettingsConst::AdsContinueTimeout) : 0.0f;
    _continueTimeLeft = _continueTimeout;
    // Full again: the rings of the last show may have run out.
    SetRings(1.0f);
    StartUpdate(*this);
}

void LevelFailedScreen::SetRings(float share)
{
    if (eng::Image* image = _timerImage.Get()) {
        image->SetFillAmount(share - _playerTimerOffset);
    }
    if (eng::Image* image = _playerTimerImage.Get()) {
        image->SetFillAmount(share);
    }
}

void LevelFailedScreen::SetWatchToTheEndShown(bool shown)
{
    if (eng::SceneObject* root = _watchToTheEndRoot.Get()) {
        root->SetActive(shown);
    }
}

void LevelFailedScreen::OnSystemUpdate(float deltaTime)
{
    if (ResultsStatics::RewardedPlaying()) {
        _videoShowing = true;
        return;
    }
    // A granted reward switches this screen off before the video closes, so a video seen to
    // end here was closed early.
    if (std::exchange(_videoShowing, false)) {
        SetWatchToTheEndShown(true);
    }
    if (!_countdownStarted) {
        return;
    }
    _continueTimeLeft -= deltaTime;
    // A timeout of zero ends the offer at the first step instead of filling the rings with NaN.
    SetRings(_continueTimeout > 0.0f ? _continueTimeLeft / _continueTimeout : 0.0f);
    if (_continueTimeLeft <= 0.0f) {
        HideContinueTimer(false);
        StopUpdate(*this);
    }
}

void LevelFailedScreen::HideContinueTimer(bool instant)
{
    eng::CanvasGroup* group = _continueGroup.Get();
    if (group == nullptr) {
        return;
    }
    group->Interactable = false;
    _continueFadeout.Kill();
    if (instant) {
        group->Alpha = 0.0f;
    } else {
        _continueFadeout = FadeGroup(*group, 0.0f, _continueFadeoutDuration);
    }
}

void LevelFailedScreen::Hide()
{
    if (_isHidden) {
        return;
    }
    _isHidden = true;
    DoFadeOut();
}

void LevelFailedScreen::DoFadeOut()
{
    eng::CanvasGroup* group = _cg.Get();
    if (group != nullptr) {
        group->Alpha = 1.0f;
        group->Interactable = false;
    }
    if (_hideCallback) {
        _hideCallback();
    }
    _fadeOut.Kill();
    if (group == nullptr) {
        BaseScreen::Hide();
        return;
    }
    _fadeOut = FadeGroup(*group, 0.0f, _fadeOutDuration).OnComplete([this] { BaseScreen::Hide(); });
}

void LevelFailedScreen::OnContinue()
{
    SetWatchToTheEndShown(false);
    Hub::ShowRewardedVideo.Fire(_performContinue, RevivePlacement);
}

void LevelFailedScreen::OnRestart()
{
    // Off at once: the lobby the restart brings must not show through a fading result screen,
    // and the player asked to go on, so there is nothing left here to read.
    _hideCallback = _restartCallback;
    if (_isHidden) {
        return;
    }
    _isHidden = true;
    _fadeIn.Kill();
    _fadeOut.Kill();
    BaseScreen::Hide();
    _hideCallback();
}

void LevelFailedScreen::PerformContinue()
{
    BaseScreen::Hide();
    _isHidden = true;
    _hideCallback = _continueCallback;
    _hideCallback();
}

} // namespace sightrun
