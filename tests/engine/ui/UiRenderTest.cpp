#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/UiRender.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace eng::test {
namespace {

class UiRenderTest : public UiFixture {
protected:
    // A full-canvas image whose red channel names it in the draw list.
    Image& MakeImage(SceneObject& parent, float id)
    {
        RectTransform& rect = MakeElement(parent, "Image", Vec2(0.5f), Vec2(0.0f), Vec2(100.0f));
        auto& image = rect.Owner().AddComponent<Image>();
        image.SetColor(Color(id, 1.0f, 1.0f, 1.0f));
        return image;
    }

    // The red channel of each quad, in drawing order.
    static std::vector<float> Order(const UiDrawList& list)
    {
        std::vector<float> ids;
        for (std::size_t v = 0; v < list.Vertices.size(); v += 4) {
            ids.push_back(list.Vertices[v].Tint.r);
        }
        return ids;
    }
};

TEST_F(UiRenderTest, CanvasesDrawBackToFrontAndChildrenOverParents)
{
    Canvas& front = MakeCanvas("Front", 3);
    Canvas& back = MakeCanvas("Back", -1);
    Canvas& tie = MakeCanvas("Tie", 3); // same order as Front, made later: drawn after it
    Image& parent = MakeImage(back.Owner(), 0.1f);
    MakeImage(parent.Owner(), 0.2f);
    MakeImage(back.Owner(), 0.3f);
    MakeImage(front.Owner(), 0.4f);
    MakeImage(tie.Owner(), 0.5f);
    Image& hidden = MakeImage(front.Owner(), 0.6f);
    hidden.Owner().SetActive(false);
    MakeImage(front.Owner(), 0.7f).SetEnabled(false);

    UiDrawList list;
    BuildUiDrawList(World(), 1080, 1920, list);
    EXPECT_EQ(Order(list), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}));
    // One texture for every image, so one command.
    ASSERT_EQ(list.Commands.size(), 1u);
    EXPECT_EQ(list.Commands[0].Texture, &SpriteSheet::Texture());
    EXPECT_EQ(list.Commands[0].IndexCount, 5u * 6u);

    back.SortOrder = 10;
    BuildUiDrawList(World(), 1080, 1920, list);
    EXPECT_EQ(Order(list), (std::vector<float>{0.4f, 0.5f, 0.1f, 0.2f, 0.3f}));
    back.Owner().SetActive(false);
    BuildUiDrawList(World(), 1080, 1920, list);
    EXPECT_EQ(Order(list), (std::vector<float>{0.4f, 0.5f}));
}

TEST_F(UiRenderTest, QuadsAreInTopLeftPixelsWithGroupOpacityMultiplied)
{
    Canvas& canvas = MakeCanvas("Canvas");
    auto& outer = canvas.Owner().AddComponent<CanvasGroup>();
    outer.Alpha = 0.5f;
    Image& panel = MakeImage(canvas.Owner(), 1.0f);
    panel.SetColor(Color(1.0f, 1.0f, 1.0f, 0.8f));
    auto& inner = panel.Owner().AddComponent<CanvasGroup>();
    inner.Alpha = 0.5f;
    // 100 x 100 anchored at the bottom left, 10 from each edge.
    RectTransform& rect = *panel.Owner().GetComponent<RectTransform>();
    rect.AnchorMin = rect.AnchorMax = Vec2(0.0f);
    rect.Pivot = Vec2(0.0f);
    rect.AnchoredPosition = Vec2(10.0f);

    UiDrawList list;
    BuildUiDrawList(World(), 540, 960, list); // canvas scale 0.5
    ASSERT_EQ(list.Vertices.size(), 4u);
    EXPECT_NEAR(list.Vertices[0].Tint.a, 0.8f * 0.25f, 1e-6f);
    EXPECT_EQ(list.Vertices[0].Position, Vec2(5.0f, 960.0f - 55.0f)); // top left
    EXPECT_EQ(list.Vertices[2].Position, Vec2(55.0f, 955.0f));        // bottom right
    EXPECT_EQ(Ui::ScreenSize(), IVec2(540, 960));

    outer.Alpha = 0.0f; // a fully transparent group draws nothing
    BuildUiDrawList(World(), 540, 960, list);
    EXPECT_TRUE(list.Vertices.empty());
    EXPECT_TRUE(list.Commands.empty());
}

TEST_F(UiRenderTest, TurnedElementsDrawTurnedAboutTheirPivotAndCarryTheirChildren)
{
    Canvas& canvas = MakeCanvas("Canvas");
    // A 200 x 40 bar in the middle of a 1080 x 1920 screen (canvas scale 1), a quarter turn
    // counter-clockwise; a 20 x 20 square sits 150 right of the bar's middle, at its own pivot.
    Image& bar = MakeImage(canvas.Owner(), 0.1f);
    bar.Owner().GetComponent<RectTransform>()->SizeDelta = Vec2(200.0f, 40.0f);
    bar.Owner().GetTransform().SetLocalRotation(QuatFromEuler(Vec3(0.0f, 0.0f, 90.0f)));
    RectTransform& square = MakeElement(bar.Owner(), "Square", Vec2(0.5f), Vec2(150.0f, 0.0f), Vec2(20.0f));
    square.Owner().AddComponent<Image>().SetColor(Color(0.2f, 1.0f, 1.0f, 1.0f));

    UiDrawList list;
    BuildUiDrawList(World(), 1080, 1920, list);
    ASSERT_EQ(list.Vertices.size(), 8u);
    const auto bounds = [&](std::size_t first) {
        Vec2 low(1e9f);
        Vec2 high(-1e9f);
        for (std::size_t v = first; v < first + 4; ++v) {
            low = glm::min(low, list.Vertices[v].Position);
            high = glm::max(high, list.Vertices[v].Position);
        }
        return std::pair(low, high);
    };
    // The bar stands upright around the screen's middle (540, 960).
    const auto [barLow, barHigh] = bounds(0);
    EXPECT_NEAR(barLow.x, 520.0f, 1e-3f);
    EXPECT_NEAR(barHigh.x, 560.0f, 1e-3f);
    EXPECT_NEAR(barLow.y, 860.0f, 1e-3f);
    EXPECT_NEAR(barHigh.y, 1060.0f, 1e-3f);
    // The square went round with it: from the bar's right to above it (y down on the screen).
    const auto [squareLow, squareHigh] = bounds(4);
    EXPECT_NEAR(0.5f * (squareLow.x + squareHigh.x), 540.0f, 1e-3f);
    EXPECT_NEAR(0.5f * (squareLow.y + squareHigh.y), 960.0f - 150.0f, 1e-3f);
    EXPECT_NEAR(squareHigh.x - squareLow.x, 20.0f, 1e-3f);

    // A half turn about the vertical axis is a flip, not a turn in the screen's plane: the square
    // stays on the bar's right.
    bar.Owner().GetTransform().SetLocalRotation(QuatFromEuler(Vec3(0.0f, 180.0f, 0.0f)));
    BuildUiDrawList(World(), 1080, 1920, list);
    const auto [flippedLow, flippedHigh] = bounds(4);
    EXPECT_NEAR(0.5f * (flippedLow.x + flippedHigh.x), 540.0f + 150.0f, 1e-3f);
    EXPECT_NEAR(0.5f * (flippedLow.y + flippedHigh.y), 960.0f, 1e-3f);
}

} // namespace
} // namespace eng::test
