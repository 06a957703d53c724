#pragma once
// The physics of one `eng::World`: the Bullet world behind the rigid bodies and colliders of its
// scenes, stepped once per fixed step in the world's Physics phase.
//
// One step, in order: colliders and bodies that changed are (re)built; kinematic bodies and
// colliders without a body take their poses from their transforms (dynamic bodies too, when code
// moved them); the simulation advances by the fixed step; dynamic bodies write their poses back;
// continuous kinematic bodies sweep their colliders along the way they moved since the last step;
// contacts that began during the step (touching at its end, or crossed on a sweep) are reported through
// `Component::OnCollisionEnter` to the live components of each side's object (the rigid body's object, or the
// collider's when it has no body). A pair of colliders reports once when it starts touching, not again while it keeps
// touching. Kinematic bodies report contacts with each other; two colliders without bodies never
// do. Report handlers may destroy, disable or move anything: what they take out leaves the
// simulation at once, and a side whose collider is no longer live gets no report.

#include "engine/core/Subscription.h"
#include "engine/math/Math.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace eng {

class Collider;
class Rigidbody;
class World;
struct Collision;
class SceneObject;

/// One collider crossed by a ray.
struct RaycastHit {
    Collider* HitCollider = nullptr;
    Vec3 Point{0.0f};
    Vec3 Normal{0.0f, 1.0f, 0.0f};
    /// From the ray's start, in world units.
    float Distance = 0.0f;
};

namespace detail {
struct PhysicsEntry;
struct PhysicsWorldState;
} // namespace detail

class PhysicsWorld {
public:
    /// The physics world of `world`, made on first use (it then steps with `world`).
    static PhysicsWorld& Of(World& world);
    /// The physics world of `world`, or null when none was made.
    static PhysicsWorld* Find(const World& world);
    /// Frees every physics world; part of `Physics::Reset`.
    static void ResetAll();

    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Runs one physics step of `seconds`. The Physics phase calls it once per fixed step; call it
    /// directly only for a world whose frames are not being run.
    void Step(float seconds);

    /// Casts a ray from `from` to `to` against the colliders whose object's layer is in
    /// `layerMask`, as the world stood after the last physics step. Fills `hits` nearest first
    /// with at most `hits.size()` of them and returns how many it wrote.
    std::size_t Linecast(const Vec3& from, const Vec3& to, std::span<RaycastHit> hits,
                         std::uint32_t layerMask = 0xFFFFFFFFu) const;

    /// Collision objects currently in the Bullet world (one per rigid body, one per collider
    /// without a body), for tests and diagnostics.
    std::size_t SimulatedObjectCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend struct detail::PhysicsWorldState;

    explicit PhysicsWorld(World& world);

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    // Rigidbody operations on the simulated body; each falls back to the component's own fields
    // while the body is not built yet.
    /// Applies mode, mass, damping and gravity; `modeSwitched` also places the body at its
    /// transform and stops it.
    static void BodySettingsChanged(Rigidbody& body, bool modeSwitched);
    static Vec3 ReadVelocity(const Rigidbody& body, bool angular);
    /// Hands the component's velocity fields to the simulated body.
    static void WriteVelocity(Rigidbody& body);
    /// `instant`: `vector` is a velocity change made now; otherwise a force for the next step.
    static void Push(Rigidbody& body, const Vec3& vector, bool instant);

    /// Calls OnCollisionEnter on the live components of `receiver`.
    static void Deliver(SceneObject& receiver, const Collision& collision);

    World* _world;
    Subscription _physicsPhase;
    std::unique_ptr<detail::PhysicsWorldState> _state;
};

} // namespace eng
