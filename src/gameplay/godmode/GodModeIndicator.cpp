/*
 * Turns the manager's events into the look of the meter. Fill, colour and opacity go through
 * setters that first store the value in the component and then push it to whichever images or
 * group exist, and the fade and tint tweens read from that stored state. `_active` gates showing
 * and hiding, so an event repeated frame after frame starts one fade only.
 */
#include "gameplay/godmode/GodModeIndicator.h"

#include "characters/Colors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "gameplay/godmode/GodModeManager.h"

namespace sightrun {

const eng::AutoRegister GodModeIndicator::Registration([] {
    eng::Register<GodModeIndicator>("GodModeIndicator")
        .Field("root", &GodModeIndicator::Root)
        .Field("leftHalfCircle", &GodModeIndicator::LeftHalfCircle)
        .Field("rightHalfCircle", &GodModeIndicator::RightHalfCircle)
        .Field("visibleFade", &GodModeIndicator::VisibleFade)
        .Field("invisibleFade", &GodModeIndicator::InvisibleFade)
        .Field("fadeDurtaion", &GodModeIndicator::FadeDuration)
        .Field("initialColor", &GodModeIndicator::InitialColor)
        .Field("initialScale", &GodModeIndicator::InitialScale)
        .Field("durationChangeColor", &GodModeIndicator::DurationChangeColor)
        .Field("targetScale", &GodModeIndicator::TargetScale)
        .Field("durationChangeScale", &GodModeIndicator::DurationChangeScale);
});

void GodModeIndicator::Awake()
{
    if (Root) {
        _rootTR = &Root->GetTransform();
        _group = Root->GetComponent<eng::CanvasGroup>();
    }
    // Must follow the lookups above, since the setters write through the references found there.
    SetOpacity(InvisibleFade);
    ResetValue();
}

void GodModeIndicator::OnEnable()
{
    // The manager fires this in each charging frame past the show distance, so the reset runs each
    // time too; `SetValueToIndicator`, fired right after it, restores the fill.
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
    // Both tweens call back into this component, so they must not outlive it.
    _fade.Kill(false);
    _scaleEffect.Kill(false);
}

void GodModeIndicator::ResetValue()
{
    SetValue(0.0f);
    SetColor(InitialColor);
    if (_rootTR) {
        _rootTR->SetLocalScale(InitialScale);
    }
}

void GodModeIndicator::SetValue(float value)
{
    _left.FillAmount = value;
    _right.FillAmount = value;
    // A half's image is a whole ring: the half ends half a turn from the top.
    for (eng::Image* image : {LeftHalfCircle.Get(), RightHalfCircle.Get()}) {
        // A `value` of 0.5 fills each image to 0.25, a quarter turn a side, so together they cover
        // half the circle.
        if (image != nullptr) {
            image->SetFillAmount(0.5f * value);
        }
    }
}

void GodModeIndicator::SetColor(const eng::Color& color)
{
    _left.Color = color;
    _right.Color = color;
    for (eng::Image* image : {LeftHalfCircle.Get(), RightHalfCircle.Get()}) {
        if (image != nullptr) {
            image->SetColor(color);
        }
    }
}

void GodModeIndicator::SetOpacity(float opacity)
{
    _opacity = opacity;
    if (eng::CanvasGroup* group = _group.Get()) {
        group->Alpha = opacity;
    }
}

void GodModeIndicator::Show()
{
    if (_active) {
        return;
    }
    _active = true;
    Fade(VisibleFade);
    // Hooked onto the tween that `Fade` has just stored, so it has to come after that call.
    _fade.OnStart([this] {
        if (Root) {
            Root->SetActive(true);
        }
    });
}

void GodModeIndicator::Hide()
{
    // The flag starts false, so a hide before the first show returns here and leaves `Root` in the
    // state it already had.
    if (!_active) {
        return;
    }
    _active = false;
    Fade(InvisibleFade);
    _fade.OnComplete([this] {
        if (Root) {
            Root->SetActive(false);
        }
    });
}

void GodModeIndicator::Fade(float to)
{
    // One fade at a time: a fade-out left running would switch `Root` off under a later show.
    _fade.Kill(false);
    // Starts from the current `_opacity`, so a fade reversed halfway continues without a jump,
    // though it still takes the full `FadeDuration`.
    _fade = eng::Tween::To(
        *this, [this] { return _opacity; }, [this](float value) { SetOpacity(value); }, to, FadeDuration);
}

void GodModeIndicator::EnableScaleEffect()
{
    eng::Transform* rootTransform = _rootTR.Get();
    if (rootTransform == nullptr) {
        return;
    }
    // A pulse still running would compete with the new one for the scale and the colour.
    _scaleEffect.Kill(false);
    _scaleEffect = eng::Tween::Sequence();
    // The tint runs alongside the growth and the shrink follows. With the default 0.1 s values the
    // pulse takes 0.2 s; the colour is not turned back here but stays until the next `ResetValue`.
    _scaleEffect.Append(eng::Tween::Scale(*rootTransform, TargetScale, DurationChangeScale))
        .Join(eng::Tween::To(
            *this, [this] { return _left.Color; }, [this](eng::Vec4 color) { SetColor(color); }, _targetColor,
            DurationChangeColor))
        .Append(eng::Tween::Scale(*rootTransform, InitialScale, DurationChangeScale));
}

void GodModeIndicator::SetTargetColor(const Colors& colors)
{
    // Only stored here; it reaches the halves through the tint in `EnableScaleEffect`.
    _targetColor = colors.GodModeColor;
}

} // namespace sightrun
