/*
 * Converts between Euler angles, quaternions and direction vectors, and divides vectors component
 * by component. QuatFromEuler and EulerFromQuat are a matched pair: the second reads its angles
 * from the matrix of the product the first builds, so the order must change in both together.
 */
#include "engine/math/Math.h"

#include <cmath>

namespace eng {
namespace {

float Wrap360(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 arrives here as -90 and leaves as 270.
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // Adding 360 to a tiny negative such as -1e-6 rounds to exactly 360 in float, so that result
    // becomes 0.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

Quat QuatFromEuler(const Vec3& degrees)
{
    const Vec3 radians = glm::radians(degrees);
    const Quat aboutX = glm::angleAxis(radians.x, axis::Right);
    const Quat aboutY = glm::angleAxis(radians.y, axis::Up);
    const Quat aboutZ = glm::angleAxis(radians.z, axis::Forward);
    return aboutY * aboutX * aboutZ;
}

Vec3 EulerFromQuat(const Quat& rotation)
{
    // The matrix of Y*X*Z has m[2][1] = -sin(x) (column 2, row 1 in glm's column-major order).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = -m[2][1];
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Beyond this limit, about 89.74 degrees, the atan2 arguments shrink towards zero and rounding
    // could take sinX outside asin's domain.
    if (std::abs(sinX) < 0.99999f) {
        x = std::asin(sinX);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: Y and Z turn about the same axis; put it all in Y.
        x = sinX > 0.0f ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up)
{
    if (glm::length(forward) < 1e-6f) {
        return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // With `up` parallel to `forward` the cross product vanishes, so another axis that cannot
        // be parallel to f stands in.
        r = glm::cross(std::abs(f.y) < 0.99f ? axis::Up : axis::Right, f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

Vec3 SafeDivide(const Vec3& value, const Vec3& by)
{
    Vec3 quotient(0.0f);
    for (int i = 0; i < 3; ++i) {
        quotient[i] = by[i] == 0.0f ? 0.0f : value[i] / by[i];
    }
    return quotient;
}

} // namespace eng
