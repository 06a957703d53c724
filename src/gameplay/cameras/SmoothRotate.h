#pragma once
// Finish camera that turns to look at the suitcase and sets the field of view for the landmark.
// Sits on the game camera next to its `eng::Camera` and `eng::CameraBrain`: at the runner's
// `Finish` it takes the camera from the rig, tweens the field of view over one second and, every
// late phase, turns a share of the way towards the suitcase (tilted by `Offset`); at `Start` it
// hands the camera back to the rig and stops turning. A field-of-view tween still running at
// `Start` runs out under the rig, which overwrites the field of view every late phase.

#include "core/IUpdatable.h"
#include "core/RunnerState.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class AutoRegister;
class Camera;
class CameraBrain;
} // namespace eng

namespace sightrun {

class SmoothRotate : public eng::Component, public ILateUpdatable {
public:
    /// Turning rate per second: each frame turns `Smoothing` × delta of the remaining way (at
    /// most all of it); read once, when the component is created.
    float Smoothing = 2.0f;
    /// Finish field of view in degrees, before it is scaled by the landmark's average scale.
    float TargetFOV = 50.0f;
    /// Degrees added to the look-at Euler angles (15 about x tilts the view down).
    eng::Vec3 Offset{15.0f, 0.0f, 0.0f};

    /// Finish field of view of a level without a landmark.
    static constexpr float NoLandmarkFOV = 55.0f;
    /// The projection needs a field of view strictly between 0 and 180 degrees.
    static constexpr float MinFOV = 1.0f;
    static constexpr float MaxFOV = 179.0f;

    /// One turning step towards the suitcase while turning is on.
    void OnSystemLateUpdate(float deltaTime) override;

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStateChanged(RunnerState state);
    void OnFinish();
    /// `TargetFOV` × the landmark's average scale, or `NoLandmarkFOV` without a landmark; kept
    /// within [MinFOV, MaxFOV].
    float FinishFieldOfView() const;

    eng::Ref<eng::CameraBrain> _cameraBrain;
    eng::Ref<eng::Camera> _camera;
    float _smoothing = 0.0f; // `Smoothing` as it was at creation
    bool _enableLookAt = false;

    eng::TweenHandle _fovTween;
};

} // namespace sightrun
