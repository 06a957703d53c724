// Pictures a program adds to the sprite sheet: drawn where the sheet says, and replaced by name.

#include "engine/ui/SpriteSheet.h"
#include "engine/ui/SpriteShapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

/// The coverage (alpha, 0..255) of the sheet at the point `offset` pixels from the centre of
/// `sprite`'s cell (y up).
int CoverageAt(const UiSprite& sprite, Vec2 offset)
{
    const UiTexture& sheet = SpriteSheet::Texture();
    const Vec2 centre = 0.5f * (sprite.UvMin + sprite.UvMax) * Vec2(sheet.Width, sheet.Height);
    const int x = static_cast<int>(std::floor(centre.x + offset.x));
    const int y = static_cast<int>(std::floor(centre.y - offset.y));
    return sheet.Pixels[(static_cast<std::size_t>(y) * sheet.Width + x) * 4 + 3];
}

TEST(SpriteSheetTest, AnAddedShapeIsDrawnInItsCellAndReplacedByName)
{
    // A bar across the lower half of the cell.
    SpriteSheet::Add("TestBar", [](Vec2 p) { return shapes::Box(p - Vec2(0.0f, -30.0f), Vec2(50.0f, 10.0f), 0.0f); });
    const UiSprite* bar = SpriteSheet::Find("TestBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(CoverageAt(*bar, Vec2(0.0f, -30.0f)), 255);
    EXPECT_EQ(CoverageAt(*bar, Vec2(0.0f, 30.0f)), 0);
    // Built-in sprites are still there beside it.
    ASSERT_NE(SpriteSheet::Find("Circle"), nullptr);
    EXPECT_EQ(CoverageAt(*SpriteSheet::Find("Circle"), Vec2(0.0f)), 255);

    // The same name again: the new shape takes the old one's place.
    SpriteSheet::Add("TestBar", [](Vec2 p) { return shapes::Box(p - Vec2(0.0f, 30.0f), Vec2(50.0f, 10.0f), 0.0f); });
    bar = SpriteSheet::Find("TestBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(CoverageAt(*bar, Vec2(0.0f, 30.0f)), 255);
    EXPECT_EQ(CoverageAt(*bar, Vec2(0.0f, -30.0f)), 0);

    // Emptying the sheet keeps what the program added.
    SpriteSheet::Reset();
    EXPECT_NE(SpriteSheet::Find("TestBar"), nullptr);
}

} // namespace
} // namespace eng
