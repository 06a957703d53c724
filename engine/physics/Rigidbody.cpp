/*
 * Keeps a rigid body's settings and velocities in the component and passes changes on to the
 * physics world. Enabling registers the body, but its Bullet object is built later, so the
 * component's own fields stand in for it until then. Setters store the value first and then notify
 * the physics world, which reads it back from the component.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace eng {
// These strings are the names content uses, so renaming one breaks existing content even if the
// member stays.
const AutoRegister Rigidbody::Registration([] {
    Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::_mass)
        .Field("isKinematic", &Rigidbody::_isKinematic)
        .Field("useGravity", &Rigidbody::_useGravity)
        .Field("drag", &Rigidbody::_drag)
        .Field("angularDrag", &Rigidbody::_angularDrag)
        .Field("continuous", &Rigidbody::_continuous);
});

void Rigidbody::SetMass(float mass)
{
    // The minimum also keeps the division by `_mass` in `AddForce` away from zero.
    if (mass < MinimumMass) {
        Log::Warning("Rigidbody: mass {} raised to {}", mass, MinimumMass);
        mass = MinimumMass;
    }
    _mass = mass;
    PhysicsWorld::BodySettingsChanged(*this, false);
}

void Rigidbody::SetIsKinematic(bool isKinematic)
{
    // Without this return, repeating the current mode would stop a moving body.
    if (_isKinematic == isKinematic) {
        return;
    }
    _isKinematic = isKinematic;
    // The physics world stops only a built object; clearing the fields covers a body still waiting
    // to be built.
    _velocity = Vec3(0.0f);
    _angularVelocity = Vec3(0.0f);
    PhysicsWorld::BodySettingsChanged(*this, true);
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    if (_useGravity == useGravity) {
        return;
    }
    _useGravity = useGravity;
    PhysicsWorld::BodySettingsChanged(*this, false);
}

void Rigidbody::SetDrag(float drag)
{
    _drag = std::max(drag, 0.0f);
    PhysicsWorld::BodySettingsChanged(*this, false);
}

void Rigidbody::SetAngularDrag(float angularDrag)
{
    _angularDrag = std::max(angularDrag, 0.0f);
    PhysicsWorld::BodySettingsChanged(*this, false);
}

Vec3 Rigidbody::Velocity() const
{
    return PhysicsWorld::ReadVelocity(*this, false);
}

void Rigidbody::SetVelocity(const Vec3& velocity)
{
    if (_isKinematic) {
        return;
    }
    _velocity = velocity;
    // `WriteVelocity` sends both vectors, and this field may be out of date while the simulation
    // turns the body, so the current spin is fetched first.
    _angularVelocity = PhysicsWorld::ReadVelocity(*this, true);
    PhysicsWorld::WriteVelocity(*this);
}

Vec3 Rigidbody::AngularVelocity() const
{
    return PhysicsWorld::ReadVelocity(*this, true);
}

void Rigidbody::SetAngularVelocity(const Vec3& angularVelocity)
{
    if (_isKinematic) {
        return;
    }
    // Refreshed for the same reason: a stale linear velocity would be written back along with the
    // spin.
    _velocity = PhysicsWorld::ReadVelocity(*this, false);
    _angularVelocity = angularVelocity;
    PhysicsWorld::WriteVelocity(*this);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode)
{
    if (_isKinematic) {
        return;
    }
    // For mass 2 and a vector of length 10, Force pushes with 10 and Acceleration with 20, while
    // Impulse adds a speed of 5 and VelocityChange one of 10.
    switch (mode) {
    case ForceMode::Force: PhysicsWorld::Push(*this, force, false); break;
    case ForceMode::Acceleration: PhysicsWorld::Push(*this, force * _mass, false); break;
    case ForceMode::Impulse: PhysicsWorld::Push(*this, force / _mass, true); break;
    case ForceMode::VelocityChange: PhysicsWorld::Push(*this, force, true); break;
    }
}

void Rigidbody::OnEnable()
{
    PhysicsWorld::Of(GetWorld()).AddBody(*this);
}

void Rigidbody::OnDisable()
{
    // `Find` rather than `Of`, so that disabling a body never creates a physics world.
    if (PhysicsWorld* physics = PhysicsWorld::Find(GetWorld())) {
        physics->RemoveBody(*this);
    }
}

} // namespace eng
