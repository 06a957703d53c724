#pragma once
// Marker on each collider object of an obstacle, so that whoever touches the collider can tell
// which obstacle it belongs to.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/TypeRegistry.h"

namespace sightrun {

class ObstacleGeneric;

class ObstacleRef : public eng::Component {
public:
    /// The owning obstacle (editor field "obstacle").
    eng::Ref<ObstacleGeneric> obstacle;

    /// The obstacle that owns this collider; null when unset or gone.
    ObstacleGeneric* Obstacle() const;

    /// Content fields: "obstacle".
    static const eng::AutoRegister Registration;
};

} // namespace sightrun
