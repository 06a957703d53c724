#pragma once
// Scales a transform between two local scales at a constant speed, once or back and forth, and
// announces each arrival. The object stops where the step that came within `SqrTolerance` of the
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
    /// Heads for `ScaleA` from the current scale; a missing object is logged and nothing moves.
    void DoScaleA();
    /// Heads for `ScaleB` from the current scale.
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

    eng::Vec3 ScaleA{1.0f};
    eng::Vec3 ScaleB{1.0f};
    /// The object scaled (content).
    eng::Ref<eng::Transform> ObjToScale;
    /// Seconds of pause at each end while looping.
    float DelayBetweenLoops = 0.0f;
    /// Scale units per second.
    float ScaleSpeed = 2.0f;
    /// Arrival when the squared distance to the destination scale is at most this.
    float SqrTolerance = 0.1f;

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

    TweenType _tweenType = TweenType::MoveTowards;
    /// Go back and forth between the two scales.
    bool _loop = false;
    /// Authoring value; arrival is decided by `SqrTolerance`.
    float _tolerance = 0.1f;

    int _loopCount = -1;
    eng::Vec3 _destScale{1.0f};
    bool _aScale = false;
    bool _bScale = false;
    float _delayTimer = 0.0f;
};

} // namespace sightrun
