#pragma once
// Rectangles and placement frames of the interface, in screen pixels with the origin at the bottom
// left and y up (the same space as touches).

#include "engine/math/Math.h"

namespace eng {

/// An axis-aligned rectangle: `Min` is its bottom-left corner, `Size` its extent.
struct UiRect {
    Vec2 Min{0.0f};
    Vec2 Size{0.0f};

    Vec2 Max() const { return Min + Size; }
    Vec2 Center() const { return Min + Size * 0.5f; }
    /// Edges included; an empty or negative rectangle contains nothing.
    bool Contains(Vec2 point) const
    {
        return Size.x > 0.0f && Size.y > 0.0f && point.x >= Min.x && point.y >= Min.y && point.x <= Min.x + Size.x &&
               point.y <= Min.y + Size.y;
    }
};

/// The space a rect transform's children are placed in: their parent's rectangle in its own local
/// units (`Size`), where that rectangle's bottom-left corner lands on screen (`Origin`) and how many
/// screen pixels one local unit covers (`Scale`, canvas scale times every transform scale).
struct UiFrame {
    Vec2 Origin{0.0f};
    Vec2 Scale{1.0f};
    Vec2 Size{0.0f};
};

/// Where content sits inside a rectangle: text in its label, children in a layout group.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// The anchor as fractions of the rectangle: x 0 left to 1 right, y 0 bottom to 1 top.
inline Vec2 AnchorFraction(TextAnchor anchor)
{
    const int index = static_cast<int>(anchor);
    return Vec2(static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f);
}

} // namespace eng
