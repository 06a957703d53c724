// 3D models inside the interface, drawn in a real (hidden) window and read back: a model in a
// clipped viewport shows inside the clip and not outside it, covers the images drawn before it,
// stays under the text drawn after it, is depth-tested, faces the viewer, and is not drawn by
// the scene's camera as well. With SIGHTRUN_KEEP_SHOTS set to a folder, the frame is kept there
// as model-viewport.png.

#include "tests/support/WorldFixture.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshFilter.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModelViewport.h"
#include "engine/ui/UiRender.h"
#include "engine/ui/UiStatics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using eng::Color;
using eng::IVec2;
using eng::Vec2;
using eng::Vec3;

constexpr Color Sky{0.2f, 0.4f, 0.6f, 1.0f};
constexpr Color Panel{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color Red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color Green{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color Yellow{1.0f, 1.0f, 0.0f, 1.0f};

class ModelViewportTest : public eng::test::WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        eng::SdlWindowSettings settings;
        settings.Hidden = true;
        settings.Size = IVec2(200, 200);
        settings.Samples = 0;
        std::string error;
        _platform = eng::SdlPlatform::Create(settings, error);
        ASSERT_TRUE(_platform) << error;
        ASSERT_TRUE(_renderer.Init(error)) << error;
        _renderer.Settings.Ambient = 0.3f;
        _renderer.Settings.Diffuse = 0.5f;
        _renderer.Settings.LightDirection = Vec3(0.0f, 0.0f, -1.0f); // towards the viewer
    }

    void TearDown() override
    {
        WorldFixture::TearDown();
        eng::Ui::ResetStatics();
    }

    eng::RectTransform& Element(eng::SceneObject& parent, std::string name, Vec2 position, Vec2 size)
    {
        auto& rect = parent.CreateChild(std::move(name)).AddComponent<eng::RectTransform>();
        rect.AnchoredPosition = position;
        rect.SizeDelta = size;
        return rect;
    }

    static eng::MeshRenderer& Shape(eng::SceneObject& object, eng::PrimitiveType type, const Color& color, bool lit)
    {
        object.SetLayer(eng::UiModelViewport::ModelLayer);
        object.AddComponent<eng::MeshFilter>().SetPrimitive(type);
        auto material = std::make_shared<eng::Material>();
        material->SetColor(color);
        material->SetFloat("_Unlit", lit ? 0.0f : 1.0f);
        auto& renderer = object.AddComponent<eng::MeshRenderer>();
        renderer.SetSharedMaterial(material);
        return renderer;
    }

    /// The frame as drawn, then read back; kept as a PNG when asked.
    void Draw()
    {
        const IVec2 screen = _platform->ScreenSize();
        eng::UiDrawList ui;
        eng::BuildUiDrawList(World(), screen.x, screen.y, ui);
        _renderer.Render(World(), screen, &ui);
        ASSERT_TRUE(_renderer.ReadPixels(screen, _pixels));
        _screen = screen;
        if (const char* keep = std::getenv("SIGHTRUN_KEEP_SHOTS")) {
            eng::WritePng((std::filesystem::path(keep) / "model-viewport.png").string(), screen, _pixels);
        }
    }

    /// The colour at `point` (interface pixels of the 200 x 200 layout, origin bottom left).
    Color At(Vec2 point) const
    {
        const Vec2 scale = Vec2(_screen) / 200.0f;
        const int x = static_cast<int>(point.x * scale.x);
        const int y = _screen.y - 1 - static_cast<int>(point.y * scale.y);
        const std::size_t i = (static_cast<std::size_t>(y) * _screen.x + x) * 4;
        return Color(_pixels[i] / 255.0f, _pixels[i + 1] / 255.0f, _pixels[i + 2] / 255.0f, 1.0f);
    }

    static ::testing::AssertionResult Near(const Color& actual, const Color& expected)
    {
        if (glm::all(glm::lessThan(glm::abs(Vec3(actual) - Vec3(expected)), Vec3(0.03f)))) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ") instead of (" << expected.r
               << ", " << expected.g << ", " << expected.b << ")";
    }

    std::unique_ptr<eng::SdlPlatform> _platform;
    eng::Renderer _renderer;
    std::vector<std::uint8_t> _pixels;
    IVec2 _screen{0};
};

TEST_F(ModelViewportTest, AModelInAClippedViewportSitsBetweenItsImagesAndItsText)
{
    // The scene's camera looks at the world's origin, where the interface's models would stand in
    // world space if the scene drew them too.
    auto& camera = CreateObject("Main Camera").AddComponent<eng::Camera>();
    camera.ClearColor = Sky;
    camera.GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, -60.0f));

    // A 200 x 200 canvas; the viewport is the middle 100 x 100 with a grey panel. A red column
    // 60 wide and 180 tall stands on the item at the centre, reaching past the clip above and
    // below; a green box in front of it, listed first; a yellow label across its middle.
    auto& canvas = CreateObject("Canvas").AddComponent<eng::Canvas>();
    canvas.ReferenceResolution = Vec2(200.0f);
    eng::RectTransform& viewport = Element(canvas.Owner(), "Viewport", Vec2(0.0f), Vec2(100.0f));
    viewport.Owner().AddComponent<eng::UiModelViewport>().Clip = true;
    viewport.Owner().AddComponent<eng::Image>().SetColor(Panel);
    eng::RectTransform& item = Element(viewport.Owner(), "Item", Vec2(0.0f), Vec2(100.0f));
    eng::SceneObject& stand = item.Owner().CreateChild("Stand");
    stand.GetTransform().SetLocalScale(Vec3(60.0f));
    eng::SceneObject& front = stand.CreateChild("Front");
    front.GetTransform().SetLocalPosition(Vec3(0.0f, -0.4f, 0.6f));
    front.GetTransform().SetLocalScale(Vec3(0.4f));
    Shape(front, eng::PrimitiveType::Box, Green, false);
    eng::SceneObject& column = stand.CreateChild("Column");
    column.GetTransform().SetLocalScale(Vec3(1.0f, 3.0f, 1.0f));
    Shape(column, eng::PrimitiveType::Box, Red, false);
    eng::RectTransform& label = Element(item.Owner(), "Label", Vec2(0.0f, 20.0f), Vec2(100.0f, 30.0f));
    auto& text = label.Owner().AddComponent<eng::Text>();
    text.SetText("IIIIIIII");
    text.FontSize = 28.0f;
    text.Bold = true;
    text.Alignment = eng::TextAnchor::MiddleCenter;
    text.SetColor(Yellow);

    // Top right, unclipped: a lit quad turned to face +Z, the way the characters face.
    eng::RectTransform& corner = Element(canvas.Owner(), "Corner", Vec2(80.0f), Vec2(30.0f));
    corner.Owner().AddComponent<eng::UiModelViewport>().Clip = false;
    eng::SceneObject& facing = corner.Owner().CreateChild("Facing");
    facing.GetTransform().SetLocalScale(Vec3(30.0f));
    facing.GetTransform().SetLocalEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
    Shape(facing, eng::PrimitiveType::Quad, Color(1.0f), true);

    Draw();
    EXPECT_EQ(_renderer.LastFrame().UiMeshDraws, 3);
    EXPECT_EQ(_renderer.LastFrame().MeshDraws, 0) << "the scene drew the interface's models";
    // Inside the clip the column covers the panel; beside it the panel shows.
    EXPECT_TRUE(Near(At({100.0f, 140.0f}), Red));
    EXPECT_TRUE(Near(At({60.0f, 100.0f}), Panel));
    // Above and below the clip: the sky, not the column (nor the scene's view of it).
    EXPECT_TRUE(Near(At({100.0f, 160.0f}), Sky));
    EXPECT_TRUE(Near(At({100.0f, 35.0f}), Sky));
    EXPECT_TRUE(Near(At({35.0f, 100.0f}), Sky));
    // The green box is nearer the viewer than the column: depth, not list order, decides.
    EXPECT_TRUE(Near(At({100.0f, 76.0f}), Green));
    // The label stays readable over the column.
    int yellow = 0;
    for (float x = 80.0f; x < 120.0f; x += 0.5f) {
        yellow += Near(At({x, 120.0f}), Yellow) ? 1 : 0;
    }
    EXPECT_GT(yellow, 3) << "no text over the model";
    // The quad shows its front, fully lit (ambient plus diffuse) by the light towards the viewer.
    EXPECT_TRUE(Near(At({180.0f, 180.0f}), Color(0.8f, 0.8f, 0.8f, 1.0f)));
}

} // namespace
