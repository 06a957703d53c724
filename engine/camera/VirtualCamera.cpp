/*
 * Keeps the list of enabled virtual cameras and works out the pose of each one that is updated.
 * Enabling appends to the list and disabling removes, so its order is the order of enabling, which
 * `Highest` relies on for ties. `UpdateState` moves the object, then turns it as seen from the new
 * position, then records both in `_state` with a field of view that an enabled `FollowZoom` on the
 * same object may replace.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/FollowZoom.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace eng {
namespace {

// Only enabled components are listed; each removes itself when disabled, which the world does for
// every component before it is freed.
std::vector<VirtualCamera*>& EnabledCameras()
{
    static std::vector<VirtualCamera*> registry;
    return registry;
}

} // namespace

const AutoRegister VirtualCamera::Registration([] {
    Register<VirtualCamera>("VirtualCamera")
        .Field("Priority", &VirtualCamera::Priority)
        .Field("FieldOfView", &VirtualCamera::FieldOfView)
        .Field("Follow", &VirtualCamera::Follow)
        .Field("FollowOffset", &VirtualCamera::FollowOffset)
        .Field("OffsetInTargetSpace", &VirtualCamera::OffsetInTargetSpace)
        .Field("FollowDamping", &VirtualCamera::FollowDamping)
        .Field("LookAt", &VirtualCamera::LookAt)
        .Field("LookAtDamping", &VirtualCamera::LookAtDamping);
});

const std::vector<VirtualCamera*>& VirtualCamera::Enabled()
{
    return EnabledCameras();
}

VirtualCamera* VirtualCamera::Highest()
{
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : EnabledCameras()) {
        // `>=` lets a later entry displace an equal one: with priorities 10, 20, 20 the third is
        // returned.
        if (best == nullptr || candidate->Priority >= best->Priority) {
            best = candidate;
        }
    }
    return best;
}

void VirtualCamera::ResetStatics()
{
    EnabledCameras().clear();
}

void VirtualCamera::OnEnable()
{
    EnabledCameras().push_back(this);
    _snap = true;
}

void VirtualCamera::OnDisable()
{
    auto& registry = EnabledCameras();
    registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
}

Transform* VirtualCamera::ZoomTarget() const
{
    if (Transform* target = LookAt.Get()) {
        return target;
    }
    return Follow.Get();
}

void VirtualCamera::UpdateState(float deltaTime)
{
    const std::uint64_t frame = Time::FrameCount();
    // The frame number alone is not enough: `_lastUpdateFrame` starts at 0 and would match a frame
    // numbered 0. `Snap` also clears `_updatedOnce` to get past this check.
    if (_updatedOnce && frame == _lastUpdateFrame) {
        return;
    }
    _updatedOnce = true;
    _lastUpdateFrame = frame;
    // The request is used up here, so one update goes undamped; the local copy applies it alike to
    // position, rotation and zoom.
    const bool snap = _snap;
    _snap = false;

    Transform& transform = GetTransform();
    if (const Transform* target = Follow.Get()) {
        const Vec3 offset = OffsetInTargetSpace ? target->Rotation() * FollowOffset : FollowOffset;
        const Vec3 desired = target->Position() + offset;
        // With a damping of 1 s and a step of 0.5 s the fraction is 0.9, so a gap of 10 units
        // shrinks to 1.
        const float fraction = snap ? 1.0f : DampingFraction(FollowDamping, deltaTime);
        transform.SetPosition(glm::mix(transform.Position(), desired, fraction));
    }
    if (const Transform* target = LookAt.Get()) {
        const Vec3 toTarget = target->Position() - transform.Position();
        // A target at the camera's own position gives no direction to turn to, so the rotation is
        // kept.
        if (glm::length(toTarget) > 1e-5f) {
            const Quat desired = LookRotation(toTarget, axis::Up);
            const float fraction = snap ? 1.0f : DampingFraction(LookAtDamping, deltaTime);
            transform.SetRotation(glm::slerp(transform.Rotation(), desired, fraction));
        }
    }

    _state.Position = transform.Position();
    _state.Rotation = transform.Rotation();
    _state.FieldOfView = FieldOfView;
    if (FollowZoom* zoom = GetComponent<FollowZoom>(); zoom != nullptr && zoom->IsActiveAndEnabled()) {
        _state.FieldOfView = zoom->Apply(FieldOfView, _state.Position, ZoomTarget(), deltaTime, snap);
    }
}

} // namespace eng
