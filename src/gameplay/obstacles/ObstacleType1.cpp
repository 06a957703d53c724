#include "gameplay/obstacles/ObstacleType1.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"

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

void ObstacleType1::OnDestroy()
{
    _tweener.Kill(false);
}

} // namespace sightrun
