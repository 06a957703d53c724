// The registry of physics worlds (one per eng::World) and what components ask of them.

#include "engine/physics/PhysicsWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/detail/PhysicsState.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <vector>

namespace eng {

using detail::FromBt;
using detail::ToBt;

namespace {

// The list is built on first use. Holding each world through a unique_ptr keeps its address fixed
// when the vector grows, which the references returned by `Of` and the `this` captured by the
// phase handler rely on.
std::vector<std::unique_ptr<PhysicsWorld>>& PhysicsWorlds()
{
    static std::vector<std::unique_ptr<PhysicsWorld>> worlds;
    return worlds;
}

} // namespace

PhysicsWorld& PhysicsWorld::Of(World& world)
{
    if (PhysicsWorld* found = Find(world)) {
        return *found;
    }
    // A world that is gone leaves its physics world behind (its phase event died with it).
    auto& worlds = PhysicsWorlds();
    std::erase_if(worlds, [](const auto& w) { return !w->_physicsPhase.IsActive(); });
    // Plain `new` because the constructor is private and `std::make_unique` could not reach it.
    worlds.push_back(std::unique_ptr<PhysicsWorld>(new PhysicsWorld(world)));
    return *worlds.back();
}

PhysicsWorld* PhysicsWorld::Find(const World& world)
{
    for (const auto& w : PhysicsWorlds()) {
        // The address alone is not enough: a new World may be allocated where a dead one stood,
        // and only the ended subscription tells the stale entry apart.
        if (w->_world == &world && w->_physicsPhase.IsActive()) {
            return w.get();
        }
    }
    return nullptr;
}

void PhysicsWorld::ResetAll()
{
    PhysicsWorlds().clear();
}

PhysicsWorld::PhysicsWorld(World& world) : _world(&world), _state(std::make_unique<detail::PhysicsWorldState>())
{
    // Subscribed only after `_state` exists, since `Step` uses it at once.
    _physicsPhase = world.Phase(FramePhase::Physics).Subscribe([this] { Step(Time::FixedDeltaTime()); });
}

// Defined here because destroying `_state` needs the complete PhysicsWorldState, which the header
// only declares.
PhysicsWorld::~PhysicsWorld() = default;

std::size_t PhysicsWorld::SimulatedObjectCount() const
{
    return static_cast<std::size_t>(_state->Simulation->getNumCollisionObjects());
}

void PhysicsWorld::Step(float seconds)
{
    // Nothing is consumed on a zero or negative step: queued colliders stay in `Pending` for the
    // next real one.
    if (seconds <= 0.0f) {
        return;
    }
    detail::PhysicsWorldState& s = *_state;
    s.AssignPending();
    s.ApplyGravityChange();
    s.RefreshLayerMasks();
    for (const auto& entry : s.Entries) {
        s.SyncBeforeStep(*entry);
    }
    // With 0 substeps Bullet advances by exactly `seconds` in one go, instead of saving up time
    // and interpolating poses.
    s.Simulation->stepSimulation(seconds, 0);
    for (const auto& entry : s.Entries) {
        s.WriteBack(*entry);
    }
    // Scanning comes before the poses are remembered, because sweeps need those of the previous
    // step. Delivery comes last: handlers may destroy entries, so no loop over `Entries` may still
    // be running here.
    s.ScanContacts();
    s.RememberPoses();
    s.DeliverContacts();
}

void PhysicsWorld::AddCollider(Collider& collider)
{
    detail::PhysicsWorldState& s = *_state;
    // The id gives a pair its order (side A has the lower one), while the index is only the
    // current slot in `Colliders` and changes when others are removed.
    collider._physicsId = s.NextColliderId++;
    collider._physicsIndex = static_cast<std::int32_t>(s.Colliders.size());
    s.Colliders.push_back(&collider);
    // `_pending` mirrors membership in `Pending`, so other methods can avoid queueing a collider
    // twice without searching the list.
    collider._pending = true;
    s.Pending.push_back(&collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider)
{
    detail::PhysicsWorldState& s = *_state;
    // A negative index marks a collider that is not registered, so removing it twice does no harm.
    if (collider._physicsIndex < 0) {
        return;
    }
    if (collider._pending) {
        std::erase(s.Pending, &collider);
        collider._pending = false;
    }
    if (collider._entry != nullptr) {
        s.Detach(*collider._entry, collider);
    }
    const auto index = static_cast<std::size_t>(collider._physicsIndex);
    // The last collider fills the gap. Removing index 1 of 5 moves the one at 4 into slot 1, gives
    // it index 1 and shrinks the list to 4. If the removed collider is itself last, it is copied
    // onto itself, so its index may become -1 only after this.
    s.Colliders[index] = s.Colliders.back();
    s.Colliders[index]->_physicsIndex = static_cast<std::int32_t>(index);
    s.Colliders.pop_back();
    collider._physicsIndex = -1;
}

void PhysicsWorld::ColliderChanged(Collider& collider)
{
    // Only marks the entry, so several changes between two steps share one rebuild. A collider
    // without an entry has nothing built to refresh.
    if (collider._entry != nullptr) {
        collider._entry->Dirty = true;
    }
}

void PhysicsWorld::AddBody(Rigidbody& body)
{
    detail::PhysicsWorldState& s = *_state;
    body._entry = &s.CreateEntry(&body);
    // Colliders below the new body move into it at the next step.
    std::vector<Collider*> below;
    body.Owner().GetComponentsInChildren(below);
    for (Collider* collider : below) {
        // Skips colliders that are not registered here and those already queued.
        if (collider->_physicsIndex >= 0 && !collider->_pending) {
            collider->_pending = true;
            s.Pending.push_back(collider);
        }
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& body)
{
    detail::PhysicsWorldState& s = *_state;
    detail::PhysicsEntry* entry = body._entry;
    if (entry == nullptr) {
        return;
    }
    // The simulated velocities are saved before the entry goes, so `ReadVelocity` still answers
    // with them afterwards. A kinematic body keeps the fields it has.
    if (entry->Object != nullptr && !entry->Kinematic()) {
        body._velocity = FromBt(entry->Object->getLinearVelocity());
        body._angularVelocity = FromBt(entry->Object->getAngularVelocity());
    }
    // Its colliders stay; they find their new place (another body, or alone) at the next step.
    for (Collider* collider : entry->Colliders) {
        if (!collider->_pending) {
            collider->_pending = true;
            s.Pending.push_back(collider);
        }
    }
    s.DestroyEntry(*entry);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& body, bool modeSwitched)
{
    detail::PhysicsEntry* entry = body._entry;
    if (entry == nullptr || entry->Object == nullptr) {
        return; // applied when the body is first built
    }
    // Done ahead of the `Dirty` check, whose early return would otherwise leave the old speed on
    // the object.
    if (modeSwitched) {
        // Either way the body starts from rest: frozen, or freed to be pushed from where it is.
        entry->Object->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        entry->Object->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
    if (entry->Dirty) {
        return; // the rebuild before the next step applies the rest
    }
    detail::PhysicsWorldState& s = *entry->State;
    if (modeSwitched) {
        s.PlaceAtTransform(*entry, true);
    }
    s.ApplyMode(*entry);
}

Vec3 PhysicsWorld::ReadVelocity(const Rigidbody& body, bool angular)
{
    const detail::PhysicsEntry* entry = body._entry;
    if (entry == nullptr || entry->Object == nullptr) {
        return angular ? body._angularVelocity : body._velocity;
    }
    return FromBt(angular ? entry->Object->getAngularVelocity() : entry->Object->getLinearVelocity());
}

void PhysicsWorld::WriteVelocity(Rigidbody& body)
{
    detail::PhysicsEntry* entry = body._entry;
    if (entry == nullptr || entry->Object == nullptr || entry->Kinematic()) {
        return;
    }
    entry->Object->setLinearVelocity(ToBt(body._velocity));
    entry->Object->setAngularVelocity(ToBt(body._angularVelocity));
    // Bullet puts resting bodies to sleep, and a new velocity alone does not wake them.
    entry->Object->activate(true);
}

void PhysicsWorld::Push(Rigidbody& body, const Vec3& vector, bool instant)
{
    detail::PhysicsEntry* entry = body._entry;
    if (entry == nullptr || entry->Object == nullptr) {
        // Before the body is built, pushes add up in its fields: velocity changes in `_velocity`,
        // forces in `_pendingForce`.
        if (instant) {
            body._velocity += vector;
        } else {
            body._pendingForce += vector;
        }
        return;
    }
    btRigidBody& object = *entry->Object;
    if (instant) {
        object.setLinearVelocity(object.getLinearVelocity() + ToBt(vector));
    } else {
        // Bullet sums forces until the next step and clears them after it, so a lasting push must
        // be repeated for every step.
        object.applyCentralForce(ToBt(vector));
    }
    object.activate(true);
}

void PhysicsWorld::Deliver(SceneObject& receiver, const Collision& collision)
{
    // By index: a handler may add components; none are freed before the end of the frame.
    for (std::size_t i = 0; i < receiver.ComponentCount(); ++i) {
        Component& component = receiver.ComponentAt(i);
        // Checked right before each call, since an earlier handler may have disabled this
        // component.
        if (component.IsActiveAndEnabled()) {
            component.OnCollisionEnter(collision);
        }
    }
}

} // namespace eng
