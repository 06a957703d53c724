#pragma once
// The renderer's private parts, shared by its two source files (frame and interface in
// Renderer.cpp, the 3D passes in RendererScene.cpp). Not for use outside engine/render.

#include "engine/render/DynamicGeometry.h"
#include "engine/render/EffectGeometry.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneCollector.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureCache.h"

#include <array>
#include <cstddef>
#include <vector>

namespace eng {

class Camera;
class MeshFilter;
class MeshRenderer;
struct UiModelPass;

/// Everything the 3D passes need to know about the camera of this frame.
struct ViewInfo {
    Mat4 View{1.0f};
    Mat4 Projection{1.0f};
    Vec3 Position{0.0f};
    Vec3 Right{1.0f, 0.0f, 0.0f};
    Vec3 Up{0.0f, 1.0f, 0.0f};
    Vec3 FogColor{0.0f};
    Vec2 Fog{0.0f};
    /// The six planes of the view volume (normals inwards, unit length), world space.
    std::array<Vec4, 6> Planes{};
    const Camera* Source = nullptr;

    /// False when the sphere lies wholly outside the view volume or wholly inside the fog,
    /// where it would show only the clear colour.
    bool MaySee(const Vec3& center, float radius) const;
};

/// One mesh to draw, resolved from its renderer and material.
struct MeshDraw {
    const GpuMesh* Gpu = nullptr;
    Mat4 Model{1.0f};
    Color Tint{1.0f};
    Vec2 TextureOffset{0.0f};
    float Stripes = 0.0f;
    float DepthBias = 0.0f;
    float Distance = 0.0f;
    bool Lit = true;
};

/// A run of indices of the effect batch drawn with one blend setting.
struct EffectRange {
    std::size_t FirstIndex = 0;
    std::size_t IndexCount = 0;
    float Distance = 0.0f;
    bool Additive = false;
    bool Round = false;
};

struct Renderer::State {
    ShaderProgram MeshProgram;
    ShaderProgram EffectProgram;
    ShaderProgram UiProgram;
    DynamicGeometry Effects;
    DynamicGeometry Ui;
    GpuMeshCache Meshes;
    TextureCache Textures;
    SceneCollector Collector;

    // Per-frame lists, kept for their capacity.
    std::vector<MeshDraw> Opaque;
    std::vector<MeshDraw> Transparent;
    EffectBatch EffectVertices;
    std::vector<EffectRange> EffectRanges;

    /// Draws the collected meshes, then particles and trails, as `view` sees them.
    void DrawScene(const ViewInfo& view, const RenderSettings& settings, RenderStats& stats);
    /// Draws the meshes of `pass` (of `ui`) with the interface camera on a screen of `screen`
    /// pixels, depth-tested on a cleared depth buffer and cut to the pass's rectangle if asked.
    /// Leaves depth test, culling, blending and scissor off.
    void DrawModelPass(const UiDrawList& ui, const UiModelPass& pass, IVec2 screen, const RenderSettings& settings,
                       RenderStats& stats);

private:
    /// Fills `draw` for `renderer`'s look and `model` matrix; false when its mesh cannot be drawn.
    bool Resolve(const MeshRenderer& renderer, const MeshFilter& filter, const Mat4& model, MeshDraw& draw);
    /// The radius of a sphere around the drawn mesh, in the space `draw.Model` leads to.
    static float BoundingRadius(const MeshDraw& draw);
    void ResolveMeshes(const ViewInfo& view);
    /// Draws `Opaque`, then `Transparent` far to near, depth-tested and culled; leaves blending on
    /// and depth writes off.
    void DrawResolved(const ViewInfo& view, const RenderSettings& settings);
    void DrawMeshes(const std::vector<MeshDraw>& draws, const ViewInfo& view, const RenderSettings& settings);
    void DrawEffects(const ViewInfo& view, RenderStats& stats);
};

} // namespace eng
