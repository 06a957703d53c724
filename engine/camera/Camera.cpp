/*
 * Derives view and projection matrices from the object's pose and the lens fields, then chains
 * them to place world points on the screen.
 */
#include "engine/camera/Camera.h"

#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

bool Camera::DrawsLayer(int layer) const
{
    // The range is tested first because shifting a 32-bit value by a negative count or by 32 or
    // more is undefined.
    return layer >= 0 && layer < 32 && ((CullingMask >> layer) & 1u) != 0;
}

Mat4 Camera::WorldToCameraMatrix() const
{
    const Transform& transform = GetTransform();
    const Mat4 pose = glm::translate(Mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
    return glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix(float aspect) const
{
    // Left-handed: camera space looks down +Z, as the rest of the engine does.
    if (Orthographic) {
        const float halfHeight = OrthographicSize;
        const float halfWidth = OrthographicSize * aspect;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, NearClip, FarClip);
    }
    return glm::perspectiveLH_NO(glm::radians(FieldOfView), aspect, NearClip, FarClip);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& worldPoint, const Vec2& viewportSize) const
{
    const Vec4 inCamera = WorldToCameraMatrix() * Vec4(worldPoint, 1.0f);
    // A viewport without height falls back to a square view instead of dividing by zero.
    const float aspect = viewportSize.y > 0.0f ? viewportSize.x / viewportSize.y : 1.0f;
    const Vec4 clip = ProjectionMatrix(aspect) * inCamera;
    // In perspective, w equals the depth, so points in the camera's own plane cannot be divided.
    if (clip.w == 0.0f) {
        return {0.0f, 0.0f, inCamera.z};
    }
    const Vec2 ndc = Vec2(clip) / clip.w;
    // Maps -1..1 to pixels: 0.5 across 800 pixels gives 600.
    return {(ndc.x + 1.0f) * 0.5f * viewportSize.x, (ndc.y + 1.0f) * 0.5f * viewportSize.y, inCamera.z};
}

} // namespace eng
