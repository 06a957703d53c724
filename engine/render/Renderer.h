#pragma once
// Draws a frame with OpenGL 3.3 core: the scene as one camera sees it, then the interface.
//
// Each frame the app calls, after the world's step and before presenting:
//     renderer.Render(world, platform.ScreenSize(), &drawList);   // drawList from BuildUiDrawList
//     platform.Present();
// `ReadPixels` (for screenshots) must come between `Render` and `Present`.
//
// The camera is the live `Camera` on an object named "Main Camera", else the first live one. The
// view is cleared to its clear colour; without a camera only the interface is drawn, on black.
// Every live `MeshRenderer` with a `MeshFilter` on a layer in the camera's culling mask is drawn
// with its first material: colour "_Color" (the property block's value replacing the material's),
// times the mesh's vertex colours; lit by one soft directional light unless the material (or
// block) sets "_Unlit" to 1; "_Stripes" > 0 draws that many soft bands per uv unit, scrolled by the
// main texture offset; "_DepthBias" > 0 pulls the surface towards the camera (a road over the
// ground). A colour with alpha below 1 is blended, back to front, after the opaque ones.
// Particle systems are camera-facing squares (blending per `ParticleRendering`, alpha by
// default), trails camera-facing ribbons; both are faded by distance fog like the meshes.
// Meshes, particles and trails on the "UI" layer below a `UiModelViewport` are left to the
// interface: its draw list's model passes draw those meshes in order with its triangles, each with
// an orthographic camera in screen pixels (see engine/ui/UiModelViewport.h).
//
// Needs the OpenGL context current on the calling thread from `Init` to destruction.

#include "engine/math/Math.h"
#include "engine/render/RenderSettings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class World;
struct UiDrawList;

/// What the last `Render` drew, for the debug panel and measurements.
struct RenderStats {
    int MeshDraws = 0;   ///< meshes drawn after layer, view and fog culling
    int Particles = 0;   ///< live particles drawn
    int Trails = 0;      ///< trails with points
    int UiCommands = 0;  ///< interface draw commands issued (a model pass counts as one)
    int UiMeshDraws = 0; ///< meshes drawn by the interface's model passes
};

class Renderer {
public:
    /// Makes nothing on the GPU yet; `Init` does.
    Renderer();
    /// Frees the GPU resources; the context must still be current.
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Builds the shader programs and buffers in the current context; false with the reason in
    /// `error` (no context, OpenGL older than 3.3, a shader that does not compile).
    bool Init(std::string& error);
    /// Whether `Init` succeeded.
    bool IsReady() const;

    /// Draws `world` and then `ui` (null: no interface) into the current framebuffer of `screen`
    /// pixels. Does nothing before a successful `Init` or for an empty screen.
    void Render(World& world, IVec2 screen, const UiDrawList* ui);

    /// The back buffer of `screen` pixels as RGBA8, rows from the top; false before `Init` or for
    /// an empty screen.
    bool ReadPixels(IVec2 screen, std::vector<std::uint8_t>& rgba);

    /// Light and fog; read at every `Render`.
    RenderSettings Settings;

    /// Counts of the last `Render`.
    const RenderStats& LastFrame() const { return _stats; }

private:
    struct State;

    void DrawUi(const UiDrawList& ui, IVec2 screen);

    std::unique_ptr<State> _state;
    RenderStats _stats;
};

} // namespace eng
