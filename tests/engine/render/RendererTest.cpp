/*
 * Renders small worlds into a hidden window and checks the colours of the pixels read back. The
 * suite makes one SDL window and OpenGL context up front; without them each test is skipped with
 * the stored reason. A test builds its scene through the fixture's helpers, calls Draw to render
 * and copy the frame into a shared pixel buffer, then compares single pixels with expected
 * colours. Pixel reads whatever the last Draw left, so a scene change shows only after another
 * Draw.
 */
#include "engine/render/Renderer.h"

#include "engine/camera/Camera.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshFilter.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/ui/UiDrawList.h"
#include "tests/support/WorldFixture.h"

#include <SDL.h>

#include <array>
#include <cstdlib>

namespace eng {
namespace {

using Rgba = std::array<int, 4>;

// Serves as window size, render size and read-back size at once, so a frame pixel maps directly to
// an index in the buffer.
constexpr IVec2 Screen{64, 48};
constexpr Color Sky{0.2f, 0.4f, 0.6f, 1.0f};

// One hidden window and OpenGL 3.3 core context for the whole suite: making a context is the
// slow part, and every case gets a fresh renderer and world anyway.
class RendererTest : public test::WorldFixture {
protected:
    // Runs once before the first test. It cannot skip tests itself, so a failure leaves the
    // context null and a reason behind for SetUp to report.
    static void SetUpTestSuite()
    {
        if (std::getenv("DISPLAY") == nullptr) {
            _skipReason = "no display (DISPLAY is unset); ctest runs these under xvfb-run";
            return;
        }
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            _skipReason = std::string("SDL video failed: ") + SDL_GetError();
            return;
        }
        // SDL applies these attributes when the window and context are created, so they have to be
        // set before both calls.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        _window = SDL_CreateWindow("render test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, Screen.x, Screen.y,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        // A failed window also ends in a null context, so the single check below covers both
        // failures.
        _context = _window != nullptr ? SDL_GL_CreateContext(_window) : nullptr;
        if (_context == nullptr) {
            _skipReason = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        }
    }

    static void TearDownTestSuite()
    {
        // The context goes before the window it was made for.
        if (_context != nullptr) {
            SDL_GL_DeleteContext(_context);
        }
        if (_window != nullptr) {
            SDL_DestroyWindow(_window);
        }
        _context = nullptr;
        _window = nullptr;
        // SDL stays initialised: quitting unloads Mesa's driver, whose leftovers the leak checker
        // could then no longer tell apart from ours.
    }

    void SetUp() override
    {
        WorldFixture::SetUp();
        // GTEST_SKIP returns from SetUp, so the renderer is not initialised without a context and
        // the test body does not run.
        if (_context == nullptr) {
            GTEST_SKIP() << _skipReason;
        }
        std::string error;
        ASSERT_TRUE(_renderer.Init(error)) << error;
    }

    /// A camera at the origin looking along +Z, cleared to the sky colour.
    Camera& AddCamera()
    {
        Camera& camera = CreateObject("Main Camera").AddComponent<Camera>();
        camera.ClearColor = Sky;
        return camera;
    }

    /// An unlit primitive of `color` at `position`.
    MeshRenderer& AddShape(PrimitiveType type, const Vec3& position, const Color& color, float scale = 1.0f)
    {
        SceneObject& object = CreateObject("Shape");
        object.GetTransform().SetLocalPosition(position);
        object.GetTransform().SetLocalScale(Vec3(scale));
        object.AddComponent<MeshFilter>().SetPrimitive(type);
        // Each shape gets a material of its own, so a test that edits one through SharedMaterial
        // leaves the other shapes alone.
        auto material = std::make_shared<Material>();
        material->SetColor(color);
        // Without lighting the drawn colour is the one passed in, which lets tests compare it
        // directly.
        material->SetFloat("_Unlit", 1.0f);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(material);
        return renderer;
    }

    /// Renders the world (and `ui`) and reads the frame back.
    void Draw(const UiDrawList* ui = nullptr)
    {
        _renderer.Render(World(), Screen, ui);
        // ASSERT_TRUE needs a function returning void, and a failure here leaves Draw only, not
        // the calling test.
        ASSERT_TRUE(_renderer.ReadPixels(Screen, _pixels));
    }

    /// The pixel `x` from the left, `y` from the top.
    Rgba Pixel(int x, int y) const
    {
        // Four bytes per pixel, rows stored from the top: pixel (1, 2) starts at (2 * 64 + 1) * 4
        // = 516.
        const std::size_t at = (static_cast<std::size_t>(y) * Screen.x + x) * 4;
        return {_pixels[at], _pixels[at + 1], _pixels[at + 2], _pixels[at + 3]};
    }

    // Rounds each channel to the nearest byte, so Sky becomes 51, 102, 153. Alpha is fixed at 255
    // whatever the colour holds.
    static Rgba Bytes(const Color& c)
    {
        return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
                static_cast<int>(c.b * 255.0f + 0.5f), 255};
    }

    // Allows each colour channel to be off by up to 3 steps of 255, which absorbs rounding in the
    // renderer. Alpha is not compared.
    static ::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected)
    {
        for (int i = 0; i < 3; ++i) {
            if (std::abs(actual[i] - expected[i]) > 3) {
                return ::testing::AssertionFailure()
                       << "pixel (" << actual[0] << ", " << actual[1] << ", " << actual[2] << ") instead of ("
                       << expected[0] << ", " << expected[1] << ", " << expected[2] << ")";
            }
        }
        return ::testing::AssertionSuccess();
    }

    Renderer _renderer;
    std::vector<std::uint8_t> _pixels;

private:
    // Static because the suite-wide set-up and tear-down have no fixture object; a new fixture is
    // built for each test.
    static inline SDL_Window* _window = nullptr;
    static inline SDL_GLContext _context = nullptr;
    static inline std::string _skipReason;
};

const Rgba Red = {255, 0, 0, 255};
const Rgba Green = {0, 255, 0, 255};
const Rgba Blue = {0, 0, 255, 255};

TEST_F(RendererTest, ClearColourFillsTheFrame)
{
    AddCamera();
    Draw();
    for (int y = 0; y < Screen.y; ++y) {
        for (int x = 0; x < Screen.x; ++x) {
            ASSERT_TRUE(Near(Pixel(x, y), Bytes(Sky))) << "at " << x << ", " << y;
        }
    }
}

TEST_F(RendererTest, ShapesAppearWhereTheCameraSeesThem)
{
    AddCamera();
    AddShape(PrimitiveType::Box, {0.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    // Right of and above the view's centre: the right half of the frame, its upper rows.
    AddShape(PrimitiveType::Sphere, {2.2f, 1.4f, 5.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, 0.8f);
    // Centred outside the view on the left, reaching into it: culling must keep it.
    AddShape(PrimitiveType::Box, {-7.0f, 0.0f, 7.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, 9.0f);
    Draw();

    const Camera& camera = *MainScene().Find("Main Camera")->GetComponent<Camera>();
    // Taking the box as one unit wide before scaling, its right side lies at -7 + 4.5 = -2.5, so
    // this point is on the part that reaches into view.
    const Vec3 edge = camera.WorldToScreenPoint({-2.5f, 0.0f, 6.0f}, Vec2(Screen));
    // Screen points count y from the bottom and Pixel counts it from the top, hence the flip: a y
    // of 24 becomes row 48 - 1 - 24 = 23.
    EXPECT_TRUE(Near(Pixel(static_cast<int>(edge.x), Screen.y - 1 - static_cast<int>(edge.y)), Blue));

    EXPECT_TRUE(Near(Pixel(Screen.x / 2, Screen.y / 2), Red));
    // Counting green pixels by half of the frame catches a mirrored or upside-down image, which a
    // look at the centre would miss.
    int greenLeft = 0;
    int greenRight = 0;
    int greenTop = 0;
    int greenBottom = 0;
    for (int y = 0; y < Screen.y; ++y) {
        for (int x = 0; x < Screen.x; ++x) {
            if (Near(Pixel(x, y), Green)) {
                (x < Screen.x / 2 ? greenLeft : greenRight)++;
                (y < Screen.y / 2 ? greenTop : greenBottom)++;
            }
        }
    }
    EXPECT_GT(greenRight, 10);
    EXPECT_EQ(greenLeft, 0);
    EXPECT_EQ(greenBottom, 0);
    // A corner that no shape reaches must still show the clear colour.
    EXPECT_TRUE(Near(Pixel(Screen.x - 1, Screen.y - 1), Bytes(Sky)));
}

TEST_F(RendererTest, CullingMaskDecidesWhichLayersAreDrawn)
{
    struct Case {
        std::uint32_t Mask;
        Rgba Centre;
    };
    const Rgba sky = Bytes(Sky);
    // The box is on layer 8, so only bit 8 matters: it is set in the first and third masks and
    // missing from the second and fourth.
    const Case cases[] = {{0xFFFFFFFFu, Red}, {~(1u << 8), sky}, {1u << 8, Red}, {1u, sky}};
    Camera& camera = AddCamera();
    AddShape(PrimitiveType::Box, {0.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 0.0f, 1.0f}).Owner().SetLayer(8);
    for (const Case& c : cases) {
        // The same camera and box are reused, so the new mask has to take effect on the very next
        // frame.
        camera.CullingMask = c.Mask;
        Draw();
        EXPECT_TRUE(Near(Pixel(Screen.x / 2, Screen.y / 2), c.Centre)) << "mask " << std::hex << c.Mask;
    }
}

TEST_F(RendererTest, PropertyBlockColourReplacesTheMaterialColour)
{
    AddCamera();
    // A quad faces the camera: drawn only if the front faces survive culling.
    MeshRenderer& renderer = AddShape(PrimitiveType::Quad, {0.0f, 0.0f, 2.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    Draw();
    EXPECT_TRUE(Near(Pixel(Screen.x / 2, Screen.y / 2), Green));

    MaterialPropertyBlock block;
    block.SetColor("_Color", {1.0f, 0.0f, 0.0f, 1.0f});
    renderer.SetPropertyBlock(block);
    Draw();
    EXPECT_TRUE(Near(Pixel(Screen.x / 2, Screen.y / 2), Red));

    // Green coming back shows that the block only overrode the colour and did not write into the
    // material.
    renderer.ClearPropertyBlock();
    Draw();
    EXPECT_TRUE(Near(Pixel(Screen.x / 2, Screen.y / 2), Green));
}

TEST_F(RendererTest, DepthBiasKeepsASurfaceOverOneInTheSamePlane)
{
    AddCamera();
    // Drawn first, so without the bias the second quad in the same plane would cover it.
    MeshRenderer& road = AddShape(PrimitiveType::Quad, {0.0f, 0.0f, 4.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    AddShape(PrimitiveType::Quad, {0.0f, 0.0f, 4.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, 2.0f);
    // This first frame proves that the quads really compete: green wins at the centre while no
    // bias is set.
    Draw();
    EXPECT_TRUE(Near(Pixel(Screen.x / 2, Screen.y / 2), Green));

    // Only the material of the first quad changes; positions and drawing order stay as they were,
    // so the bias alone accounts for the red.
    road.SharedMaterial()->SetFloat("_DepthBias", 1.0f);
    Draw();
    EXPECT_TRUE(Near(Pixel(Screen.x / 2, Screen.y / 2), Red));
}

TEST_F(RendererTest, LightIsSoftAndFogTakesTheClearColour)
{
    AddCamera();
    MeshRenderer& quad = AddShape(PrimitiveType::Quad, {0.0f, 0.0f, 2.0f}, Color(1.0f));
    quad.SharedMaterial()->SetFloat("_Unlit", 0.0f);
    _renderer.Settings.Ambient = 0.3f;
    _renderer.Settings.Diffuse = 0.5f;
    // The quad is 2 away, well before the fog begins, so the brightness checks see light only.
    _renderer.Settings.FogStart = 50.0f;
    // The quad faces the camera (-Z). Half-Lambert squared: facing the light 1, side-on 0.25,
    // facing away 0, on top of the ambient share.
    struct Case {
        Vec3 Light;
        float Brightness;
    };
    // Ambient 0.3 plus diffuse 0.5 times the light term: 0.3 + 0.5 * 1 = 0.8, 0.3 + 0.5 * 0.25 =
    // 0.425, and 0.3 + 0 = 0.3.
    for (const Case& c :
         {Case{{0.0f, 0.0f, -1.0f}, 0.8f}, Case{{1.0f, 0.0f, 0.0f}, 0.425f}, Case{{0.0f, 0.0f, 1.0f}, 0.3f}}) {
        // The vector points from the surface towards the light, so -Z lights the side the camera
        // sees.
        _renderer.Settings.LightDirection = c.Light;
        Draw();
        EXPECT_TRUE(Near(Pixel(Screen.x / 2, Screen.y / 2), Bytes(Color(Vec3(c.Brightness), 1.0f))))
            << "light towards " << c.Light.x << ", " << c.Light.y << ", " << c.Light.z;
    }

    // Switching lighting off again leaves white as the base colour, so the last two checks depend
    // on fog alone.
    quad.SharedMaterial()->SetFloat("_Unlit", 1.0f);
    // At distance 2 the fog share is (2 - 1) / (3 - 1) = 0.5, halfway between white and the sky.
    // At 3.5 the quad lies past the end of the fog and vanishes into the sky colour.
    _renderer.Settings.FogStart = 1.0f;
    _renderer.Settings.FogEnd = 3.0f;
    Draw();
    EXPECT_TRUE(Near(Pixel(Screen.x / 2, Screen.y / 2), Bytes(glm::mix(Color(1.0f), Sky, 0.5f))));
    quad.GetTransform().SetLocalPosition({0.0f, 0.0f, 3.5f});
    Draw();
    EXPECT_TRUE(Near(Pixel(Screen.x / 2, Screen.y / 2), Bytes(Sky)));
}

TEST_F(RendererTest, EffectsFaceTheCamera)
{
    AddCamera();
    SceneObject& sparks = CreateObject("Sparks");
    sparks.GetTransform().SetLocalPosition({-1.0f, 0.0f, 6.0f});
    auto& particles = sparks.AddComponent<ParticleSystem>();
    // With no speed and a point shape the single particle stays at its emitter, so the test knows
    // where to look for it.
    particles.Main.StartSpeed = 0.0f;
    particles.Main.StartSize = 2.0f;
    particles.Main.StartColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    particles.Shape.Type = ParticleShapeType::Point;
    particles.Emit(1);

    SceneObject& runner = CreateObject("Runner");
    auto& trail = runner.AddComponent<TrailRenderer>();
    trail.StartColor = trail.EndColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    trail.StartWidth = trail.EndWidth = 0.6f;
    runner.GetTransform().SetLocalPosition({1.5f, -1.0f, 6.0f});
    // Only the lower end is recorded by hand before the object moves. Blue at y = 0, halfway
    // between -1 and 1, shows that the ribbon also reaches the new position.
    trail.Record(0.0f);
    runner.GetTransform().SetLocalPosition({1.5f, 1.0f, 6.0f});
    Draw();

    const Vec2 view(Screen);
    const Camera& camera = *World().SceneAt(0).Find("Main Camera")->GetComponent<Camera>();
    const Vec3 spark = camera.WorldToScreenPoint({-1.0f, 0.0f, 6.0f}, view);
    EXPECT_TRUE(Near(Pixel(static_cast<int>(spark.x), Screen.y - 1 - static_cast<int>(spark.y)), Red));
    const Vec3 ribbon = camera.WorldToScreenPoint({1.5f, 0.0f, 6.0f}, view);
    EXPECT_TRUE(Near(Pixel(static_cast<int>(ribbon.x), Screen.y - 1 - static_cast<int>(ribbon.y)), Blue));
}

TEST_F(RendererTest, InterfaceDrawsOverTheSceneAtItsPixels)
{
    AddCamera();
    AddShape(PrimitiveType::Box, {0.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    // Left half red, right half green, rows from the top.
    UiTexture texture{2, 1, {255, 0, 0, 255, 0, 255, 0, 255}, 1};
    UiDrawList ui;
    // Appends one rectangle as four corners and two triangles with a command of its own. Indices
    // count from the start of the shared vertex list, so the second rectangle uses 4, 5, 6, 4, 6,
    // 7 and its command starts at index 6.
    const auto quad = [&ui](Vec2 min, Vec2 max, Color tint, const UiTexture* image) {
        const auto first = static_cast<std::uint32_t>(ui.Vertices.size());
        const auto firstIndex = static_cast<std::uint32_t>(ui.Indices.size());
        ui.Vertices.push_back({{min.x, min.y}, {0.0f, 0.0f}, tint});
        ui.Vertices.push_back({{max.x, min.y}, {1.0f, 0.0f}, tint});
        ui.Vertices.push_back({{max.x, max.y}, {1.0f, 1.0f}, tint});
        ui.Vertices.push_back({{min.x, max.y}, {0.0f, 1.0f}, tint});
        ui.Indices.insert(ui.Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        ui.Commands.push_back({image, firstIndex, 6});
    };
    quad({8.0f, 4.0f}, {20.0f, 12.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, nullptr);
    quad({24.0f, 16.0f}, {40.0f, 32.0f}, Color(1.0f), &texture);
    quad({44.0f, 36.0f}, {60.0f, 44.0f}, {1.0f, 1.0f, 1.0f, 0.5f}, nullptr);
    Draw(&ui);

    // The rectangle from 8, 4 to 20, 12 covers columns 8 to 19 and rows 4 to 11. The first two
    // checks hit opposite corners, the next two the pixels just outside.
    EXPECT_TRUE(Near(Pixel(8, 4), Blue));
    EXPECT_TRUE(Near(Pixel(19, 11), Blue));
    EXPECT_TRUE(Near(Pixel(7, 4), Bytes(Sky)));
    EXPECT_TRUE(Near(Pixel(8, 12), Bytes(Sky)));
    // The image spans columns 24 to 39 and changes colour at 32; both samples keep well away from
    // that seam.
    EXPECT_TRUE(Near(Pixel(25, 24), Red));
    EXPECT_TRUE(Near(Pixel(38, 24), Green));
    // Half-transparent white over the sky.
    EXPECT_TRUE(Near(Pixel(50, 40), Bytes(glm::mix(Sky, Color(1.0f), 0.5f))));

    // A changed image is uploaded again.
    texture.Pixels = {0, 0, 255, 255, 0, 0, 255, 255};
    // The texture object stays the same, so the raised version is what marks its pixels as
    // changed.
    ++texture.Version;
    Draw(&ui);
    EXPECT_TRUE(Near(Pixel(25, 24), Blue));
}

} // namespace
} // namespace eng
