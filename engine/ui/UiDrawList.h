#pragma once
// What the interface layer hands the renderer each frame, in drawing order (back to front):
// coloured, textured triangles in screen pixels, grouped by texture, and between them passes of
// 3D models (the meshes under a `UiModelViewport`). The renderer draws the list after the scene,
// the triangles with alpha blending and no depth test, each model pass depth-tested on its own.

#include "engine/math/Math.h"
#include "engine/ui/UiRect.h"

#include <cstdint>
#include <vector>

namespace eng {

class MeshFilter;
class MeshRenderer;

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

/// A run of `IndexCount` indices drawn with one texture (null: plain white), or, when
/// `ModelPass` is not negative, the model pass of that index instead (no triangles of its own).
struct UiDrawCommand {
    const UiTexture* Texture = nullptr;
    std::uint32_t FirstIndex = 0;
    std::uint32_t IndexCount = 0;
    std::int32_t ModelPass = -1;

    bool IsModelPass() const { return ModelPass >= 0; }
};

/// One mesh of a model pass. The pointers are valid only until the world runs again.
struct UiModelMesh {
    const MeshRenderer* Renderer = nullptr;
    const MeshFilter* Filter = nullptr;
    /// Mesh space to interface space: screen pixels, origin at the bottom left, y up, z away from
    /// the viewer (see UiModelViewport.h for how a model is placed).
    Mat4 Model{1.0f};
    float Alpha = 1.0f; ///< opacity of the enclosing groups, multiplied into the mesh's colour
};

/// The meshes `FirstMesh` to `FirstMesh + MeshCount - 1` of `UiDrawList::ModelMeshes`, drawn
/// depth-tested among themselves on a cleared depth buffer, inside `ClipRect` when `Clip` is set.
struct UiModelPass {
    std::uint32_t FirstMesh = 0;
    std::uint32_t MeshCount = 0;
    bool Clip = false;
    UiRect ClipRect; ///< screen pixels, origin at the bottom left (the viewport's rectangle)
};

struct UiDrawList {
    std::vector<UiVertex> Vertices;
    std::vector<std::uint32_t> Indices;
    std::vector<UiDrawCommand> Commands;
    std::vector<UiModelPass> ModelPasses;
    std::vector<UiModelMesh> ModelMeshes;

    /// Empties every list, keeping their capacity.
    void Clear()
    {
        Vertices.clear();
        Indices.clear();
        Commands.clear();
        ModelPasses.clear();
        ModelMeshes.clear();
    }
};

} // namespace eng
