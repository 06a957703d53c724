#pragma once
// One shot a camera brain can use: it follows a target at an offset, turns to look at another,
// and asks for a field of view. The virtual camera moves its own object; a `CameraBrain` copies
// the pose of the highest-priority enabled one onto the real camera.
//
// A `FollowZoom` on the same object replaces the field of view with one that frames its target.
// Virtual cameras are updated by brains (once per frame at most, however many brains there are),
// so without an enabled brain they stand still.

#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

#include <cstdint>
#include <vector>

namespace eng {

class VirtualCamera : public Component {
public:
    /// Among enabled virtual cameras the highest priority is used; ties go to the one enabled last.
    int Priority = 10;
    /// Vertical field of view in degrees asked of the camera.
    float FieldOfView = 60.0f;

    /// Transform to follow, or null: then the virtual camera stays where its object is put.
    Ref<Transform> Follow;
    /// Where to stand relative to the follow target.
    Vec3 FollowOffset{0.0f, 5.0f, -10.0f};
    /// True: the offset turns with the target (its local space); false: a world-space offset.
    bool OffsetInTargetSpace = false;
    /// Seconds to close 99% of a gap to the follow position; 0 keeps the camera locked on it.
    float FollowDamping = 0.0f;

    /// Transform to look at, or null: then the object's own rotation is kept.
    Ref<Transform> LookAt;
    /// Seconds to close 99% of a turn towards the look-at target; 0 turns at once.
    float LookAtDamping = 0.0f;

    /// The pose worked out by the last update (the object's pose and the field of view).
    const CameraPose& State() const { return _state; }
    /// Moves the virtual camera for this frame; further calls in the same frame do nothing.
    void UpdateState(float deltaTime);
    /// Makes the next update jump straight to its targets, skipping damping (after a teleport);
    /// that update runs even in a frame already updated, so a snap is never left for the next one.
    void Snap()
    {
        _snap = true;
        _updatedOnce = false;
    }
    /// The point the follow-zoom frames: the look-at target, else the follow target, else null.
    Transform* ZoomTarget() const;

    /// Enabled virtual cameras, in the order they were enabled.
    static const std::vector<VirtualCamera*>& Enabled();
    /// The enabled one of highest priority (ties: enabled last), or null.
    static VirtualCamera* Highest();
    /// Forgets every registered virtual camera; for tests, between worlds.
    static void ResetStatics();

    /// Content fields: the public members above, under their own names.
    static const AutoRegister Registration;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    CameraPose _state;
    bool _snap = true;
    bool _updatedOnce = false;
    std::uint64_t _lastUpdateFrame = 0;
};

} // namespace eng
