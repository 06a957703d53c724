/*
 * Spins one part with an endless relative tween and works out the ground it sweeps. `Play` and
 * `Stop` share a single tween handle: the first `Play` with a part set builds the tween, later
 * ones resume it, and destruction kills it. `SweptReach` does not touch the tween; it samples the
 * turn from the part's present pose.
 */
#include "gameplay/obstacles/ObstacleType1.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"

#include <cmath>
#include <vector>

namespace sightrun {

const eng::AutoRegister ObstacleType1::Registration([] {
    eng::Register<ObstacleType1>("ObstacleType1")
        .Base<ObstacleGeneric>()
        .Field("obstacleTransform", &ObstacleType1::ObstacleTransform)
        .Field("rotationDuration", &ObstacleType1::RotationDuration, {0.05, 300})
        .Field("rotateAngle", &ObstacleType1::RotateAngle);
});

void ObstacleType1::Play()
{
    // A paused tween still counts as active, so the spin goes on from its angle. The angle and
    // duration fields are read when the tween is built, so changing them does not alter a running
    // spin.
    if (_tweener.IsActive()) {
        _tweener.Play();
        return;
    }
    eng::Transform* part = ObstacleTransform.Get();
    if (part == nullptr) {
        return;
    }
    _tweener = eng::Tween::LocalRotateBy(*part, RotateAngle, RotationDuration);
    _tweener.SetEase(eng::Ease::Linear).SetLoops(-1, eng::LoopType::Restart);
}

void ObstacleType1::Stop()
{
    _tweener.Pause();
}

Reach ObstacleType1::SweptReach() const
{
    const eng::Transform* part = ObstacleTransform.Get();
    Reach reach;
    AddStillReach(reach, {part});
    if (part == nullptr) {
        return reach;
    }
    // Fine enough that the corners of a ten-unit arm land within a few hundredths of its circle.
    constexpr int Steps = 72;
    std::vector<eng::Vec3> corners;
    for (int i = 0; i <= Steps; ++i) {
        // Fraction of the turn, both ends included: with `RotateAngle.y` at 360, step 18 gives
        // 0.25 and so 90 degrees.
        const float turned = static_cast<float>(i) / static_cast<float>(Steps);
        AddColliderCorners(GetTransform(), *part, part->LocalPosition(),
                           part->LocalRotation() * eng::QuatFromEuler(RotateAngle * turned), corners);
    }
    if (corners.empty()) {
        return reach;
    }
    const eng::Mat4 partToRoot = GetTransform().WorldToLocalMatrix() * part->LocalToWorldMatrix();
    // A `w` of 0 leaves the translation out, so this is a pure direction: the part's up axis in
    // the obstacle's space.
    const eng::Vec3 axis = glm::normalize(eng::Vec3(partToRoot * eng::Vec4(eng::axis::Up, 0.0f)));
    const bool wholeTurn = RotateAngle.x == 0.0f && RotateAngle.z == 0.0f && std::abs(RotateAngle.y) >= 360.0f;
    // A disc fits just a full circle seen from straight above. 0.999 allows about 2.6 degrees of
    // tilt, and the absolute value accepts an axis pointing down; anything else gets the box.
    if (wholeTurn && std::abs(axis.y) > 0.999f) {
        const eng::Vec3 pivot(partToRoot[3]);
        reach.push_back(ReachShape::DiscAround({pivot.x, pivot.z}, corners));
    } else {
        reach.push_back(ReachShape::BoxAround(corners));
    }
    return reach;
}

void ObstacleType1::OnDestroy()
{
    _tweener.Kill(false);
}

} // namespace sightrun
