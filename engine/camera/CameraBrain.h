#pragma once
// Drives the `Camera` on its object from the highest-priority enabled `VirtualCamera`.
//
// While enabled it runs in every frame's late phase (after updates, routines and tweens, so the
// targets have moved): it updates every enabled virtual camera, picks the highest, and copies its
// pose and field of view onto the camera, blending over `DefaultBlend` seconds when the choice
// changes. Disabling the brain leaves the camera to other code; when it is enabled again, its
// first late phase cuts straight to the chosen virtual camera (no blend, no damping), and cuts
// once more at that frame's end, after the scenes it loads, so the first frame drawn is settled.

#include "engine/camera/CameraPose.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

namespace eng {

class Camera;

class CameraBrain : public Component {
public:
    /// Seconds of the eased blend when the chosen virtual camera changes; 0 cuts.
    float DefaultBlend = 0.0f;
    /// True: blends and damping run on real time, untouched by the time scale.
    bool IgnoreTimeScale = false;

    /// The virtual camera driving the camera, or null.
    VirtualCamera* ActiveVirtualCamera() const { return _active.Get(); }
    /// True while a blend between two virtual cameras is under way.
    bool IsBlending() const { return _blendDuration > 0.0f && _blendElapsed < _blendDuration; }

    /// Content fields: "DefaultBlend", "IgnoreTimeScale".
    static const AutoRegister Registration;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LateStep();
    /// Moves the camera to the chosen virtual camera's pose; `cut` snaps without blend or damping.
    void Drive(bool cut);
    void ApplyToCamera(Camera& camera, const CameraPose& pose);

    Ref<VirtualCamera> _active;
    CameraPose _blendFrom;
    float _blendElapsed = 0.0f;
    float _blendDuration = 0.0f;
    bool _cut = true;
    bool _settleAtEndOfFrame = false;
    bool _warnedNoCamera = false;
};

} // namespace eng
