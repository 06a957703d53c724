/*
 * Computes world placement by recursing up the parent chain, which the owning SceneObject holds;
 * nothing is cached, so each world read walks to the root. Points go through the full matrix,
 * while rotation and scale are combined separately, as a quaternion product and a per-axis
 * product. The world setters convert into the parent's space and store local values.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

Transform* Transform::Parent() const
{
    SceneObject* parent = _owner->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    // Read before the move, because these values come from the present parent chain and may differ
    // once the owner has a new parent.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = LossyScale();
    _owner->SetParent(parent != nullptr ? &parent->Owner() : nullptr);
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        // The parent it has now: still the old one if the move was refused.
        const Transform* newParent = Parent();
        const Vec3 parentScale = newParent != nullptr ? newParent->LossyScale() : Vec3(1.0f);
        // A world scale of 6 under a parent of scale 2 gives a local scale of 3.
        _localScale = SafeDivide(scale, parentScale);
    }
}

Mat4 Transform::LocalMatrix() const
{
    // Translation times rotation times scale: a point is scaled first, then turned, then moved.
    Mat4 m = glm::translate(Mat4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

Mat4 Transform::LocalToWorldMatrix() const
{
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::Position() const
{
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vec3& position)
{
    const Transform* parent = Parent();
    _localPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

Quat Transform::Rotation() const
{
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quat& rotation)
{
    const Transform* parent = Parent();
    // Solves parent * local = rotation for the local part, the reverse of what Rotation()
    // computes.
    const Quat local = parent != nullptr ? glm::inverse(parent->Rotation()) * rotation : rotation;
    _localRotation = glm::normalize(local);
}

Vec3 Transform::LossyScale() const
{
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LossyScale() * _localScale : _localScale;
}

Vec3 Transform::TransformPoint(const Vec3& localPoint) const
{
    return Vec3(LocalToWorldMatrix() * Vec4(localPoint, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& worldPoint) const
{
    return Vec3(WorldToLocalMatrix() * Vec4(worldPoint, 1.0f));
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp)
{
    SetRotation(LookRotation(worldPoint - Position(), worldUp));
}

} // namespace eng
