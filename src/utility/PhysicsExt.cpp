/*
 * Forwards a line cast to the physics of the current world, looking up the world first and then
 * its physics, and reports zero hits when either is absent.
 */
#include "utility/PhysicsExt.h"

#include "engine/core/World.h"

namespace sightrun {

int PhysicsExt::LinecastNonAlloc(const eng::Vec3& start, const eng::Vec3& end, std::span<eng::RaycastHit> hits,
                                 std::uint32_t layerMask)
{
    eng::World* world = eng::World::Current();
    eng::PhysicsWorld* physics = world != nullptr ? eng::PhysicsWorld::Find(*world) : nullptr;
    if (physics == nullptr) {
        return 0;
    }
    return static_cast<int>(physics->Linecast(start, end, hits, layerMask));
}

} // namespace sightrun
