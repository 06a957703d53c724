// The Bullet world of one physics world, its dispatcher, and the entries that colliders and
// bodies are gathered into.

#include "engine/physics/detail/PhysicsState.h"

#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>

namespace eng::detail {

btVector3 ToBt(const Vec3& v)
{
    return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
// Bullet's constructor takes w last, while the engine's `Quat` takes it first; the two conversions
// must keep this difference, or rotations come out scrambled.
btQuaternion ToBt(const Quat& q)
{
    return {q.x, q.y, q.z, q.w};
}
Quat FromBt(const btQuaternion& q)
{
    return {q.w(), q.x(), q.y(), q.z()};
}
btTransform ToBt(const Vec3& position, const Quat& rotation)
{
    return btTransform(ToBt(rotation), ToBt(position));
}

namespace {

// Bullet's own dispatcher skips pairs of kinematic objects and prints a warning for them; the
// runner and the obstacles are both moved by code, so those pairs must be tested. Layer switches
// are read from a copy of the layer matrix taken at the start of each step.
class LayerDispatcher final : public btCollisionDispatcher {
public:
    explicit LayerDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration)
    {
        // All layers collide with each other until `RefreshLayerMasks` copies the real switches
        // in.
        Masks.fill(0xFFFFFFFFu);
        setNearCallback(&LayerDispatcher::NearCallback);
    }

    // Replaces Bullet's test, keeping the rule that two inactive objects are skipped and that
    // either object can refuse the other, but without an exception for kinematic pairs.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override
    {
        if (!a->isActive() && !b->isActive()) {
            return false;
        }
        return a->checkCollideWith(b) && b->checkCollideWith(a);
    }

    // Masking with 31 keeps both the array index and the shift in range; an index of -1 becomes
    // 31. Only the row of `a` is read, so the answer is independent of order only if the matrix is
    // symmetric.
    bool LayersCollide(int a, int b) const { return ((Masks[a & 31] >> (b & 31)) & 1u) != 0; }

    std::array<std::uint32_t, Layers::Count> Masks{};

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info)
    {
        auto& self = static_cast<LayerDispatcher&>(dispatcher);
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!self.LayersCollide(a->getUserIndex(), b->getUserIndex())) {
            // A pair switched off while touching keeps its old points unless they are dropped;
            // they would push and count as touching.
            if (pair.m_algorithm != nullptr) {
                // Resizing to zero drops the old pointers but keeps the memory for the next pair.
                self._scratch.resize(0);
                pair.m_algorithm->getAllContactManifolds(self._scratch);
                for (int i = 0; i < self._scratch.size(); ++i) {
                    self._scratch[i]->clearManifold();
                }
            }
            return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }

    btManifoldArray _scratch;
};

} // namespace

PhysicsEntry::PhysicsEntry() = default;
PhysicsEntry::~PhysicsEntry() = default;

// `Simulation` stores plain pointers to the other four objects. Members are built in the order of
// their declaration and destroyed in reverse, so it has to be declared after them.
PhysicsWorldState::PhysicsWorldState()
    : Configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      Dispatcher(std::make_unique<LayerDispatcher>(Configuration.get())),
      Broadphase(std::make_unique<btDbvtBroadphase>()),
      Solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      Simulation(std::make_unique<btDiscreteDynamicsWorld>(Dispatcher.get(), Broadphase.get(), Solver.get(),
                                                           Configuration.get())),
      AppliedGravity(Physics::Gravity())
{
    // Starts the world with the value in `AppliedGravity`, so `ApplyGravityChange` has nothing to
    // do until the setting differs from it.
    Simulation->setGravity(ToBt(AppliedGravity));
}

PhysicsWorldState::~PhysicsWorldState()
{
    // Bullet objects leave the world before it goes; components forget their entries.
    for (const auto& entry : Entries) {
        RemoveFromWorld(*entry);
        if (entry->Body != nullptr) {
            entry->Body->_entry = nullptr;
        }
    }
    for (Collider* collider : Colliders) {
        collider->_entry = nullptr;
        collider->_physicsIndex = -1;
        collider->_pending = false;
    }
}

// ---- 4. building and placing entries ---------------------------------------------------------

PhysicsEntry& PhysicsWorldState::CreateEntry(Rigidbody* body)
{
    auto entry = std::make_unique<PhysicsEntry>();
    entry->State = this;
    entry->Body = body;
    entry->Index = static_cast<std::int32_t>(Entries.size());
    Entries.push_back(std::move(entry));
    return *Entries.back();
}

// Cuts all links to the entry, then removes it by moving the last entry into its slot. With five
// entries, destroying index 1 moves entry 4 there and renumbers it to 1. The order of `Entries` is
// not kept, and the reference passed in is dead afterwards.
void PhysicsWorldState::DestroyEntry(PhysicsEntry& entry)
{
    RemoveFromWorld(entry);
    if (entry.Body != nullptr) {
        entry.Body->_entry = nullptr;
    }
    for (Collider* collider : entry.Colliders) {
        collider->_entry = nullptr;
    }
    const std::int32_t index = entry.Index;
    if (index != static_cast<std::int32_t>(Entries.size()) - 1) {
        std::swap(Entries[index], Entries.back());
        Entries[index]->Index = index;
    }
    Entries.pop_back();
}

// A lone entry that loses its last collider is destroyed here, so callers must not use `entry`
// after this call. An entry with a body survives without colliders and is only marked for a
// rebuild.
void PhysicsWorldState::Detach(PhysicsEntry& entry, Collider& collider)
{
    std::erase(entry.Colliders, &collider);
    collider._entry = nullptr;
    if (entry.Body == nullptr && entry.Colliders.empty()) {
        DestroyEntry(entry);
    } else {
        entry.Dirty = true;
    }
}

// Moves each waiting collider into the entry of its body, or into an entry of its own when there
// is no body or the body has no entry. Colliders already in the right place are skipped, which
// avoids a needless rebuild. The new shape is not built here: `Dirty` leaves that to
// `SyncBeforeStep`.
void PhysicsWorldState::AssignPending()
{
    for (std::size_t i = 0; i < Pending.size(); ++i) {
        Collider& collider = *Pending[i];
        collider._pending = false;
        Rigidbody* body = collider.AttachedRigidbody();
        PhysicsEntry* wanted = body != nullptr ? body->_entry : nullptr;
        PhysicsEntry* current = collider._entry;
        if (wanted == nullptr && current != nullptr && current->Body == nullptr) {
            continue; // already alone, and staying so
        }
        if (wanted != nullptr && wanted == current) {
            continue;
        }
        // The old entry must let go first, or the collider would be listed in two entries and be
        // simulated twice.
        if (current != nullptr) {
            Detach(*current, collider);
        }
        PhysicsEntry& target = wanted != nullptr ? *wanted : CreateEntry(nullptr);
        target.Colliders.push_back(&collider);
        target.Dirty = true;
        collider._entry = &target;
    }
    Pending.clear();
}

// Copies one 32-bit mask per layer, in which bit n tells whether the layer collides with layer n.
// Switches changed later have no effect on pairs until this runs again.
void PhysicsWorldState::RefreshLayerMasks()
{
    auto& dispatcher = static_cast<LayerDispatcher&>(*Dispatcher);
    for (int layer = 0; layer < Layers::Count; ++layer) {
        dispatcher.Masks[static_cast<std::size_t>(layer)] = Layers::CollisionMask(layer);
    }
}

bool PhysicsWorldState::LayersCollide(int layerA, int layerB) const
{
    return static_cast<const LayerDispatcher&>(*Dispatcher).LayersCollide(layerA, layerB);
}

} // namespace eng::detail
