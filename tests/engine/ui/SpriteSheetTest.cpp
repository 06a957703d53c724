// Pictures a program adds to the sprite sheet: drawn where the sheet says, and replaced by name;
// and every sprite's edge kept apart from its neighbours.

#include "engine/ui/SpriteSheet.h"
#include "engine/ui/SpriteShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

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

// A filtered sample a little past a sprite's edge (a magnified sprite, or a multisampled pixel whose
// centre lies outside a partly covered quad) must read the sprite's own edge: a neighbour's pixels
// there draw a thin line along the quad (a full-white cell beside the half circle's flat-topped
// cell striped the shop's character icon).
TEST(SpriteSheetTest, PixelsJustOutsideEachSpriteRepeatItsEdge)
{
    SpriteSheet::Add("TestSquare", [](Vec2 p) { return shapes::Box(p, Vec2(64.0f), 0.0f); });
    const UiTexture& sheet = SpriteSheet::Texture();
    const auto pixel = [&](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * sheet.Width + x) * 4;
        return std::array<std::uint8_t, 4>{sheet.Pixels[at], sheet.Pixels[at + 1], sheet.Pixels[at + 2],
                                           sheet.Pixels[at + 3]};
    };
    for (const char* name : {"RoundedRect", "Circle", "HalfCircle", "Coin", "Play", "TestSquare"}) {
        SCOPED_TRACE(name);
        const UiSprite* sprite = SpriteSheet::Find(name);
        ASSERT_NE(sprite, nullptr);
        const IVec2 min(glm::round(sprite->UvMin * Vec2(sheet.Width, sheet.Height)));
        const IVec2 max(glm::round(sprite->UvMax * Vec2(sheet.Width, sheet.Height)));
        int mismatches = 0;
        for (int y = min.y - 1; y <= max.y; ++y) {
            for (int x = min.x - 1; x <= max.x; ++x) {
                const bool outside = x < min.x || y < min.y || x >= max.x || y >= max.y;
                if (outside &&
                    (x < 0 || y < 0 || x >= sheet.Width || y >= sheet.Height ||
                     pixel(x, y) != pixel(std::clamp(x, min.x, max.x - 1), std::clamp(y, min.y, max.y - 1)))) {
                    ++mismatches;
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

} // namespace
} // namespace eng
