/*
 * Draws the collected world and the interface's model passes through one shared mesh path.
 * ResolveMeshes and DrawModelPass each turn meshes into MeshDraw records in the Opaque and
 * Transparent lists, and DrawResolved draws those lists in that order. Both clear the lists first,
 * so one pass must be finished before the next begins. In the scene, DrawEffects follows with
 * particles and trails, gathered into one upload and tested against the depth that the meshes
 * left. Both entry points turn depth writes back on when they have drawn, since the blended steps
 * leave them off.
 */
#include "engine/render/RendererState.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/MeshFilter.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/PrimitiveMesh.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/GlApi.h"
#include "engine/render/ParticleRendering.h"
#include "engine/ui/UiDrawList.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace eng {
namespace {

constexpr std::string_view UnlitProperty = "_Unlit";
constexpr std::string_view StripesProperty = "_Stripes";
constexpr std::string_view DepthBiasProperty = "_DepthBias";

// With no material colour, a resolved value of all zeros counts as unset. Any other value is kept,
// even black with alpha 1.
Color ResolveTint(const MeshRenderer& renderer)
{
    const std::shared_ptr<Material> material = renderer.SharedMaterial();
    const Color resolved = renderer.ResolveColor(Material::ColorProperty);
    // Neither material colour nor override: draw white rather than an invisible black.
    if ((!material || !material->HasColor(Material::ColorProperty)) && resolved == Color(0.0f)) {
        return Color(1.0f);
    }
    return resolved;
}

/// Whether the circle of `radius` around `center` misses `rect` (screen pixels).
bool OutsideRect(Vec2 center, float radius, const UiRect& rect)
{
    // Tests the circle's bounding square, so a circle just off a corner may count as touching.
    // That costs a needless draw but hides nothing.
    const Vec2 max = rect.Max();
    return center.x + radius < rect.Min.x || center.x - radius > max.x || center.y + radius < rect.Min.y ||
           center.y - radius > max.y;
}

void SetBlend(bool additive)
{
    if (additive) {
        // Adds the source times its alpha and leaves the target's alpha alone: 0.8 at alpha 0.5
        // adds 0.4.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

} // namespace

void Renderer::State::DrawScene(const ViewInfo& view, const RenderSettings& settings, RenderStats& stats)
{
    ResolveMeshes(view);
    stats.MeshDraws = static_cast<int>(Opaque.size() + Transparent.size());

    DrawResolved(view, settings);

    // Particles and ribbons are drawn from either side. The winding is reset because a mirrored
    // mesh may have been the last one drawn.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    DrawEffects(view, stats);
    glDepthMask(GL_TRUE);
}

bool Renderer::State::Resolve(const MeshRenderer& renderer, const MeshFilter& filter, const Mat4& model, MeshDraw& draw)
{
    // Callers reuse one MeshDraw through their loop. Without the reset, a mesh with no material
    // would inherit the previous mesh's texture offset.
    draw = MeshDraw{};
    draw.Gpu = Meshes.Get(filter.SharedMesh());
    if (draw.Gpu == nullptr) {
        return false;
    }
    draw.Model = model;
    draw.Tint = ResolveTint(renderer);
    if (const std::shared_ptr<Material> material = renderer.SharedMaterial()) {
        draw.TextureOffset = material->MainTextureOffset();
    }
    // The property is a float used as a switch: below 0.5 the mesh is lit, from 0.5 up it is not.
    draw.Lit = renderer.ResolveFloat(UnlitProperty) < 0.5f;
    draw.Stripes = renderer.ResolveFloat(StripesProperty);
    draw.DepthBias = renderer.ResolveFloat(DepthBiasProperty);
    return true;
}

float Renderer::State::BoundingRadius(const MeshDraw& draw)
{
    // The lengths of the first three columns are the scales along the mesh's axes. Taking the
    // largest keeps the sphere big enough under uneven scaling: scales 1, 2 and 3 with radius 1.5
    // give 4.5.
    const float scale = std::max(
        {glm::length(Vec3(draw.Model[0])), glm::length(Vec3(draw.Model[1])), glm::length(Vec3(draw.Model[2]))});
    return draw.Gpu->BoundsRadius * scale;
}

void Renderer::State::ResolveMeshes(const ViewInfo& view)
{
    Opaque.clear();
    Transparent.clear();
    MeshDraw draw;
    for (const MeshItem& item : Collector.Meshes()) {
        const MeshRenderer& renderer = *item.Renderer;
        // The layer is tested first because Resolve may upload the mesh, which is wasted on one
        // that this camera does not draw.
        if (!view.Source->DrawsLayer(renderer.Owner().Layer()) ||
            !Resolve(renderer, *item.Filter, renderer.GetTransform().LocalToWorldMatrix(), draw)) {
            continue;
        }
        const Vec3 center = Vec3(draw.Model * Vec4(draw.Gpu->BoundsCenter, 1.0f));
        if (draw.Tint.a <= 0.0f || !view.MaySee(center, BoundingRadius(draw))) {
            continue;
        }
        // The distance to the bounds centre serves to sort see-through meshes. A tint alpha from
        // 0.999 up counts as opaque, and those meshes keep their collected order.
        draw.Distance = glm::length(center - view.Position);
        (draw.Tint.a < 0.999f ? Transparent : Opaque).push_back(draw);
    }
}

// Draws one range of the interface's model meshes, taking each matrix and an extra alpha from the
// draw list instead of the scene. The range and pointers must already have passed IsDrawable. If
// no mesh is left to draw, it returns before clearing depth.
void Renderer::State::DrawModelPass(const UiDrawList& ui, const UiModelPass& pass, IVec2 screen,
                                    const RenderSettings& settings, RenderStats& stats)
{
    Opaque.clear();
    Transparent.clear();
    // The depth range is fitted to the models, so none is cut by a clip plane.
    float nearest = 0.0f;
    float farthest = 0.0f;
    MeshDraw draw;
    for (std::uint32_t i = pass.FirstMesh; i < pass.FirstMesh + pass.MeshCount; ++i) {
        const UiModelMesh& mesh = ui.ModelMeshes[i];
        if (!Resolve(*mesh.Renderer, *mesh.Filter, mesh.Model, draw)) {
            continue;
        }
        // Fading can move an opaque mesh to the blended list: tint alpha 1 times 0.5 gives 0.5.
        draw.Tint.a *= mesh.Alpha;
        if (draw.Tint.a <= 0.0f) {
            continue;
        }
        // Interface space looks along +Z: depth is the distance from the viewer.
        const Vec3 center = Vec3(draw.Model * Vec4(draw.Gpu->BoundsCenter, 1.0f));
        const float radius = BoundingRadius(draw);
        // A mesh wholly outside the clip (a page of a list beside the one on screen) costs a draw
        // call and its vertices for nothing.
        if (pass.Clip && OutsideRect(Vec2(center), radius, pass.ClipRect)) {
            continue;
        }
        draw.Distance = center.z;
        // Small on screen, a curved primitive is drawn with a quarter of its triangles: the
        // shop's pages hold dozens of models, and their vertices are most of a frame's work.
        if (radius < PrimitiveMeshes::CoarseBelowPixels) {
            // Get answers null when there is no usable coarse mesh, and the full one is then kept.
            // The radius stays that of the full mesh.
            if (const GpuMesh* coarse = Meshes.Get(PrimitiveMeshes::CoarseOf(mesh.Filter->SharedMesh().get()))) {
                draw.Gpu = coarse;
            }
        }
        // The first mesh sets the range instead of widening it from zero: depth 50 with radius 10
        // gives 40 to 60, not 0 to 60.
        const bool first = Opaque.empty() && Transparent.empty();
        nearest = first ? draw.Distance - radius : std::min(nearest, draw.Distance - radius);
        farthest = first ? draw.Distance + radius : std::max(farthest, draw.Distance + radius);
        (draw.Tint.a < 0.999f ? Transparent : Opaque).push_back(draw);
    }
    if (Opaque.empty() && Transparent.empty()) {
        return;
    }
    stats.UiMeshDraws += static_cast<int>(Opaque.size() + Transparent.size());

    // The viewer looks along +Z with +X right and +Y up, as a scene camera without a turn would:
    // the light falls the same way, and mesh fronts wind the same way on screen.
    ViewInfo view;
    // The margin of one unit on each side keeps the range from being empty, even for a single mesh
    // of radius zero. Y grows upwards from the bottom edge, as it does for glScissor.
    view.Projection = glm::orthoLH_NO(0.0f, static_cast<float>(screen.x), 0.0f, static_cast<float>(screen.y),
                                      nearest - 1.0f, farthest + 1.0f);
    // Fog starts beyond anything the interface can hold.
    view.Fog = Vec2(1e9f, 2e9f);

    if (pass.Clip) {
        // Rounded outwards so that partly covered pixels are kept: edges at 10.4 and 20.2 become
        // 10 and 21, a width of 11. Negative sizes are raised to zero, as glScissor rejects them.
        const IVec2 low(glm::floor(pass.ClipRect.Min));
        const IVec2 high(glm::ceil(pass.ClipRect.Max()));
        glEnable(GL_SCISSOR_TEST);
        glScissor(low.x, low.y, std::max(high.x - low.x, 0), std::max(high.y - low.y, 0));
    }
    glDepthMask(GL_TRUE);
    // Keeps the scene and earlier passes from hiding these models. The clear obeys the scissor and
    // the depth mask, so both are set before it; colour is left as it is.
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawResolved(view, settings);

    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    // Left on, the scissor would also cut the interface triangles that follow.
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::State::DrawResolved(const ViewInfo& view, const RenderSettings& settings)
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Opaque meshes go first and write depth, so that see-through ones behind them are rejected.
    DrawMeshes(Opaque, view, settings);

    // Far to near, so nearer see-through surfaces blend over farther ones.
    std::sort(Transparent.begin(), Transparent.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.Distance > b.Distance; });
    glEnable(GL_BLEND);
    SetBlend(false);
    // See-through surfaces are still tested against depth but do not write it, so they cannot hide
    // what is blended after them. Writes are still off on return, and the caller turns them on
    // again.
    glDepthMask(GL_FALSE);
    DrawMeshes(Transparent, view, settings);
}

void Renderer::State::DrawMeshes(const std::vector<MeshDraw>& draws, const ViewInfo& view,
                                 const RenderSettings& settings)
{
    if (draws.empty()) {
        return;
    }
    const ShaderProgram& program = MeshProgram;
    program.Use();
    program.SetMat4(program.Location("u_View"), view.View);
    program.SetMat4(program.Location("u_Projection"), view.Projection);
    // The setting may have any length except zero.
    program.SetVec3(program.Location("u_LightDirection"), glm::normalize(settings.LightDirection));
    program.SetFloat(program.Location("u_Ambient"), settings.Ambient);
    program.SetFloat(program.Location("u_Diffuse"), settings.Diffuse);
    program.SetVec3(program.Location("u_FogColor"), view.FogColor);
    program.SetVec2(program.Location("u_Fog"), view.Fog);
    // These change with each mesh, so their locations are looked up once before the loop.
    const int model = program.Location("u_Model");
    const int normalMatrix = program.Location("u_NormalMatrix");
    const int color = program.Location("u_Color");
    const int lit = program.Location("u_Lit");
    const int offset = program.Location("u_TextureOffset");
    const int stripes = program.Location("u_Stripes");

    for (const MeshDraw& draw : draws) {
        const glm::mat3 linear(draw.Model);
        // Mesh fronts wind clockwise on screen in the engine's left-handed view; a mirroring
        // scale turns them the other way.
        glFrontFace(glm::determinant(linear) < 0.0f ? GL_CCW : GL_CW);
        if (draw.DepthBias > 0.0f) {
            // Negative offsets lower the depth, which brings the surface nearer: a bias of 1 gives
            // a factor of -1 and -100 units.
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Units well above one depth step: coplanar triangles of different sizes interpolate depth
            // differently by several steps (seen on Mesa), and a tie must go to the biased surface.
            glPolygonOffset(-draw.DepthBias, -100.0f * draw.DepthBias);
        }
        program.SetMat4(model, draw.Model);
        // The inverse transpose keeps normals perpendicular to the surface under uneven scaling; a
        // scale of 2 along x multiplies the normal's x by 0.5.
        program.SetMat3(normalMatrix, glm::transpose(glm::inverse(linear)));
        program.SetVec4(color, draw.Tint);
        program.SetInt(lit, draw.Lit ? 1 : 0);
        program.SetVec2(offset, draw.TextureOffset);
        program.SetFloat(stripes, draw.Stripes);
        glBindVertexArray(draw.Gpu->VertexArray);
        // The null pointer is an offset of zero into the index buffer that the vertex array
        // remembers.
        glDrawElements(GL_TRIANGLES, draw.Gpu->IndexCount, GL_UNSIGNED_INT, nullptr);
        // Switched off again so that the next mesh without a bias is not pulled forward too.
        if (draw.DepthBias > 0.0f) {
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
    }
    glBindVertexArray(0);
}

void Renderer::State::DrawEffects(const ViewInfo& view, RenderStats& stats)
{
    EffectVertices.Clear();
    EffectRanges.clear();
    stats.Particles = 0;
    stats.Trails = 0;
    for (const ParticleSystem* system : Collector.ParticleSystems()) {
        if (system->ParticleCount() == 0 || !view.Source->DrawsLayer(system->Owner().Layer())) {
            continue;
        }
        const Transform& transform = system->GetTransform();
        // Locally simulated particles follow their object through its matrix; the others get the
        // identity.
        const Mat4 toWorld = system->Main.SimulationSpace == ParticleSimulationSpace::Local
                                 ? transform.LocalToWorldMatrix()
                                 : Mat4(1.0f);
        // The index count before and after appending marks out the range: 600 indices already
        // there and 60 added give first 600, count 60.
        const std::size_t first = EffectVertices.Indices.size();
        AppendParticles(*system, toWorld, view.Right, view.Up, EffectVertices);
        const ParticleRendering* look = system->GetComponent<ParticleRendering>();
        // A system is sorted as a whole by its object's position. Without a ParticleRendering it
        // is alpha blended and round.
        EffectRanges.push_back(
            {first, EffectVertices.Indices.size() - first, glm::length(transform.Position() - view.Position),
             look != nullptr && look->Blend == ParticleBlend::Additive, look == nullptr || look->Round});
        stats.Particles += static_cast<int>(system->ParticleCount());
    }
    for (const TrailRenderer* trail : Collector.Trails()) {
        if (trail->PointCount() == 0 || !view.Source->DrawsLayer(trail->Owner().Layer())) {
            continue;
        }
        const std::size_t first = EffectVertices.Indices.size();
        const Vec3 head = trail->GetTransform().Position();
        AppendTrail(*trail, head, view.Position, EffectVertices);
        // Trails are always alpha blended and not rounded, and they sort by the distance to their
        // head.
        EffectRanges.push_back(
            {first, EffectVertices.Indices.size() - first, glm::length(head - view.Position), false, false});
        ++stats.Trails;
    }
    if (EffectVertices.Indices.empty()) {
        return;
    }
    // Only the ranges are reordered, far to near; the vertices stay where they were appended.
    // Particles and trails share this order, so they blend correctly among each other by object.
    std::sort(EffectRanges.begin(), EffectRanges.end(),
              [](const EffectRange& a, const EffectRange& b) { return a.Distance > b.Distance; });

    const ShaderProgram& program = EffectProgram;
    program.Use();
    program.SetMat4(program.Location("u_View"), view.View);
    program.SetMat4(program.Location("u_Projection"), view.Projection);
    program.SetVec3(program.Location("u_FogColor"), view.FogColor);
    program.SetVec2(program.Location("u_Fog"), view.Fog);
    const int round = program.Location("u_Round");
    const int additive = program.Location("u_Additive");
    Effects.Upload(EffectVertices.Vertices.data(), EffectVertices.Vertices.size() * sizeof(EffectVertex),
                   EffectVertices.Indices.data(), EffectVertices.Indices.size());
    glEnable(GL_BLEND);
    // The depth test is still on from DrawResolved, so meshes hide effects behind them, while
    // effects do not hide each other.
    glDepthMask(GL_FALSE);
    for (const EffectRange& range : EffectRanges) {
        // A system or trail that appended no indices was still counted in the statistics, but has
        // nothing to draw.
        if (range.IndexCount == 0) {
            continue;
        }
        SetBlend(range.Additive);
        program.SetInt(round, range.Round ? 1 : 0);
        program.SetInt(additive, range.Additive ? 1 : 0);
        Effects.Draw(range.FirstIndex, range.IndexCount);
    }
    glBindVertexArray(0);
}

} // namespace eng
