/*
 * Turns one part to two fixed angles in an endless loop with pauses between. `Play` passes to
 * `StartSequence`, which resumes the paused sequence or builds it when there is none; `Stop`
 * pauses it and destruction kills it. `SweptReach` samples the same angles on its own, without the
 * sequence.
 */
#include "gameplay/obstacles/ObstacleType3.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace sightrun {

const eng::AutoRegister ObstacleType3::Registration([] {
    eng::Register<ObstacleType3>("ObstacleType3")
        .Base<ObstacleGeneric>()
        .Field("obstacleTransform", &ObstacleType3::ObstacleTransform)
        .Field("rotationDuration", &ObstacleType3::RotationDuration, {0.05, 300})
        .Field("waitTime", &ObstacleType3::WaitTime)
        .Field("rotateAngle", &ObstacleType3::RotateAngle);
});

void ObstacleType3::Play()
{
    StartSequence();
}

void ObstacleType3::StartSequence()
{
    if (_sequence.IsActive()) {
        _sequence.Play();
        return;
    }
    eng::Transform* part = ObstacleTransform.Get();
    if (part == nullptr) {
        return;
    }
    _sequence = eng::Tween::Sequence();
    // The targets are absolute local angles, not additions to the present one. With 180 degrees
    // the stops are 180 and 360; 360 is the same pose as 0, so a part that began at 0 restarts
    // without a jump. With the default times one loop lasts 4 seconds.
    _sequence.AppendInterval(WaitTime)
        .Append(eng::Tween::LocalRotate(*part, RotateAngle, RotationDuration))
        .AppendInterval(WaitTime)
        .Append(eng::Tween::LocalRotate(*part, RotateAngle * 2.0f, RotationDuration))
        .SetLoops(-1, eng::LoopType::Restart)
        .SetLink(Owner());
}

void ObstacleType3::Stop()
{
    _sequence.Pause();
}

Reach ObstacleType3::SweptReach() const
{
    const eng::Transform* part = ObstacleTransform.Get();
    Reach reach;
    AddStillReach(reach, {part});
    if (part == nullptr) {
        return reach;
    }
    constexpr int Steps = 48;
    std::vector<eng::Vec3> corners;
    // The samples below start from zero rotation, while the first turn starts from the part's own;
    // its present pose is therefore added separately.
    AddColliderCorners(GetTransform(), *part, part->LocalPosition(), part->LocalRotation(), corners);
    for (int i = 0; i <= Steps; ++i) {
        // Runs from 0 to 2 times `RotateAngle`: step 24 is the first stop, step 48 the second.
        const float turned = 2.0f * static_cast<float>(i) / static_cast<float>(Steps);
        AddColliderCorners(GetTransform(), *part, part->LocalPosition(), eng::QuatFromEuler(RotateAngle * turned),
                           corners);
    }
    if (!corners.empty()) {
        reach.push_back(ReachShape::BoxAround(corners));
    }
    return reach;
}

void ObstacleType3::OnDestroy()
{
    _sequence.Kill(false);
}

} // namespace sightrun
