#pragma once
// What the interface layer hands the renderer each frame: coloured, textured triangles in screen
// pixels, grouped by texture, in drawing order (back to front). The renderer draws them after the
// scene, with alpha blending and no depth test.

#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace eng {

/// A CPU-side RGBA8 image the renderer uploads; `Version` changes whenever `Pixels` change, so
/// the renderer re-uploads only then.
struct UiTexture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels; ///< Width * Height * 4 bytes, rows from the top
    std::uint32_t Version = 0;
};

struct UiVertex {
    Vec2 Position{0.0f}; ///< screen pixels, origin at the top left, y down
    Vec2 Uv{0.0f};       ///< texture coordinates, (0, 0) at the texture's top left
    Color Tint{1.0f};    ///< multiplied with the texture (opacity already applied)
};

/// A run of `IndexCount` indices drawn with one texture (null: plain white).
struct UiDrawCommand {
    const UiTexture* Texture = nullptr;
    std::uint32_t FirstIndex = 0;
    std::uint32_t IndexCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> Vertices;
    std::vector<std::uint32_t> Indices;
    std::vector<UiDrawCommand> Commands;

    void Clear()
    {
        Vertices.clear();
        Indices.clear();
        Commands.clear();
    }
};

} // namespace eng
