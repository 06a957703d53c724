#pragma once
// Base of the colliders: a shape on a scene object, placed in the object's local space and scaled
// by its transform.
//
// A collider belongs to the nearest live `Rigidbody` on its object or one of its parents and moves
// with it. A collider without one follows its own transform (moved by tweens or game code) and
// reports contacts only with colliders that have a rigid body. A collider takes part while it is
// live (enabled, on an active object); disabling or destroying it takes it out at once.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"

#include <cstdint>

namespace eng {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct PhysicsEntry;
struct PhysicsWorldState;
} // namespace detail

enum class ColliderShapeKind { Box, Sphere, Capsule };

/// A collider's shape in its object's local space, before the object's scale is applied.
struct ColliderShape {
    ColliderShapeKind Kind = ColliderShapeKind::Box;
    Vec3 Center{0.0f};
    /// Box: full edge lengths.
    Vec3 Size{1.0f};
    /// Sphere and capsule.
    float Radius = 0.5f;
    /// Capsule: length from end to end, caps included.
    float Height = 2.0f;
    /// Capsule: its long axis, 0 = X, 1 = Y, 2 = Z.
    int Direction = 1;
};

class Collider : public Component {
public:
    /// The shape's centre in the object's local space (before scaling).
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& center);

    /// The live rigid body on this object or the nearest parent that has one; null when none.
    Rigidbody* AttachedRigidbody() const;

    /// The shape the physics world builds, before scaling.
    virtual ColliderShape Shape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Tells the physics world that a size changed; the shape is rebuilt before the next step.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend struct detail::PhysicsWorldState;

    /// Content field of every collider: "center".
    static const AutoRegister Registration;

    Vec3 _center{0.0f};
    // Owned by the physics world; set while the collider is registered with it.
    detail::PhysicsEntry* _entry = nullptr;
    std::uint32_t _physicsId = 0;
    std::int32_t _physicsIndex = -1;
    bool _pending = false;
};

} // namespace eng
