/*
 * Runs a frame from start to end: collect the world, choose a camera, clear, draw the scene, then
 * the interface, and last tidy the mesh and texture caches. Init builds everything on the GPU into
 * a State, and until it succeeds Render and ReadPixels do nothing. MakeView turns the camera into
 * the matrices, fog range and culling planes that the scene code reads through ViewInfo.
 * IsDrawable checks the interface list before DrawUi, which indexes it without further checks.
 */
#include "engine/render/Renderer.h"

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/GlApi.h"
#include "engine/render/RendererState.h"
#include "engine/render/Shaders.h"
#include "engine/ui/UiDrawList.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstring>

namespace eng {
namespace {

/// The view of `camera` for a screen `aspect` wide. Camera space keeps the engine's axes (+Z into
/// the screen) and its projection is left-handed, which is exactly what OpenGL's clip space
/// expects: no axis is flipped anywhere else in the renderer.
ViewInfo MakeView(const Camera& camera, float aspect, const RenderSettings& settings)
{
    ViewInfo view;
    const Transform& transform = camera.GetTransform();
    const Quat rotation = transform.Rotation();
    view.View = camera.WorldToCameraMatrix();
    view.Projection = camera.ProjectionMatrix(aspect);
    view.Position = transform.Position();
    view.Right = rotation * axis::Right;
    view.Up = rotation * axis::Up;
    view.FogColor = Vec3(camera.ClearColor);
    // Fog must be complete by the far plane, and its start may not pass its end: with a far clip
    // of 100, a range of 60 to 260 becomes 60 to 100.
    const float fogEnd = std::min(settings.FogEnd, camera.FarClip);
    view.Fog = Vec2(std::min(settings.FogStart, fogEnd), fogEnd);
    view.Source = &camera;
    // Planes of the clip volume -w <= x, y, z <= w, read off the rows of projection * view.
    const Mat4 m = view.Projection * view.View;
    // GLM indexes by column first, so a row takes the same second index from each column. The
    // condition -w <= x becomes row3 + row0 >= 0, and x <= w becomes row3 - row0 >= 0.
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    view.Planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (Vec4& plane : view.Planes) {
        const float length = glm::length(Vec3(plane));
        // Unit normals make the plane test a true distance that can be compared with a radius. A
        // plane without a direction becomes one that every point passes.
        plane = length > 0.0f ? plane / length : Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    return view;
}

/// True when every command's indices lie inside the list and name existing vertices, and every
/// model pass it names exists and names existing meshes.
bool IsDrawable(const UiDrawList& ui)
{
    const std::size_t vertexCount = ui.Vertices.size();
    for (const UiDrawCommand& command : ui.Commands) {
        // A range may end exactly at the list's size: first index 6 with a count of 3 needs nine
        // indices.
        if (static_cast<std::size_t>(command.FirstIndex) + command.IndexCount > ui.Indices.size()) {
            return false;
        }
        if (command.IsModelPass()) {
            if (static_cast<std::size_t>(command.ModelPass) >= ui.ModelPasses.size()) {
                return false;
            }
            const UiModelPass& pass = ui.ModelPasses[static_cast<std::size_t>(command.ModelPass)];
            if (static_cast<std::size_t>(pass.FirstMesh) + pass.MeshCount > ui.ModelMeshes.size()) {
                return false;
            }
        }
    }
    // Covers the whole list, including meshes that no pass names, because the model pass
    // dereferences both pointers unchecked.
    for (const UiModelMesh& mesh : ui.ModelMeshes) {
        if (mesh.Renderer == nullptr || mesh.Filter == nullptr) {
            return false;
        }
    }
    return std::all_of(ui.Indices.begin(), ui.Indices.end(),
                       [vertexCount](std::uint32_t index) { return index < vertexCount; });
}

} // namespace

// Tests a sphere against the six planes, then against the fog. It can keep a sphere that is just
// outside a corner of the view, but does not drop one that reaches inside.
bool ViewInfo::MaySee(const Vec3& center, float radius) const
{
    for (const Vec4& plane : Planes) {
        if (glm::dot(Vec3(plane), center) + plane.w < -radius) {
            return false;
        }
    }
    // A fog end of zero or less turns this test off. With the end at 260, a centre 270 away is
    // dropped at radius 5 (265) and kept at radius 15 (255).
    return Fog.y <= 0.0f || glm::length(center - Position) - radius < Fog.y;
}

Renderer::Renderer() = default;

Renderer::~Renderer() = default;

bool Renderer::IsReady() const
{
    return _state != nullptr;
}

bool Renderer::Init(std::string& error)
{
    // Dropped first, so a repeated Init that fails leaves the renderer not ready instead of
    // running on old resources.
    _state.reset();
    // Without a current context glGetString answers null instead of a version.
    if (glGetString(GL_VERSION) == nullptr) {
        error = "no OpenGL context is current";
        return false;
    }
    if (!gl::ContextUsable(error)) {
        return false;
    }
    // Built in a local and moved into place only when all three programs succeed, so IsReady does
    // not report a partly built state.
    auto state = std::make_unique<State>();
    if (!state->MeshProgram.Build("mesh", shaders::MeshVertex, shaders::MeshFragment, error) ||
        !state->EffectProgram.Build("effect", shaders::EffectVertex, shaders::EffectFragment, error) ||
        !state->UiProgram.Build("interface", shaders::UiVertex, shaders::UiFragment, error)) {
        return false;
    }
    state->Effects.Create(sizeof(EffectVertex), {{0, 3, offsetof(EffectVertex, Position)},
                                                 {1, 2, offsetof(EffectVertex, Uv)},
                                                 {2, 4, offsetof(EffectVertex, Tint)}});
    state->Ui.Create(
        sizeof(UiVertex),
        {{0, 2, offsetof(UiVertex, Position)}, {1, 2, offsetof(UiVertex, Uv)}, {2, 4, offsetof(UiVertex, Tint)}});
    _state = std::move(state);
    return true;
}

void Renderer::Render(World& world, IVec2 screen, const UiDrawList* ui)
{
    // A zero height must not get past here, as the aspect ratio divides by it.
    if (!_state || screen.x <= 0 || screen.y <= 0) {
        return;
    }
    State& state = *_state;
    // Reset before drawing because the interface counts are added up over several commands and
    // passes.
    _stats = RenderStats{};
    state.Collector.Collect(world);
    const Camera* camera = state.Collector.ChooseCamera();

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
    // glClear obeys the scissor and the colour and depth masks, so anything left over from earlier
    // drawing has to be undone before it.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    const Color clear = camera != nullptr ? camera->ClearColor : Color(0.0f, 0.0f, 0.0f, 1.0f);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    gl::ClearDepth(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera != nullptr) {
        const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
        state.DrawScene(MakeView(*camera, aspect, Settings), Settings, _stats);
    }

    if (ui != nullptr && !ui->Commands.empty()) {
        if (IsDrawable(*ui)) {
            DrawUi(*ui, screen);
        } else {
            Log::Error("Renderer: interface draw list refers past its vertices or indices; not drawn");
        }
    }
    // Waits until the last draw, because the mesh lists hold pointers into cache entries and this
    // may erase some.
    state.Meshes.Collect();
    state.Textures.EndFrame();
}

void Renderer::DrawUi(const UiDrawList& ui, IVec2 screen)
{
    State& state = *_state;
    const ShaderProgram& program = state.UiProgram;
    // The interface's own state, set again after each model pass.
    const auto useUiState = [&] {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // The separate alpha factors keep an opaque target opaque: source alpha 0.25 over 1 gives
        // 0.25 + 0.75 = 1.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        program.Use();
        glActiveTexture(GL_TEXTURE0);
        state.Ui.Bind();
    };
    program.Use();
    // Screen pixels, origin at the top left, y down.
    const Mat4 projection = glm::ortho(0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y), 0.0f);
    program.SetMat4(program.Location("u_Projection"), projection);
    program.SetInt(program.Location("u_Texture"), 0);
    // The whole list goes up once, and each command then draws its own index range from it.
    state.Ui.Upload(ui.Vertices.data(), ui.Vertices.size() * sizeof(UiVertex), ui.Indices.data(), ui.Indices.size());
    useUiState();
    // Commands run in list order with no depth test between them, so a model pass covers the
    // triangles before it and is covered by those after it.
    for (const UiDrawCommand& command : ui.Commands) {
        if (command.IsModelPass()) {
            state.DrawModelPass(ui, ui.ModelPasses[static_cast<std::size_t>(command.ModelPass)], screen, Settings,
                                _stats);
            // The pass has switched the program and unbound the vertex array, so the next
            // triangles need both back.
            useUiState();
            ++_stats.UiCommands;
            continue;
        }
        if (command.IndexCount == 0) {
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, state.Textures.Get(command.Texture));
        state.Ui.Draw(command.FirstIndex, command.IndexCount);
        ++_stats.UiCommands;
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

bool Renderer::ReadPixels(IVec2 screen, std::vector<std::uint8_t>& rgba)
{
    if (!_state || screen.x <= 0 || screen.y <= 0) {
        return false;
    }
    const auto rowBytes = static_cast<std::size_t>(screen.x) * 4;
    const auto rows = static_cast<std::size_t>(screen.y);
    rgba.resize(rowBytes * rows);
    while (glGetError() != GL_NO_ERROR) {
        // Earlier errors belong to someone else; only the read's own outcome counts below.
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding, so each takes exactly rowBytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screen.x, screen.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // OpenGL hands rows from the bottom; swap them so the first row is the top of the screen.
    std::vector<std::uint8_t> row(rowBytes);
    // Rows are swapped in pairs from the outside in; of five rows, 0 and 4 then 1 and 3 change
    // places and row 2 stays.
    for (std::size_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = rgba.data() + top * rowBytes;
        std::uint8_t* b = rgba.data() + bottom * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    // On failure the vector has already been resized, so the caller must not use its contents.
    return glGetError() == GL_NO_ERROR;
}

} // namespace eng
