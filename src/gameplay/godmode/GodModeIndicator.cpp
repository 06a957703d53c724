#include "gameplay/godmode/GodModeIndicator.h"

#include "characters/Colors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "gameplay/godmode/GodModeManager.h"

namespace sightrun {

const eng::AutoRegister GodModeIndicator::Registration([] {
    eng::Register<GodModeIndicator>("GodModeIndicator")
        .Field("root", &GodModeIndicator::root)
        .Field("leftHalfCircle", &GodModeIndicator::leftHalfCircle)
        .Field("rightHalfCircle", &GodModeIndicator::rightHalfCircle)
        .Field("visibleFade", &GodModeIndicator::visibleFade)
        .Field("invisibleFade", &GodModeIndicator::invisibleFade)
        .Field("fadeDurtaion", &GodModeIndicator::fadeDurtaion)
        .Field("initialColor", &GodModeIndicator::initialColor)
        .Field("initialScale", &GodModeIndicator::initialScale)
        .Field("durationChangeColor", &GodModeIndicator::durationChangeColor)
        .Field("targetScale", &GodModeIndicator::targetScale)
        .Field("durationChangeScale", &GodModeIndicator::durationChangeScale);
});

void GodModeIndicator::Awake()
{
    if (root) {
        _rootTR = &root->GetTransform();
    }
    _opacity = invisibleFade;
    ResetValue();
}

void GodModeIndicator::OnEnable()
{
    GodModeManager::EnableIndicator.SubscribeWhileEnabled(*this, [this] {
        ResetValue();
        Show();
    });
    GodModeManager::DisableIndicator.SubscribeWhileEnabled(*this, [this] { Hide(); });
    GodModeManager::SetValueToIndicator.SubscribeWhileEnabled(*this, [this](float value) { SetValue(value); });
    GodModeManager::EnableEffect.SubscribeWhileEnabled(*this, [this] { EnableScaleEffect(); });
}

void GodModeIndicator::OnDestroy()
{
    _fade.Kill(false);
    _scaleEffect.Kill(false);
}

void GodModeIndicator::ResetValue()
{
    SetValue(0.0f);
    SetColor(initialColor);
    if (_rootTR) {
        _rootTR->SetLocalScale(initialScale);
    }
}

void GodModeIndicator::SetValue(float value)
{
    _left.FillAmount = value;
    _right.FillAmount = value;
}

void GodModeIndicator::SetColor(const eng::Color& color)
{
    _left.Color = color;
    _right.Color = color;
}

void GodModeIndicator::Show()
{
    if (_active) {
        return;
    }
    _active = true;
    Fade(visibleFade);
    _fade.OnStart([this] {
        if (root) {
            root->SetActive(true);
        }
    });
}

void GodModeIndicator::Hide()
{
    if (!_active) {
        return;
    }
    _active = false;
    Fade(invisibleFade);
    _fade.OnComplete([this] {
        if (root) {
            root->SetActive(false);
        }
    });
}

void GodModeIndicator::Fade(float to)
{
    // One fade at a time: a fade-out left running would switch `root` off under a later show.
    _fade.Kill(false);
    _fade = eng::Tween::To(
        *this, [this] { return _opacity; }, [this](float value) { _opacity = value; }, to, fadeDurtaion);
}

void GodModeIndicator::EnableScaleEffect()
{
    eng::Transform* rootTransform = _rootTR.Get();
    if (rootTransform == nullptr) {
        return;
    }
    _scaleEffect.Kill(false);
    _scaleEffect = eng::Tween::Sequence();
    _scaleEffect.Append(eng::Tween::Scale(*rootTransform, targetScale, durationChangeScale))
        .Join(eng::Tween::To(
            *this, [this] { return _left.Color; }, [this](eng::Vec4 color) { SetColor(color); }, _targetColor,
            durationChangeColor))
        .Append(eng::Tween::Scale(*rootTransform, initialScale, durationChangeScale));
}

void GodModeIndicator::SetTargetColor(const Colors& colors)
{
    _targetColor = colors.GodModeColor;
}

} // namespace sightrun
