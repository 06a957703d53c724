#pragma once
// A rigid body: makes its object (with the colliders on it and below it) take part in physics.
//
// Dynamic (the default): moved by gravity, forces and contacts; its transform is written back
// after each physics step, and moving the transform from code places the body there. Kinematic:
// follows its transform (moved by tweens or code), pushes dynamic bodies and reports contacts,
// but nothing moves it. Changes of mode, mass and gravity take effect at once.
//
// Continuous (kinematic bodies): a fast body moved by code can travel further between two
// physics steps than a thin collider is deep. A continuous body's convex colliders are swept
// along the way from where the last step left them to where they are now, so every collider
// crossed on the way is reported, not only those touching at the end of the move.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"

namespace eng {

class PhysicsWorld;
namespace detail {
struct PhysicsEntry;
struct PhysicsWorldState;
} // namespace detail

/// How `Rigidbody::AddForce` applies its vector.
enum class ForceMode {
    Force,          ///< a force in newtons, spread over the next physics step
    Acceleration,   ///< like Force, but ignoring mass
    Impulse,        ///< an instant change of momentum: lighter bodies speed up more
    VelocityChange, ///< an instant change of velocity, ignoring mass
};

class Rigidbody final : public Component {
public:
    /// The lightest a body may be: Bullet takes a massless body for a static one.
    static constexpr float MinimumMass = 1e-4f;

    /// Kilograms; values below `MinimumMass` are raised to it (with a warning).
    float Mass() const { return _mass; }
    void SetMass(float mass);

    bool IsKinematic() const { return _isKinematic; }
    /// Switching to kinematic stops the body where it is; switching back starts it at rest.
    void SetIsKinematic(bool isKinematic);

    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);

    /// Linear damping per second (0: none); negative values read as 0.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    /// Angular damping per second; negative values read as 0.
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);

    /// Whether contacts of a kinematic body are found along its whole move (see above). Dynamic
    /// bodies ignore the switch.
    bool IsContinuous() const { return _continuous; }
    void SetContinuous(bool continuous) { _continuous = continuous; }
    /// The move made since the last physics step was a jump, not travel: the next step places a
    /// continuous body there without sweeping the way between (call it after placing the body
    /// at a start point, say, so nothing between the old and new place reports).
    void SkipSweep() { _skipSweep = true; }

    /// World units per second. For a kinematic body, the speed of its last move.
    Vec3 Velocity() const;
    /// Ignored while kinematic.
    void SetVelocity(const Vec3& velocity);
    /// Radians per second about the world axes.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& angularVelocity);

    /// Pushes a dynamic body through its centre of mass (world axes); does nothing while
    /// kinematic. Impulse and VelocityChange act at once, Force and Acceleration over the next
    /// physics step.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct detail::PhysicsWorldState;

    /// Content fields: "mass", "isKinematic", "useGravity", "drag", "angularDrag", "continuous".
    static const AutoRegister Registration;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _isKinematic = false;
    bool _useGravity = true;
    bool _continuous = false;
    // Read and cleared by the physics world at its next step.
    bool _skipSweep = false;
    // Kept here while the body is not simulated yet, and handed over when it is.
    Vec3 _velocity{0.0f};
    Vec3 _angularVelocity{0.0f};
    Vec3 _pendingForce{0.0f};
    // Owned by the physics world; set while the body is registered with it.
    detail::PhysicsEntry* _entry = nullptr;
};

} // namespace eng
