#pragma once
// The physics world's inner state, shared by the .cpp files of engine/physics and by nothing
// else. Bullet's types are only declared here, never included, so no header sees Bullet.
//
// Where each part lives: PhysicsState.cpp (the Bullet world, the dispatcher, entries and the
// assignment of colliders to them), PhysicsBodies.cpp (shapes, modes, poses, write-back),
// PhysicsContacts.cpp (which pairs began touching, and their reports).

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionDispatcher;
class btCollisionShape;
class btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btQuaternion;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btTransform;
class btVector3;

namespace eng {

class SceneObject;

namespace detail {

btVector3 ToBt(const Vec3& v);
Vec3 FromBt(const btVector3& v);
btQuaternion ToBt(const Quat& q);
Quat FromBt(const btQuaternion& q);
btTransform ToBt(const Vec3& position, const Quat& rotation);

struct PhysicsWorldState;

struct Pose {
    Vec3 Position{0.0f};
    Quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool operator==(const Pose&) const = default;
};

/// One object of the Bullet world: a rigid body with its colliders, or one collider without a
/// body (then kinematic, following its transform).
struct PhysicsEntry {
    PhysicsEntry();
    ~PhysicsEntry();

    PhysicsWorldState* State = nullptr;
    std::int32_t Index = -1;
    Rigidbody* Body = nullptr;
    /// Child i of a compound shape is Colliders[i].
    std::vector<Collider*> Colliders;
    std::vector<Vec3> BuiltScales;
    std::vector<Pose> ChildPoses;
    std::unique_ptr<btCollisionShape> Shape;
    std::vector<std::unique_ptr<btCollisionShape>> ChildShapes;
    std::unique_ptr<btRigidBody> Object;
    bool Compound = false;
    bool Dirty = true;
    bool InWorld = false;
    /// The transform's pose when it was last read or written, to notice moves made by code.
    Pose Synced;
    /// A continuous body moved since the last step: its colliders are swept from `SweptFrom`
    /// to its pose of this step.
    bool Swept = false;
    Pose SweptFrom;
    /// Where the last step left the entry and its compound children, for the sweeps of others;
    /// not known for an entry built since.
    bool HasPrevious = false;
    Pose Previous;
    std::vector<Pose> PreviousChildPoses;

    bool Kinematic() const { return Body == nullptr || Body->IsKinematic(); }
    /// The object whose layer counts and whose components hear the reports.
    SceneObject& Owner() const { return Body != nullptr ? Body->Owner() : Colliders.front()->Owner(); }
};

/// A contact that began during the step, seen from the collider with the lower id (side A).
struct BeginningContact {
    std::uint64_t Key = 0;
    Ref<Collider> ColliderA;
    Ref<Collider> ColliderB;
    Ref<Rigidbody> BodyA;
    Ref<Rigidbody> BodyB;
    Vec3 Point{0.0f};
    Vec3 NormalOnB{0.0f}; // from B towards A
    Vec3 VelocityA{0.0f};
    Vec3 VelocityB{0.0f};
    float Distance = 0.0f;
};

struct PhysicsWorldState {
    PhysicsWorldState();
    ~PhysicsWorldState();

    std::unique_ptr<btDefaultCollisionConfiguration> Configuration;
    std::unique_ptr<btCollisionDispatcher> Dispatcher;
    std::unique_ptr<btDbvtBroadphase> Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> Solver;
    std::unique_ptr<btDiscreteDynamicsWorld> Simulation;

    std::vector<std::unique_ptr<PhysicsEntry>> Entries;
    std::vector<Collider*> Colliders;
    std::vector<Collider*> Pending;
    std::uint32_t NextColliderId = 1;
    /// Collider pairs touching after the last step, sorted.
    std::vector<std::uint64_t> Touching;
    std::vector<std::uint64_t> NextTouching;
    std::vector<BeginningContact> Beginning;
    std::vector<BeginningContact> Delivering;
    Vec3 AppliedGravity{0.0f};

    // PhysicsState.cpp
    PhysicsEntry& CreateEntry(Rigidbody* body);
    void DestroyEntry(PhysicsEntry& entry);
    void Detach(PhysicsEntry& entry, Collider& collider);
    void AssignPending();
    /// Copies the layer switches for the step about to run.
    void RefreshLayerMasks();
    /// Whether objects of these two layers meet in the step running (the copied switches).
    bool LayersCollide(int layerA, int layerB) const;

    // PhysicsBodies.cpp
    void Rebuild(PhysicsEntry& entry);
    void ApplyMode(PhysicsEntry& entry);
    void AddToWorld(PhysicsEntry& entry);
    void RemoveFromWorld(PhysicsEntry& entry);
    static Pose EntryPose(const PhysicsEntry& entry);
    static Pose ChildPose(const PhysicsEntry& entry, const Collider& collider);
    void PlaceAtTransform(PhysicsEntry& entry, bool teleport);
    void SyncBeforeStep(PhysicsEntry& entry);
    void WriteBack(PhysicsEntry& entry);
    void ApplyGravityChange();

    // PhysicsContacts.cpp
    /// Fills `Beginning` with the pairs that began touching in the step, from Bullet's contacts
    /// and from the sweeps of continuous bodies, and moves `Touching` on.
    void ScanContacts();
    /// The pairs a continuous entry's colliders met on their way, not touching before: each
    /// convex collider's move since the last step against the moves of those near it.
    void SweepContacts(const PhysicsEntry& entry);
    void AddSweptContact(const PhysicsEntry& entry, Collider& own, const PhysicsEntry& otherEntry, Collider& other,
                         const btVector3& point, const btVector3& normalTowardsOwn);
    /// Keeps every entry's pose for the sweeps of the next step.
    void RememberPoses();
    void DeliverContacts();
};

} // namespace detail
} // namespace eng
