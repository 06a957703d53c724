/*
 * Casts a straight line through the Bullet world and fills the caller's span with the hits,
 * nearest first. Bullet calls the gatherer for each object on the ray; it filters by layer, finds
 * the collider and stores the hit in a scratch list. That list is then sorted, cut to the size of
 * the span and converted. Because the list is static and shared by all worlds, casts must not run
 * at the same time on several threads.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/PhysicsState.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace eng {
namespace {

/// Gathers every hit of one ray with the collider it belongs to (compound children included).
class LinecastGatherer final : public btCollisionWorld::RayResultCallback {
public:
    struct Found {
        Collider* HitCollider;
        Vec3 Point;
        Vec3 Normal;
        float Fraction;
    };

    // The filter group stays at Bullet's default of 1, which is in the mask of bodies and of lone
    // colliders alike, so the ray reaches both.
    LinecastGatherer(const btVector3& from, const btVector3& to, std::uint32_t layerMask, std::vector<Found>& hits)
        : Hits(hits), _from(from), _to(to), _layerMask(layerMask)
    {
        Hits.clear();
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const btCollisionObject* object = result.m_collisionObject;
        const auto* entry = static_cast<const detail::PhysicsEntry*>(object->getUserPointer());
        const int layer = object->getUserIndex();
        // The range check comes before the shift, since shifting a 32-bit value by a negative
        // amount or by 32 and more is undefined.
        if (entry == nullptr || entry->Colliders.empty() || layer < 0 || layer >= 32 ||
            (_layerMask & (1u << layer)) == 0) {
            return m_closestHitFraction;
        }
        std::size_t child = 0;
        // For a compound, Bullet passes the child's index in the triangle index field.
        if (entry->Compound && result.m_localShapeInfo != nullptr && result.m_localShapeInfo->m_triangleIndex >= 0) {
            child = static_cast<std::size_t>(result.m_localShapeInfo->m_triangleIndex);
        }
        if (child >= entry->Colliders.size()) {
            child = 0;
        }
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        const btVector3 point = _from.lerp(_to, result.m_hitFraction);
        Hits.push_back({entry->Colliders[child], Vec3(point.x(), point.y(), point.z()),
                        Vec3(normal.x(), normal.y(), normal.z()), result.m_hitFraction});
        // Keep the whole ray: every crossing counts, not only the nearest.
        return m_closestHitFraction;
    }

    std::vector<Found>& Hits;

private:
    btVector3 _from;
    btVector3 _to;
    std::uint32_t _layerMask;
};

} // namespace

std::size_t PhysicsWorld::Linecast(const Vec3& from, const Vec3& to, std::span<RaycastHit> hits,
                                   std::uint32_t layerMask) const
{
    const float length = glm::length(to - from);
    // A line without length has no direction, and an empty span has no room, so neither is cast.
    if (hits.empty() || length <= 0.0f) {
        return 0;
    }
    const btVector3 start(from.x, from.y, from.z);
    const btVector3 end(to.x, to.y, to.z);
    // One scratch list for every cast: casting allocates nothing once it has grown.
    static std::vector<LinecastGatherer::Found> scratch;
    LinecastGatherer gatherer(start, end, layerMask, scratch);
    _state->Simulation->rayTest(start, end, gatherer);

    std::sort(gatherer.Hits.begin(), gatherer.Hits.end(),
              [](const auto& a, const auto& b) { return a.Fraction < b.Fraction; });
    const std::size_t count = std::min(hits.size(), gatherer.Hits.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto& found = gatherer.Hits[i];
        // The fraction runs from 0 to 1 along the line: 0.25 on a line of length 10 gives a
        // distance of 2.5.
        hits[i] = RaycastHit{found.HitCollider, found.Point, glm::normalize(found.Normal), found.Fraction * length};
    }
    return count;
}

} // namespace eng
