#include "gameplay/godmode/GodModeText.h"

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"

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
    // Until the first show the text rests hidden.
    _opacity = FadeOut;
}

void GodModeText::OnEnable()
{
    Display.SubscribeWhileEnabled(*this, [this] { OnDisplay(); });
}

void GodModeText::OnDestroy()
{
    _fadeInTwenner.Kill(false);
    _fadeOutTweener.Kill(false);
}

void GodModeText::OnDisplay()
{
    _showCor.Stop();
    _showCor = eng::StartRoutine(*this, ShowCor());
}

eng::Routine GodModeText::ShowCor()
{
    Show();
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
            *this, [this] { return _opacity; }, [this](float value) { _opacity = value; }, FadeIn, FadeDuration)
            .OnStart([this] { _textEnabled = true; });
}

void GodModeText::Hide()
{
    _fadeInTwenner.Kill(false);
    _fadeOutTweener.Kill(false);
    _fadeOutTweener =
        eng::Tween::To(
            *this, [this] { return _opacity; }, [this](float value) { _opacity = value; }, FadeOut, FadeDuration)
            .OnComplete([this] { _textEnabled = false; });
}

} // namespace sightrun
