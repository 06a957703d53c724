#pragma once
// Settings shared by every physics world: gravity, and the one reset of the physics statics.
// Which layers collide is kept by `eng::Layers` (engine/core/Layers.h).

#include "engine/math/Math.h"

namespace eng {

class Physics {
public:
    /// The acceleration every rigid body that uses gravity gets; (0, -9.81, 0) at start-up.
    static Vec3 Gravity();
    /// Takes effect from the next physics step, for sleeping bodies too.
    static void SetGravity(const Vec3& gravity);

    /// Clears every physics static: gravity back to the start-up value, every physics world
    /// freed, and the layer names and collision switches of `eng::Layers` reset. Tests call it
    /// before each case (and after the world is freed).
    static void Reset();
};

} // namespace eng
