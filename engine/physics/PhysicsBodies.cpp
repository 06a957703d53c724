// Turning colliders and bodies into Bullet objects, and keeping them and their transforms in step.

#include "engine/physics/detail/PhysicsState.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng::detail {
namespace {

// Shapes thinner than this are widened to it; Bullet misbehaves on degenerate shapes.
constexpr float MinExtent = 0.001f;
// Bullet keeps a margin around boxes; thin boxes get a smaller one so their size stays exact.
constexpr float DefaultBoxMargin = 0.04f;

// Broadphase groups: bodies meet everything, colliders without a body meet only bodies.
constexpr int BodyGroup = 1;
constexpr int LoneGroup = 2;

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, const Vec3& scale)
{
    const Vec3 s = glm::abs(scale);
    switch (shape.Kind) {
    case ColliderShapeKind::Box: {
        const Vec3 half = glm::max(glm::abs(shape.Size) * s * 0.5f, Vec3(MinExtent));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        const float thinnest = std::min({half.x, half.y, half.z});
        if (thinnest < DefaultBoxMargin * 2.0f) {
            box->setMargin(thinnest * 0.5f);
        }
        return box;
    }
    case ColliderShapeKind::Sphere:
        return std::make_unique<btSphereShape>(std::max(std::abs(shape.Radius) * std::max({s.x, s.y, s.z}), MinExtent));
    case ColliderShapeKind::Capsule: {
        const int axis = shape.Direction >= 0 && shape.Direction <= 2 ? shape.Direction : 1;
        const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
        const float radius = std::max(std::abs(shape.Radius) * across, MinExtent);
        // Bullet measures between the centres of the caps.
        const float between = std::max(std::abs(shape.Height) * s[axis] - 2.0f * radius, 0.0f);
        if (axis == 0) {
            return std::make_unique<btCapsuleShapeX>(radius, between);
        }
        if (axis == 2) {
            return std::make_unique<btCapsuleShapeZ>(radius, between);
        }
        return std::make_unique<btCapsuleShape>(radius, between);
    }
    }
    return std::make_unique<btEmptyShape>();
}

// Bullet damps by a fraction per second; drag is a rate, so turn the rate into that fraction.
float DampingFromDrag(float drag)
{
    return drag <= 0.0f ? 0.0f : std::clamp(1.0f - std::exp(-drag), 0.0f, 1.0f);
}
} // namespace

Pose PhysicsWorldState::EntryPose(const PhysicsEntry& entry)
{
    if (entry.Body != nullptr) {
        const Transform& t = entry.Body->GetTransform();
        return {t.Position(), t.Rotation()};
    }
    // A lone collider's object carries its centre offset in the pose.
    const Collider& collider = *entry.Colliders.front();
    const Transform& t = collider.GetTransform();
    const Quat rotation = t.Rotation();
    return {t.Position() + rotation * (collider.Center() * t.LossyScale()), rotation};
}

Pose PhysicsWorldState::ChildPose(const PhysicsEntry& entry, const Collider& collider)
{
    const Transform& bodyTransform = entry.Body->GetTransform();
    const Transform& t = collider.GetTransform();
    const Quat rotation = t.Rotation();
    const Vec3 centre = t.Position() + rotation * (collider.Center() * t.LossyScale());
    const Quat toBody = glm::inverse(bodyTransform.Rotation());
    return {toBody * (centre - bodyTransform.Position()), toBody * rotation};
}

void PhysicsWorldState::Rebuild(PhysicsEntry& entry)
{
    RemoveFromWorld(entry);
    const std::size_t count = entry.Colliders.size();
    entry.BuiltScales.resize(count);
    entry.ChildPoses.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        entry.BuiltScales[i] = entry.Colliders[i]->GetTransform().LossyScale();
    }

    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    const bool single = count == 1 && (entry.Body == nullptr || (&entry.Colliders[0]->Owner() == &entry.Body->Owner() &&
                                                                 entry.Colliders[0]->Center() == Vec3(0.0f)));
    if (count == 0) {
        shape = std::make_unique<btEmptyShape>();
    } else if (single) {
        shape = BuildShape(entry.Colliders[0]->Shape(), entry.BuiltScales[0]);
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(count));
        for (std::size_t i = 0; i < count; ++i) {
            children.push_back(BuildShape(entry.Colliders[i]->Shape(), entry.BuiltScales[i]));
            entry.ChildPoses[i] = ChildPose(entry, *entry.Colliders[i]);
            compound->addChildShape(ToBt(entry.ChildPoses[i].Position, entry.ChildPoses[i].Rotation),
                                    children.back().get());
        }
        shape = std::move(compound);
    }

    const bool first = entry.Object == nullptr;
    if (first) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape.get());
        entry.Object = std::make_unique<btRigidBody>(info);
        entry.Object->setUserPointer(&entry);
    } else {
        entry.Object->setCollisionShape(shape.get());
    }
    entry.Shape = std::move(shape);
    entry.ChildShapes = std::move(children);
    entry.Compound = count > 1 || (count == 1 && !single);
    entry.Dirty = false;
    entry.HasPrevious = false; // others sweep against it where it stands now

    PlaceAtTransform(entry, true);
    ApplyMode(entry);
    if (first && entry.Body != nullptr && !entry.Kinematic()) {
        // What was asked of the body before it was simulated.
        Rigidbody& body = *entry.Body;
        entry.Object->setLinearVelocity(ToBt(body._velocity));
        entry.Object->setAngularVelocity(ToBt(body._angularVelocity));
        entry.Object->applyCentralForce(ToBt(body._pendingForce));
    }
    if (entry.Body != nullptr) {
        entry.Body->_pendingForce = Vec3(0.0f);
    }
}

void PhysicsWorldState::ApplyMode(PhysicsEntry& entry)
{
    btRigidBody& object = *entry.Object;
    RemoveFromWorld(entry);
    const int flags =
        object.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (entry.Kinematic()) {
        // Massless and flagged kinematic only (not static), so Bullet derives its velocity from
        // the moves we give it and keeps it awake.
        object.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        object.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        object.setFlags(object.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        object.setGravity(btVector3(0.0f, 0.0f, 0.0f));
        object.clearForces();
    } else {
        const Rigidbody& body = *entry.Body;
        // Content fills the mass without the setter's check; a massless body would not move.
        const float mass = std::max(body.Mass(), Rigidbody::MinimumMass);
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (entry.Colliders.empty()) {
            inertia.setValue(mass / 6.0f, mass / 6.0f, mass / 6.0f);
        } else {
            entry.Shape->calculateLocalInertia(mass, inertia);
        }
        object.setMassProps(mass, inertia);
        object.setCollisionFlags(flags);
        object.updateInertiaTensor();
        object.setDamping(DampingFromDrag(body.Drag()), DampingFromDrag(body.AngularDrag()));
        if (body.UseGravity()) {
            object.setFlags(object.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        } else {
            object.setFlags(object.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        }
    }
    AddToWorld(entry);
    if (entry.Kinematic()) {
        object.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Set after adding: the world hands its own (possibly older) gravity to bodies it takes in.
        object.setGravity(entry.Body->UseGravity() ? ToBt(Physics::Gravity()) : btVector3(0.0f, 0.0f, 0.0f));
        object.forceActivationState(ACTIVE_TAG);
        object.activate(true);
    }
}

void PhysicsWorldState::AddToWorld(PhysicsEntry& entry)
{
    if (entry.InWorld) {
        return;
    }
    entry.Object->setUserIndex(std::clamp(entry.Owner().Layer(), 0, Layers::Count - 1));
    if (entry.Body != nullptr) {
        Simulation->addRigidBody(entry.Object.get(), BodyGroup, BodyGroup | LoneGroup);
    } else {
        Simulation->addRigidBody(entry.Object.get(), LoneGroup, BodyGroup);
    }
    entry.InWorld = true;
}

void PhysicsWorldState::RemoveFromWorld(PhysicsEntry& entry)
{
    if (entry.InWorld) {
        Simulation->removeRigidBody(entry.Object.get());
        entry.InWorld = false;
    }
}

void PhysicsWorldState::PlaceAtTransform(PhysicsEntry& entry, bool teleport)
{
    const Pose pose = EntryPose(entry);
    const btTransform transform = ToBt(pose.Position, pose.Rotation);
    entry.Object->setWorldTransform(transform);
    if (teleport) {
        // No velocity is derived from a jump.
        entry.Object->setInterpolationWorldTransform(transform);
    }
    entry.Synced = pose;
}

// ---- 5. the step -----------------------------------------------------------------------------

void PhysicsWorldState::SyncBeforeStep(PhysicsEntry& entry)
{
    entry.Swept = false;
    const bool skipSweep = entry.Body != nullptr && std::exchange(entry.Body->_skipSweep, false);
    for (std::size_t i = 0; i < entry.Colliders.size() && !entry.Dirty; ++i) {
        if (entry.Colliders[i]->GetTransform().LossyScale() != entry.BuiltScales[i]) {
            entry.Dirty = true;
        }
    }
    if (entry.Dirty) {
        Rebuild(entry);
        return;
    }
    entry.Object->setUserIndex(std::clamp(entry.Owner().Layer(), 0, Layers::Count - 1));

    const Pose pose = EntryPose(entry);
    if (!(pose == entry.Synced)) {
        // Kinematic: a move Bullet turns into velocity. Dynamic: code placed the body; it jumps.
        const bool kinematic = entry.Kinematic();
        if (kinematic && entry.Body != nullptr && entry.Body->IsContinuous() && !skipSweep) {
            entry.Swept = true;
            entry.SweptFrom = entry.Synced;
        }
        PlaceAtTransform(entry, !kinematic);
        if (!kinematic) {
            entry.Object->activate(true);
        }
    }

    if (entry.Compound && entry.Body != nullptr) {
        // Colliders on child objects may move relative to the body (a tweened part).
        auto& compound = static_cast<btCompoundShape&>(*entry.Shape);
        bool moved = false;
        for (std::size_t i = 0; i < entry.Colliders.size(); ++i) {
            const Collider& collider = *entry.Colliders[i];
            if (&collider.Owner() == &entry.Body->Owner()) {
                continue;
            }
            const Pose child = ChildPose(entry, collider);
            if (!(child == entry.ChildPoses[i])) {
                entry.ChildPoses[i] = child;
                compound.updateChildTransform(static_cast<int>(i), ToBt(child.Position, child.Rotation), false);
                moved = true;
            }
        }
        if (moved) {
            compound.recalculateLocalAabb();
        }
    }
}

void PhysicsWorldState::WriteBack(PhysicsEntry& entry)
{
    if (entry.Kinematic() || !entry.Object->isActive()) {
        return;
    }
    const btTransform& transform = entry.Object->getWorldTransform();
    Transform& t = entry.Body->GetTransform();
    t.SetPosition(FromBt(transform.getOrigin()));
    t.SetRotation(FromBt(transform.getRotation()));
    // Read back, so the next step compares like with like and sees only moves made by code.
    entry.Synced = {t.Position(), t.Rotation()};
}

void PhysicsWorldState::ApplyGravityChange()
{
    const Vec3 gravity = Physics::Gravity();
    if (gravity == AppliedGravity) {
        return;
    }
    AppliedGravity = gravity;
    Simulation->setGravity(ToBt(gravity));
    // Bullet skips sleeping bodies; a new gravity must reach them and wake them.
    for (const auto& entry : Entries) {
        if (entry->Object != nullptr && !entry->Kinematic() && entry->Body->UseGravity()) {
            entry->Object->setGravity(ToBt(gravity));
            entry->Object->activate(true);
        }
    }
}

} // namespace eng::detail
