#pragma once
// The god-mode meter: a circle of two half-circle images whose fill amounts grow together while
// the run charges god mode, fading in past the show distance; when god mode starts it pulses,
// turns to the character's god-mode colour and drains over the god-mode time, then fades out.
//
// Each half is a ring image filled radially from the top, the right one clockwise and the left
// one counter-clockwise, so a half's full fill is half a turn of its image and the two halves
// meet at the bottom when the meter is full. The meter keeps each half's fill and colour and the
// group opacity as its own state and shows them on the images and on the opacity group of
// `Root`; a meter without them still keeps its state.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class AutoRegister;
class CanvasGroup;
class Image;
class Transform;
} // namespace eng

namespace sightrun {

struct Colors;

/// What one half-circle image shows.
struct HalfCircleLook {
    /// 0 to 1 of the half.
    float FillAmount = 0.0f;
    eng::Color Color{1.0f};
};

class GodModeIndicator final : public eng::Component {
public:
    /// The meter's root; on while shown.
    eng::Ref<eng::SceneObject> Root;
    /// The left and right half-circle images.
    eng::Ref<eng::Image> LeftHalfCircle;
    eng::Ref<eng::Image> RightHalfCircle;
    /// Group opacity when shown.
    float VisibleFade = 0.75f;
    /// Group opacity when hidden.
    float InvisibleFade = 0.0f;
    /// Seconds of each fade.
    float FadeDuration = 0.2f;
    /// Colour of both halves while charging.
    eng::Color InitialColor{1.0f};
    /// Resting scale of `Root`.
    eng::Vec3 InitialScale{1.0f};
    /// Seconds of the change to the god-mode colour.
    float DurationChangeColor = 0.1f;
    /// Scale of `Root` at the peak of the pulse.
    eng::Vec3 TargetScale{1.0f};
    /// Seconds of each half of the pulse.
    float DurationChangeScale = 0.1f;

    /// Both fill amounts 0, both halves `InitialColor`, `Root` at `InitialScale`.
    void ResetValue();
    /// Both fill amounts to `value`.
    void SetValue(float value);
    /// Fades in, switching `Root` on as the fade starts; nothing while already shown.
    void Show();
    /// Fades out, switching `Root` off when the fade ends; nothing while already hidden.
    void Hide();
    /// Pulses `Root` and tints both halves to the god-mode colour.
    void EnableScaleEffect();
    /// Takes the god-mode colour of the current character (called by the character's look).
    void SetTargetColor(const Colors& colors);

    const HalfCircleLook& LeftLook() const { return _left; }
    const HalfCircleLook& RightLook() const { return _right; }
    /// The group opacity now.
    float Opacity() const { return _opacity; }
    /// True while shown or fading in.
    bool IsActive() const { return _active; }

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetColor(const eng::Color& color);
    void SetOpacity(float opacity);
    void Fade(float to);

    HalfCircleLook _left;
    HalfCircleLook _right;
    // The opacity group of `Root`; the meter rests hidden until its first show.
    float _opacity = 0.0f;
    eng::Ref<eng::CanvasGroup> _group;
    eng::Ref<eng::Transform> _rootTR;
    eng::Color _targetColor{1.0f};
    bool _active = false;

    eng::TweenHandle _fade;
    eng::SequenceHandle _scaleEffect;
};

} // namespace sightrun
