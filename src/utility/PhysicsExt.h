#pragma once
// Ray casts for game code, on the physics of the current world.

#include "engine/physics/PhysicsWorld.h"

#include <cstdint>
#include <span>

namespace sightrun {

class PhysicsExt {
public:
    /// Casts a ray from `start` towards `end`, as long as their distance, against the layers in
    /// `layerMask`; fills `hits` nearest first and returns how many it wrote (0 without physics).
    static int LinecastNonAlloc(const eng::Vec3& start, const eng::Vec3& end, std::span<eng::RaycastHit> hits,
                                std::uint32_t layerMask);
};

} // namespace sightrun
