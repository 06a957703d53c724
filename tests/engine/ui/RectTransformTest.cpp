#include "tests/engine/ui/UiFixture.h"

#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

class RectTransformTest : public UiFixture {};

void ExpectRect(const UiRect& rect, Vec2 min, Vec2 size)
{
    EXPECT_NEAR(rect.Min.x, min.x, 0.01f);
    EXPECT_NEAR(rect.Min.y, min.y, 0.01f);
    EXPECT_NEAR(rect.Size.x, size.x, 0.01f);
    EXPECT_NEAR(rect.Size.y, size.y, 0.01f);
}

// A 200 x 100 badge hanging 50 reference pixels below the top centre, and a bar stretched across
// the bottom with 20 pixels of margin each side, on portrait, landscape and square screens. Expanding
// takes the smaller ratio whatever the match says, so the reference rectangle always fits.
TEST_F(RectTransformTest, ResolvesAgainstTheScaledCanvasOnEachScreen)
{
    constexpr ScreenMatchMode Blend = ScreenMatchMode::MatchWidthOrHeight;
    constexpr ScreenMatchMode Expand = ScreenMatchMode::Expand;
    struct Case {
        IVec2 screen;
        ScreenMatchMode mode;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{540, 960}, Blend, 0.0f, 0.5f},
        {{1080, 1920}, Blend, 0.0f, 1.0f},
        {{1080, 2400}, Blend, 0.0f, 1.0f},
        {{1080, 2400}, Blend, 1.0f, 1.25f},
        {{1920, 1080}, Blend, 0.5f, 1.0f},
        {{1920, 1080}, Blend, 0.0f, 16.0f / 9.0f},
        {{540, 960}, Expand, 0.5f, 0.5f},
        {{1080, 2400}, Expand, 1.0f, 1.0f},
        {{960, 540}, Expand, 0.5f, 540.0f / 1920.0f},
        {{800, 800}, Expand, 0.0f, 800.0f / 1920.0f},
    };
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& badge = MakeElement(canvas.Owner(), "Badge", Vec2(0.5f, 1.0f), Vec2(0.0f, -50.0f),
                                       Vec2(200.0f, 100.0f), Vec2(0.5f, 1.0f));
    RectTransform& bar =
        MakeElement(canvas.Owner(), "Bar", Vec2(0.0f), Vec2(0.0f, 30.0f), Vec2(-40.0f, 60.0f), Vec2(0.5f, 0.0f));
    bar.AnchorMax = Vec2(1.0f, 0.0f);
    // The canvas's own rect transform, whatever its fields say, is the whole screen.
    RectTransform& whole = canvas.Owner().AddComponent<RectTransform>();
    whole.SizeDelta = Vec2(10.0f);

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " mode " << static_cast<int>(c.mode)
                                        << " match " << c.match);
        canvas.MatchMode = c.mode;
        canvas.Match = c.match;
        const Vec2 screen(c.screen);
        EXPECT_NEAR(canvas.ScaleFactor(c.screen), c.scale, 1e-4f);
        ExpectRect(badge.ScreenRect(c.screen), Vec2(screen.x * 0.5f - 100.0f * c.scale, screen.y - 150.0f * c.scale),
                   Vec2(200.0f, 100.0f) * c.scale);
        ExpectRect(bar.ScreenRect(c.screen), Vec2(20.0f * c.scale, 30.0f * c.scale),
                   Vec2(screen.x - 40.0f * c.scale, 60.0f * c.scale));
        ExpectRect(whole.ScreenRect(c.screen), Vec2(0.0f), screen);
    }
}

TEST_F(RectTransformTest, ChildrenResolveThroughParentsAndTransformScaleAndOffset)
{
    Canvas& canvas = MakeCanvas("Canvas");
    const IVec2 screen(1080, 1920);
    // A 400 x 400 panel centred on the screen, its child filling its top half with 10 px inset.
    RectTransform& panel = MakeElement(canvas.Owner(), "Panel", Vec2(0.5f), Vec2(0.0f), Vec2(400.0f));
    RectTransform& top = MakeElement(panel.Owner(), "Top", Vec2(0.0f, 0.5f), Vec2(0.0f), Vec2(-20.0f, -20.0f));
    top.AnchorMax = Vec2(1.0f);
    ExpectRect(top.ScreenRect(screen), Vec2(350.0f, 970.0f), Vec2(380.0f, 180.0f));

    // Scaling the panel's transform by 2 about its centre doubles the child's rect around it;
    // the transform's position moves it in the parent's units.
    panel.GetTransform().SetLocalScale(Vec3(2.0f, 2.0f, 1.0f));
    panel.GetTransform().SetLocalPosition(Vec3(100.0f, 0.0f, 0.0f));
    ExpectRect(panel.ScreenRect(screen), Vec2(240.0f, 560.0f), Vec2(800.0f));
    ExpectRect(top.ScreenRect(screen), Vec2(260.0f, 980.0f), Vec2(760.0f, 360.0f));
}

} // namespace
} // namespace eng::test
