#pragma once
// Marker on each collider object of an obstacle, so that whoever touches the collider can tell
// which obstacle it belongs to.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AutoRegister;
}

namespace sightrun {

class ObstacleGeneric;

class ObstacleRef : public eng::Component {
public:
    /// The obstacle that owns this collider (content key "obstacle"); null when unset or gone.
    ObstacleGeneric* Obstacle() const;
    void SetObstacle(ObstacleGeneric* obstacle);

    static const eng::AutoRegister Registration;

private:
    eng::Ref<ObstacleGeneric> _obstacle;
};

} // namespace sightrun
