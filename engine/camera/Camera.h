#pragma once
// A camera's lens and what it draws. Rendering reads it; camera rigs and zoom effects change it.
//
// Camera space follows the engine's axes: +X right, +Y up, +Z forward (the direction the camera's
// object faces). The camera's pose is its object's world position and rotation; scale is ignored.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>

namespace eng {

class Camera : public Component {
public:
    float FieldOfView = 60.0f; ///< vertical, in degrees
    float NearClip = 0.3f;
    float FarClip = 1000.0f;
    bool Orthographic = false;
    float OrthographicSize = 5.0f; ///< half the view's height, in world units
    /// Colour the view is cleared to before drawing (the level's background).
    Color ClearColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Bit n set: objects on layer n are drawn. All layers by default.
    std::uint32_t CullingMask = 0xFFFFFFFFu;

    /// Whether objects on `layer` (0 to 31) are drawn by this camera; false for other numbers.
    bool DrawsLayer(int layer) const;

    /// World space to camera space (position and rotation of the camera's object only).
    Mat4 WorldToCameraMatrix() const;
    /// Camera space to clip space for a view `aspect` (width over height) wide: x, y and z of the
    /// normalised result run from -1 to 1, z from the near to the far clip plane.
    Mat4 ProjectionMatrix(float aspect) const;
    /// Screen position of `worldPoint` in a viewport of `viewportSize` pixels: x from the left,
    /// y from the bottom (Y up), z the depth in front of the camera in world units. Points with
    /// z <= 0 are behind the camera and their x and y mean nothing.
    Vec3 WorldToScreenPoint(const Vec3& worldPoint, const Vec2& viewportSize) const;
};

} // namespace eng
