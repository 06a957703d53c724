#include "gameplay/obstacles/ObstacleType3.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace sightrun {

const eng::AutoRegister ObstacleType3::Registration([] {
    eng::Register<ObstacleType3>("ObstacleType3")
        .Base<ObstacleGeneric>()
        .Field("obstacleTransform", &ObstacleType3::obstacleTransform)
        .Field("rotationDuration", &ObstacleType3::rotationDuration)
        .Field("waitTime", &ObstacleType3::waitTime)
        .Field("rotateAngle", &ObstacleType3::rotateAngle);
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
    eng::Transform* part = obstacleTransform.Get();
    if (part == nullptr) {
        return;
    }
    _sequence = eng::Tween::Sequence();
    _sequence.AppendInterval(waitTime)
        .Append(eng::Tween::LocalRotate(*part, rotateAngle, rotationDuration))
        .AppendInterval(waitTime)
        .Append(eng::Tween::LocalRotate(*part, rotateAngle * 2.0f, rotationDuration))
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
