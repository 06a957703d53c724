#pragma once
// Position, rotation and scale of a scene object, local to its parent. World values are derived
// through the parents each time they are asked for, so they are always current.

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {

class SceneObject;

class Transform final : public Object {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}

    SceneObject& Owner() const { return *_owner; }
    /// The parent's transform, or null for a root object.
    Transform* Parent() const;

    /// Moves the object under `parent` (null: to the root of its scene). With
    /// `worldPositionStays` the world position, rotation and scale are kept; otherwise the local
    /// values are kept and the object moves with its new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    const Vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& position) { _localPosition = position; }
    const Quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quat& rotation) { _localRotation = glm::normalize(rotation); }
    const Vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vec3& scale) { _localScale = scale; }
    Vec3 LocalEulerAngles() const { return EulerFromQuat(_localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { _localRotation = QuatFromEuler(degrees); }

    Vec3 Position() const;
    void SetPosition(const Vec3& position);
    Quat Rotation() const;
    void SetRotation(const Quat& rotation);
    Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    /// The world scale, ignoring the skew that rotated non-uniform parents would add.
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * axis::Forward; }
    Vec3 Right() const { return Rotation() * axis::Right; }
    Vec3 Up() const { return Rotation() * axis::Up; }

    /// Matrix from this object's local space to world space.
    Mat4 LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

    Vec3 TransformPoint(const Vec3& localPoint) const;
    Vec3 InverseTransformPoint(const Vec3& worldPoint) const;
    Vec3 TransformDirection(const Vec3& localDirection) const { return Rotation() * localDirection; }
    Vec3 InverseTransformDirection(const Vec3& worldDirection) const
    {
        return glm::inverse(Rotation()) * worldDirection;
    }

    /// Turns the object so its forward axis points at `worldPoint`.
    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = axis::Up);
    /// Turns the object by `degrees` about its local axes (Z, then X, then Y).
    void Rotate(const Vec3& degrees) { SetLocalRotation(_localRotation * QuatFromEuler(degrees)); }

private:
    Mat4 LocalMatrix() const;

    SceneObject* _owner;
    Vec3 _localPosition{0.0f};
    Quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _localScale{1.0f};
};

} // namespace eng
