#pragma once
// Finish camera that eases towards a point in front of the suitcase. Sits on the game camera next
// to its `eng::Camera` and `eng::CameraBrain`: at the runner's `Finish` it takes the camera from
// the rig and, every late phase, closes a share of the remaining distance along z only (height
// and sideways position stay those of the moment of the finish); at `Start` it hands the camera
// back to the rig and stops easing.

#include "core/IUpdatable.h"
#include "core/RunnerState.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {
class AutoRegister;
class Camera;
class CameraBrain;
} // namespace eng

namespace sightrun {

class SmoothMoving : public eng::Component, public ILateUpdatable {
public:
    /// Easing rate per second: each frame closes `Smoothing` × delta of the remaining distance
    /// (at most all of it); read once, when the component is created.
    float Smoothing = 3.0f;
    /// Only z is used: the distance kept in front of the suitcase along z.
    eng::Vec3 Offset{0.0f};

    /// One easing step towards the finish point while easing is on.
    void OnSystemLateUpdate(float deltaTime) override;

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStateChanged(RunnerState state);
    void OnFinish();

    eng::Ref<eng::CameraBrain> _cameraBrain;
    eng::Ref<eng::Camera> _camera;
    float _smoothing = 0.0f; // `Smoothing` as it was at creation
    bool _enableMoving = false;
    eng::Vec3 _finishPos{0.0f};
};

} // namespace sightrun
