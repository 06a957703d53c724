#pragma once
// The interface's pictures: one procedurally drawn RGBA sheet of white shapes with anti-aliased
// edges, tinted by each image's colour. Names: "White", "RoundedRect" (sliced by its corners),
// "Circle", "Ring", "Star", "Coin", "Gear", "Lock", "HalfCircle" (the upper half), "ArrowRight",
// "ArrowLeft", "ArrowUp", "ArrowDown", "Check", "Cross", "Play"; a program adds its own pictures
// with `Add` (see SpriteShapes.h for the shapes to draw them with).

#include "engine/math/Math.h"
#include "engine/ui/UiDrawList.h"

#include <functional>
#include <string>
#include <string_view>

namespace eng {

struct UiSprite {
    std::string Name;
    Vec2 UvMin{0.0f}; ///< top left of the sprite in the sheet
    Vec2 UvMax{1.0f}; ///< bottom right
    Vec2 PixelSize{0.0f};
    /// Edges kept unstretched when the sprite is drawn sliced, in sheet pixels: left, bottom, right,
    /// top; zero for sprites that only stretch.
    Vec4 Border{0.0f};
};

/// A white shape as a signed distance in pixels from a point around the cell's centre (y up),
/// negative inside; the cell is `SpriteSheet::CellSize` pixels square.
using SpriteShape = std::function<float(Vec2)>;

class SpriteSheet {
public:
    /// Side of the square cell each sprite is drawn in, in sheet pixels.
    static constexpr int CellSize = 128;
    /// Pixels around each cell that repeat its edge, so filtering never blends in a neighbour.
    static constexpr int Gutter = 2;

    SpriteSheet() = delete;

    /// Adds the shape called `name`, replacing one the program added before under that name; the
    /// sheet is drawn again with it on next use. Kept for the whole program, `Reset` included.
    static void Add(std::string name, SpriteShape shape);
    /// The sheet, drawn on first use; the same object for the whole program.
    static const UiTexture& Texture();
    /// The sprite of that name, or null.
    static const UiSprite* Find(std::string_view name);
    /// A fully white patch, for images without a sprite (drawn from the sheet so they batch).
    static const UiSprite& White();
    /// Empties the sheet (its version changes); it is drawn again on next use.
    static void Reset();
};

} // namespace eng
