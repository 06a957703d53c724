#pragma once
// Finish camera that glides to the fixed pose stored in the level configuration. Sits on the game
// camera next to its `eng::Camera` and `eng::CameraBrain`: at the runner's `Finish` it takes the
// camera from the rig and tweens it to the level's `FinishCameraParameters`; at `Start` it hands
// the camera back to the rig. A glide still running at `Start` runs out under the rig, which
// overwrites the camera every late phase.

#include "core/RunnerState.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/LevelConfig.h"

#include <string>

namespace eng {
class AutoRegister;
class Camera;
class CameraBrain;
} // namespace eng

namespace sightrun {

class CameraBehaviourOnFinish : public eng::Component {
public:
    /// Seconds of the glide; read once, when the component is created.
    float Smoothing = 2.0f;

    /// Level designers' tool: writes the camera's world position, world Euler angles and local
    /// scale into the current level configuration's `FinishCameraParameters` (in memory only).
    /// False, with a warning, when there is no current configuration.
    bool SaveCameraTransform();
    /// The camera's current pose as the JSON value of a level's "finishCameraParameters"
    /// ({"position", "rotation", "scale"}, numbers rounded to 4 decimals), for the content files.
    std::string CameraTransformJson() const;

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void OnStateChanged(RunnerState state);
    void OnFinish();
    void SetToPos();
    FinishCameraParameters CurrentPose() const;

    bool _generateNewId = false; ///< an authoring switch; no role at run time
    eng::Ref<eng::CameraBrain> _cameraBrain;
    eng::Ref<eng::Camera> _camera;
    float _smoothing = 0.0f; // `Smoothing` as it was at creation
    eng::Vec3 _position{0.0f};
    eng::Vec3 _rotation{0.0f};
    eng::Vec3 _scale{1.0f};

    eng::TweenHandle _moveTween;
    eng::TweenHandle _rotateTween;
};

} // namespace sightrun
