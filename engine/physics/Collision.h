#pragma once
// What a collision report tells the components of one side about the contact that just began.

#include "engine/math/Math.h"

namespace eng {

class Collider;
class Rigidbody;
class SceneObject;

/// Passed to `Component::OnCollisionEnter` of the receiving side (the object of its rigid body,
/// or of its collider when it has none). The pointers stay valid for the whole call; hold a
/// `Ref` to keep one longer.
struct Collision {
    /// The receiving side's own collider that made the contact.
    Collider* ThisCollider = nullptr;
    /// The collider that was hit.
    Collider* OtherCollider = nullptr;
    /// The rigid body that moves the collider that was hit; null for a collider without one.
    Rigidbody* OtherRigidbody = nullptr;
    /// The scene object of the collider that was hit.
    SceneObject* OtherObject = nullptr;
    /// A world-space point of the contact (the deepest one when there are several).
    Vec3 Point{0.0f};
    /// Unit world-space normal at `Point`, pointing from the other collider towards this one.
    Vec3 Normal{0.0f, 1.0f, 0.0f};
    /// This side's velocity at `Point` minus the other side's, in world units per second.
    Vec3 RelativeVelocity{0.0f};
};

} // namespace eng
