#pragma once
// The engine's maths types and its rotation conventions.
//
// Y is up, +Z is forward, +X is right. Euler angles are degrees applied Z, then X, then Y, so a
// positive angle about X tilts the forward axis down and a positive angle about Y turns forward
// towards +X.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;
/// Linear RGBA, each channel 0 to 1.
using Color = glm::vec4;

namespace axis {
inline constexpr Vec3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Forward{0.0f, 0.0f, 1.0f};
} // namespace axis

/// The rotation of Euler angles in degrees (Z first, then X, then Y).
Quat QuatFromEuler(const Vec3& degrees);
/// Euler angles in degrees of `rotation`, each in [0, 360), such that QuatFromEuler gives it back.
Vec3 EulerFromQuat(const Quat& rotation);
/// The rotation that turns +Z to `forward` keeping +Y as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = axis::Up);
/// `value / by` per component, with 0 where `by` is 0: a scale kept in world space under a parent
/// flattened on some axis stays finite.
Vec3 SafeDivide(const Vec3& value, const Vec3& by);

} // namespace eng
