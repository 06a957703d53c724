#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/UiRender.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng::test {
namespace {

class ImageFillTest : public UiFixture {
protected:
    // A 400 x 400 image centred on a 1080 x 1920 screen (canvas scale 1).
    Image& MakeImage()
    {
        Canvas& canvas = MakeCanvas("Canvas");
        RectTransform& rect = MakeElement(canvas.Owner(), "Ring", Vec2(0.5f), Vec2(0.0f), Vec2(400.0f));
        return rect.Owner().AddComponent<Image>();
    }

    UiDrawList Draw()
    {
        UiDrawList list;
        BuildUiDrawList(World(), 1080, 1920, list);
        return list;
    }

    // Total area of the list's triangles, and the area-weighted centre (draw-list space: y down).
    static float Area(const UiDrawList& list, Vec2* centroid = nullptr)
    {
        float total = 0.0f;
        Vec2 weighted(0.0f);
        for (std::size_t i = 0; i + 2 < list.Indices.size(); i += 3) {
            const Vec2 a = list.Vertices[list.Indices[i]].Position;
            const Vec2 b = list.Vertices[list.Indices[i + 1]].Position;
            const Vec2 c = list.Vertices[list.Indices[i + 2]].Position;
            const float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
            total += area;
            weighted += area * (a + b + c) / 3.0f;
        }
        if (centroid != nullptr && total > 0.0f) {
            *centroid = weighted / total;
        }
        return total;
    }
};

TEST_F(ImageFillTest, RadialFillCoversTheSweptShareFromItsOrigin)
{
    Image& image = MakeImage();
    image.SetFillMethod(FillMethod::Radial360);
    const float full = 400.0f * 400.0f;
    const Vec2 centre(540.0f, 960.0f); // the same in draw-list space: the screen's middle

    // Origin bottom, clockwise: a quarter is the bottom-left quadrant (on screen: left, lower).
    image.SetFillAmount(0.25f);
    Vec2 centroid;
    EXPECT_NEAR(Area(Draw(), &centroid), full * 0.25f, 1.0f);
    EXPECT_NEAR(centroid.x, centre.x - 100.0f, 0.5f);
    EXPECT_NEAR(centroid.y, centre.y + 100.0f, 0.5f); // y runs down in the list

    // Anticlockwise from the top: the top-left quadrant.
    image.SetFillOrigin(2);
    image.SetFillClockwise(false);
    EXPECT_NEAR(Area(Draw(), &centroid), full * 0.25f, 1.0f);
    EXPECT_NEAR(centroid.x, centre.x - 100.0f, 0.5f);
    EXPECT_NEAR(centroid.y, centre.y - 100.0f, 0.5f);

    // The amount is a share of the angle: whole octants of a square are the same share of its
    // area, and a tenth (36 degrees from the bottom) is a triangle with a tan(36) leg.
    for (float amount : {0.125f, 0.5f, 0.75f, 1.0f}) {
        image.SetFillAmount(amount);
        EXPECT_NEAR(Area(Draw()), full * amount, 1.0f) << amount;
    }
    image.SetFillAmount(0.1f);
    EXPECT_NEAR(Area(Draw()), 0.5f * 200.0f * 200.0f * std::tan(glm::radians(36.0f)), 1.0f);
    image.SetFillAmount(0.0f);
    EXPECT_TRUE(Draw().Indices.empty());
}

TEST_F(ImageFillTest, RadialFillUvsFollowThePosition)
{
    Image& image = MakeImage();
    image.SetSprite("Circle");
    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillAmount(0.6f);
    const UiSprite& sprite = *SpriteSheet::Find("Circle");
    for (const UiVertex& vertex : Draw().Vertices) {
        const Vec2 t = (vertex.Position - Vec2(340.0f, 760.0f)) / 400.0f; // from the top left
        EXPECT_NEAR(vertex.Uv.x, glm::mix(sprite.UvMin.x, sprite.UvMax.x, t.x), 1e-4f);
        EXPECT_NEAR(vertex.Uv.y, glm::mix(sprite.UvMin.y, sprite.UvMax.y, t.y), 1e-4f);
    }
}

TEST_F(ImageFillTest, HorizontalFillCropsFromItsOrigin)
{
    Image& image = MakeImage();
    image.SetFillMethod(FillMethod::Horizontal);
    image.SetFillAmount(0.25f);
    Vec2 centroid;
    EXPECT_NEAR(Area(Draw(), &centroid), 400.0f * 100.0f, 0.5f);
    EXPECT_NEAR(centroid.x, 340.0f + 50.0f, 0.01f);
    image.SetFillOrigin(1);
    Area(Draw(), &centroid);
    EXPECT_NEAR(centroid.x, 740.0f - 50.0f, 0.01f);
    image.SetFillAmount(2.0f); // clamped
    EXPECT_NEAR(Area(Draw()), 400.0f * 400.0f, 0.5f);
}

TEST_F(ImageFillTest, SlicedKeepsCornersAndUnknownSpriteFallsBackOnce)
{
    Image& image = MakeImage();
    image.SetSprite("RoundedRect");
    image.SetImageType(ImageType::Sliced);
    const UiDrawList sliced = Draw();
    EXPECT_EQ(sliced.Indices.size(), 9u * 6u);
    // The bottom-left corner patch keeps the sprite's 32-pixel border at canvas scale 1.
    EXPECT_NEAR(sliced.Vertices[0].Position.x, 340.0f, 0.01f);
    EXPECT_NEAR(sliced.Vertices[1].Position.x, 372.0f, 0.01f);

    image.SetSprite("NoSuchSprite");
    Draw();
    Draw();
    EXPECT_EQ(std::count_if(LogLines.begin(), LogLines.end(),
                            [](const LogLine& l) { return l.Text.find("NoSuchSprite") != std::string::npos; }),
              1);
    EXPECT_EQ(Draw().Indices.size(), 6u);
}

} // namespace
} // namespace eng::test
