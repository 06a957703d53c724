#include "gameplay/obstacles/ObstacleRef.h"

#include "gameplay/obstacles/ObstacleGeneric.h"

namespace sightrun {

const eng::AutoRegister ObstacleRef::Registration([] {
    eng::Register<ObstacleRef>("ObstacleRef").Field("obstacle", &ObstacleRef::obstacle);
});

ObstacleGeneric* ObstacleRef::Obstacle() const
{
    return obstacle.Get();
}

} // namespace sightrun
