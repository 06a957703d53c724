/*
 * Drives a pop-up with one routine and two tweens. `Display` restarts the routine, which fades in,
 * waits and fades out. `Show` and `Hide` each kill both tweens first, so at most one of them
 * writes the opacity at a time.
 */
#include "gameplay/godmode/GodModeText.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace sightrun {

const eng::AutoRegister GodModeText::Registration([] {
    eng::Register<GodModeText>("GodModeText")
        .Field("root", &GodModeText::Root)
        .Field("fadeIn", &GodModeText::FadeIn)
        .Field("fadeOut", &GodModeText::FadeOut)
        .Field("fadeDuration", &GodModeText::FadeDuration)
        .Field("lifetime", &GodModeText::Lifetime);
});

void GodModeText::Awake()
{
    if (Root) {
        // Looked up first, because the two setters below write through these references.
        _text = Root->GetComponent<eng::Text>();
        _group = Root->GetComponent<eng::CanvasGroup>();
    }
    // Until the first show the text rests hidden.
    SetTextEnabled(false);
    SetOpacity(FadeOut);
}

void GodModeText::SetTextEnabled(bool enabled)
{
    _textEnabled = enabled;
    if (eng::Text* text = _text.Get()) {
        text->SetEnabled(enabled);
    }
}

void GodModeText::SetOpacity(float opacity)
{
    _opacity = opacity;
    if (eng::CanvasGroup* group = _group.Get()) {
        group->Alpha = opacity;
    }
}

void GodModeText::OnEnable()
{
    Display.SubscribeWhileEnabled(*this, [this] { OnDisplay(); });
}

void GodModeText::OnDestroy()
{
    // The tweens' callbacks use this component, so they have to end with it.
    _fadeInTwenner.Kill(false);
    _fadeOutTweener.Kill(false);
}

void GodModeText::OnDisplay()
{
    // A repeated `Display` drops the running wait, so the time starts over and the earlier `Hide`
    // cannot cut the new show short.
    _showCor.Stop();
    _showCor = eng::StartRoutine(*this, ShowCor());
}

eng::Routine GodModeText::ShowCor()
{
    Show();
    // The wait covers the fade-in as well: with the defaults, 1.5 + 0.15 = 1.65 s pass before the
    // fade-out begins, which leaves about `Lifetime` at full opacity.
    float timer = Lifetime + FadeDuration;
    while (timer > 0.0f) {
        timer -= eng::Time::DeltaTime();
        co_await eng::NextFrame{};
    }
    Hide();
}

void GodModeText::Show()
{
    // A fade-out still running from the last show would switch the surface off after this one
    // switched it on.
    _fadeOutTweener.Kill(false);
    _fadeInTwenner.Kill(false);
    _fadeInTwenner =
        eng::Tween::To(
            *this, [this] { return _opacity; }, [this](float value) { SetOpacity(value); }, FadeIn, FadeDuration)
            .OnStart([this] { SetTextEnabled(true); });
}

void GodModeText::Hide()
{
    _fadeInTwenner.Kill(false);
    _fadeOutTweener.Kill(false);
    _fadeOutTweener =
        eng::Tween::To(
            *this, [this] { return _opacity; }, [this](float value) { SetOpacity(value); }, FadeOut, FadeDuration)
            .OnComplete([this] { SetTextEnabled(false); });
}

} // namespace sightrun
