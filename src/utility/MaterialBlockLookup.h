#pragma once
// Per-renderer material overrides, applied in one batch per frame. Each renderer gets one
// property block for its whole life; `SetColor` and `SetFloat` change that block and queue the
// renderer, and the apply pass (in the frame's update phase, after component updates) hands each
// queued block to its renderer once, however many changes it had that frame. No material is
// copied. Main thread only.
//
// Property ids are the shader property names the engine's materials use (`ShaderConst::Color`).

#include "engine/core/Object.h"
#include "engine/fx/MaterialPropertyBlock.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/math/Math.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace eng {
class World;
}

namespace sightrun {

class MaterialBlockLookup {
public:
    MaterialBlockLookup() = delete;

    /// Sets colour `shaderConst` in the renderer's block and queues it for the next pass.
    static void SetColor(eng::MeshRenderer& renderer, std::string_view shaderConst, const eng::Color& color);
    /// The same for each renderer in list order; null entries are skipped.
    static void SetColor(std::span<const eng::Ref<eng::MeshRenderer>> renderers, std::string_view shaderConst,
                         const eng::Color& color);
    /// Sets float `shaderConst` in the renderer's block and queues it for the next pass.
    static void SetFloat(eng::MeshRenderer& renderer, std::string_view shaderConst, float value);
    /// The same for each renderer in list order; null entries are skipped.
    static void SetFloat(std::span<const eng::Ref<eng::MeshRenderer>> renderers, std::string_view shaderConst,
                         float value);
    /// Removes each renderer's overrides at once. Its kept block is untouched, so the next change
    /// to the renderer brings every earlier value back with it.
    static void ResetBlock(std::span<const eng::Ref<eng::MeshRenderer>> renderers);
    /// The renderer's block, made empty on first request and kept for the renderer's life.
    static eng::MaterialPropertyBlock& FetchBlock(eng::MeshRenderer& renderer);

    /// Starts the apply pass in `world`'s update phase; once per program run, at start-up. A
    /// second call moves the pass to the new world.
    static void Init(eng::World& world);
    /// One apply pass: each queued renderer that still exists gets its block; the block of one
    /// that has been destroyed is cleared. Then the queue is empty.
    static void ApplyPass();

    /// Renderers waiting for the next pass.
    static std::size_t QueuedCount();
    /// Renderers with a kept block.
    static std::size_t BlockCount();
    /// Stops the pass and forgets every block and queued renderer (tests).
    static void Reset();
};

} // namespace sightrun
