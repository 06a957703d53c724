#include "gameplay/obstacles/ObstacleType3.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"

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

void ObstacleType3::OnDestroy()
{
    _sequence.Kill(false);
}

} // namespace sightrun
