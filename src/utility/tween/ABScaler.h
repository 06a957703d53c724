#pragma once
// Scales a transform between two local scales at a constant speed, once or back and forth, and
// announces each arrival. The object stops where the step that came within `_sqrTolerance` of the
// end put it (with the default 0.1, up to about 0.316 short); it is not snapped onto the end.

#include "core/Signal.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "utility/tween/TweenType.h"
#include "utility/tween/Tweener.h"

namespace eng {
class AutoRegister;
class Transform;
} // namespace eng

namespace sightrun {

class ABScaler : public Tweener {
public:
    /// Heads for `_scaleA` from the current scale; a missing object is logged and nothing moves.
    void DoScaleA();
    /// Heads for `_scaleB` from the current scale.
    void DoScaleB();
    /// Sets that end's scale at once; no signal.
    void SnapToA();
    void SnapToB();
    void Stop() override;

    bool Looping() const { return _loop; }
    /// Setting true also makes the loop endless again (`LoopCount` −1).
    void SetLooping(bool looping);
    /// End-to-end passes left while looping; −1 means without end.
    int LoopCount() const { return _loopCount; }
    void SetLoopCount(int count) { _loopCount = count; }

    eng::Vec3 _scaleA{1.0f};
    eng::Vec3 _scaleB{1.0f};
    TweenType _tweenType = TweenType::MoveTowards;
    /// The object scaled (content).
    eng::Ref<eng::Transform> _objToScale;
    /// Go back and forth between the two scales.
    bool _loop = false;
    /// Seconds of pause at each end while looping.
    float _delayBetweenLoops = 0.0f;
    /// Scale units per second.
    float _scaleSpeed = 2.0f;
    /// Authoring value; arrival is decided by `_sqrTolerance`.
    float _tolerance = 0.1f;
    /// Arrival when the squared distance to the destination scale is at most this.
    float _sqrTolerance = 0.1f;

    /// Fired on arrival at that end.
    Signal<> OnScaleADone{"OnScaleADone"};
    Signal<> OnScaleBDone{"OnScaleBDone"};

    static const eng::AutoRegister Registration;

protected:
    void OnDisable() override;
    void OnSystemUpdate(float deltaTime) override;

private:
    void ScaleTo(bool toA);
    void Arrive();

    int _loopCount = -1;
    eng::Vec3 _destScale{1.0f};
    bool _aScale = false;
    bool _bScale = false;
    float _delayTimer = 0.0f;
};

} // namespace sightrun
