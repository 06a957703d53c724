// Which collider pairs began touching in a step, and the reports to both sides.

#include "engine/physics/detail/PhysicsState.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <vector>

namespace eng::detail {
namespace {

std::uint64_t PairKey(std::uint32_t low, std::uint32_t high)
{
    return (static_cast<std::uint64_t>(low) << 32) | high;
}

Collider* ColliderAt(const PhysicsEntry& entry, int childIndex)
{
    if (!entry.Compound) {
        return entry.Colliders.empty() ? nullptr : entry.Colliders.front();
    }
    if (childIndex < 0 || childIndex >= static_cast<int>(entry.Colliders.size())) {
        return nullptr;
    }
    return entry.Colliders[static_cast<std::size_t>(childIndex)];
}

Vec3 VelocityAt(const btRigidBody& object, const btVector3& point)
{
    return FromBt(object.getVelocityInLocalPoint(point - object.getCenterOfMassPosition()));
}

/// Gathers every collider a swept convex shape crosses on its way (not only the nearest), for
/// the layers and broadphase groups that would meet it in a step.
class SweepGatherer final : public btCollisionWorld::ConvexResultCallback {
public:
    struct Found {
        const btCollisionObject* Object;
        int ChildIndex;
        btVector3 Point;
        btVector3 Normal;
    };

    SweepGatherer(const PhysicsWorldState& state, const btCollisionObject& self, std::vector<Found>& hits)
        : Hits(hits), _state(state), _self(self)
    {
        Hits.clear();
        m_collisionFilterGroup = self.getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = self.getBroadphaseHandle()->m_collisionFilterMask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != &_self && other->getUserPointer() != nullptr && ConvexResultCallback::needsCollision(proxy) &&
               _state.LayersCollide(_self.getUserIndex(), other->getUserIndex());
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        const btCollisionObject& other = *result.m_hitCollisionObject;
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : other.getWorldTransform().getBasis() * result.m_hitNormalLocal;
        Hits.push_back({&other, child, result.m_hitPointLocal, normal});
        // Keep the whole way: every crossing counts, not only the nearest.
        return m_closestHitFraction;
    }

    std::vector<Found>& Hits;

private:
    const PhysicsWorldState& _state;
    const btCollisionObject& _self;
};

} // namespace

void PhysicsWorldState::ScanContacts()
{
    // A pair starts touching when a point reaches zero distance, and keeps touching while Bullet
    // keeps any point for it: the gap between the two stops resting bodies from re-entering.
    NextTouching.clear();
    Beginning.clear();
    const int manifolds = Dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *Dispatcher->getManifoldByIndexInternal(m);
        const int points = manifold.getNumContacts();
        if (points == 0) {
            continue;
        }
        const auto* entry0 = static_cast<const PhysicsEntry*>(manifold.getBody0()->getUserPointer());
        const auto* entry1 = static_cast<const PhysicsEntry*>(manifold.getBody1()->getUserPointer());
        if (entry0 == nullptr || entry1 == nullptr || (entry0->Body == nullptr && entry1->Body == nullptr)) {
            continue;
        }
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            Collider* collider0 = ColliderAt(*entry0, point.m_index0);
            Collider* collider1 = ColliderAt(*entry1, point.m_index1);
            if (collider0 == nullptr || collider1 == nullptr) {
                continue;
            }
            const bool swapped = collider0->_physicsId > collider1->_physicsId;
            const std::uint64_t key = swapped ? PairKey(collider1->_physicsId, collider0->_physicsId)
                                              : PairKey(collider0->_physicsId, collider1->_physicsId);
            const bool wasTouching = std::binary_search(Touching.begin(), Touching.end(), key);
            if (!wasTouching && point.getDistance() > 0.0f) {
                continue;
            }
            NextTouching.push_back(key);
            if (wasTouching) {
                continue;
            }
            auto found = std::find_if(Beginning.begin(), Beginning.end(),
                                      [key](const BeginningContact& c) { return c.Key == key; });
            if (found != Beginning.end() && found->Distance <= point.getDistance()) {
                continue; // keep the deepest point of the pair
            }
            BeginningContact& contact = found != Beginning.end() ? *found : Beginning.emplace_back();
            const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
            const auto& object0 = *static_cast<const btRigidBody*>(manifold.getBody0());
            const auto& object1 = *static_cast<const btRigidBody*>(manifold.getBody1());
            contact.Key = key;
            contact.Distance = point.getDistance();
            contact.Point = FromBt(middle);
            // Bullet's normal points from body 1 towards body 0.
            const Vec3 normal = FromBt(point.m_normalWorldOnB);
            contact.ColliderA = swapped ? collider1 : collider0;
            contact.ColliderB = swapped ? collider0 : collider1;
            contact.BodyA = swapped ? entry1->Body : entry0->Body;
            contact.BodyB = swapped ? entry0->Body : entry1->Body;
            contact.NormalOnB = swapped ? -normal : normal;
            contact.VelocityA = VelocityAt(swapped ? object1 : object0, middle);
            contact.VelocityB = VelocityAt(swapped ? object0 : object1, middle);
        }
    }
    for (const auto& entry : Entries) {
        if (entry->Swept) {
            SweepContacts(*entry);
        }
    }
    std::sort(NextTouching.begin(), NextTouching.end());
    NextTouching.erase(std::unique(NextTouching.begin(), NextTouching.end()), NextTouching.end());
    Touching.swap(NextTouching);
    std::sort(Beginning.begin(), Beginning.end(),
              [](const BeginningContact& a, const BeginningContact& b) { return a.Key < b.Key; });
}

void PhysicsWorldState::SweepContacts(const PhysicsEntry& entry)
{
    if (entry.Object == nullptr || !entry.InWorld || entry.Shape == nullptr) {
        return;
    }
    const btTransform from = ToBt(entry.SweptFrom.Position, entry.SweptFrom.Rotation);
    const btTransform to = entry.Object->getWorldTransform();
    // One scratch list for every sweep: sweeping allocates nothing once it has grown.
    static std::vector<SweepGatherer::Found> scratch;
    for (std::size_t i = 0; i < entry.Colliders.size(); ++i) {
        const btCollisionShape* shape = entry.Compound ? entry.ChildShapes[i].get() : entry.Shape.get();
        if (shape == nullptr || !shape->isConvex()) {
            continue; // Bullet sweeps convex shapes only
        }
        btTransform local = btTransform::getIdentity();
        if (entry.Compound) {
            local = ToBt(entry.ChildPoses[i].Position, entry.ChildPoses[i].Rotation);
        }
        Collider* own = entry.Colliders[i];
        SweepGatherer gatherer(*this, *entry.Object, scratch);
        Simulation->convexSweepTest(static_cast<const btConvexShape*>(shape), from * local, to * local, gatherer);
        for (const SweepGatherer::Found& hit : gatherer.Hits) {
            const auto& otherEntry = *static_cast<const PhysicsEntry*>(hit.Object->getUserPointer());
            Collider* other = ColliderAt(otherEntry, hit.ChildIndex);
            if (other == nullptr || (entry.Body == nullptr && otherEntry.Body == nullptr)) {
                continue;
            }
            const bool swapped = own->_physicsId > other->_physicsId;
            const std::uint64_t key =
                swapped ? PairKey(other->_physicsId, own->_physicsId) : PairKey(own->_physicsId, other->_physicsId);
            if (std::binary_search(Touching.begin(), Touching.end(), key)) {
                continue;
            }
            // Counted as touching after this step, so a pair that ends up resting together does not
            // begin again at the next one.
            NextTouching.push_back(key);
            // Where the way first met the other collider says more than where the move ended, so
            // the sweep's point replaces one found at the end.
            auto found = std::find_if(Beginning.begin(), Beginning.end(),
                                      [key](const BeginningContact& c) { return c.Key == key; });
            BeginningContact& contact = found != Beginning.end() ? *found : Beginning.emplace_back();
            const auto& otherObject = *static_cast<const btRigidBody*>(hit.Object);
            contact.Key = key;
            contact.Distance = 0.0f;
            contact.Point = FromBt(hit.Point);
            // The sweep's normal points from the collider hit towards the swept one.
            btVector3 normal = hit.Normal;
            normal.safeNormalize();
            contact.ColliderA = swapped ? other : own;
            contact.ColliderB = swapped ? own : other;
            contact.BodyA = swapped ? otherEntry.Body : entry.Body;
            contact.BodyB = swapped ? entry.Body : otherEntry.Body;
            contact.NormalOnB = FromBt(swapped ? -normal : normal);
            const Vec3 ownVelocity = VelocityAt(*entry.Object, hit.Point);
            const Vec3 otherVelocity = VelocityAt(otherObject, hit.Point);
            contact.VelocityA = swapped ? otherVelocity : ownVelocity;
            contact.VelocityB = swapped ? ownVelocity : otherVelocity;
        }
    }
}

void PhysicsWorldState::DeliverContacts()
{
    // Handlers may take bodies out (which edits the entries), so reports run from a copy.
    Delivering.swap(Beginning);
    for (const BeginningContact& contact : Delivering) {
        Collider* a = contact.ColliderA.Get();
        Collider* b = contact.ColliderB.Get();
        if (a == nullptr || b == nullptr) {
            continue;
        }
        if (a->IsActiveAndEnabled()) {
            Collision collision;
            collision.ThisCollider = a;
            collision.OtherCollider = b;
            collision.OtherRigidbody = contact.BodyB.Get();
            collision.OtherObject = &b->Owner();
            collision.Point = contact.Point;
            collision.Normal = contact.NormalOnB;
            collision.RelativeVelocity = contact.VelocityA - contact.VelocityB;
            Rigidbody* body = contact.BodyA.Get();
            PhysicsWorld::Deliver(body != nullptr ? body->Owner() : a->Owner(), collision);
        }
        if (b->IsActiveAndEnabled()) {
            Collision collision;
            collision.ThisCollider = b;
            collision.OtherCollider = a;
            collision.OtherRigidbody = contact.BodyA.Get();
            collision.OtherObject = &a->Owner();
            collision.Point = contact.Point;
            collision.Normal = -contact.NormalOnB;
            collision.RelativeVelocity = contact.VelocityB - contact.VelocityA;
            Rigidbody* body = contact.BodyB.Get();
            PhysicsWorld::Deliver(body != nullptr ? body->Owner() : b->Owner(), collision);
        }
    }
    Delivering.clear();
}

} // namespace eng::detail
