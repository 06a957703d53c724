/*
 * Ties an object to its obstacle through one registered reference, which the getter resolves on
 * each call and the setter replaces, null included.
 */
#include "gameplay/obstacles/ObstacleRef.h"

#include "engine/data/TypeRegistry.h"
#include "gameplay/obstacles/ObstacleGeneric.h"

namespace sightrun {

const eng::AutoRegister ObstacleRef::Registration([] {
    eng::Register<ObstacleRef>("ObstacleRef").Field("obstacle", &ObstacleRef::_obstacle);
});

ObstacleGeneric* ObstacleRef::Obstacle() const
{
    return _obstacle.Get();
}

void ObstacleRef::SetObstacle(ObstacleGeneric* obstacle)
{
    _obstacle = obstacle;
}

} // namespace sightrun
