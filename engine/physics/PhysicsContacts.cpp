// Which collider pairs began touching in a step, and the reports to both sides.

#include "engine/physics/detail/PhysicsState.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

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
    std::sort(NextTouching.begin(), NextTouching.end());
    NextTouching.erase(std::unique(NextTouching.begin(), NextTouching.end()), NextTouching.end());
    Touching.swap(NextTouching);
    std::sort(Beginning.begin(), Beginning.end(),
              [](const BeginningContact& a, const BeginningContact& b) { return a.Key < b.Key; });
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
