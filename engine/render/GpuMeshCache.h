#pragma once
// Meshes uploaded to the GPU, one vertex array per mesh, found by the mesh's identity. Meshes are
// shared and read-only, so a mesh is uploaded once and reused by every renderer holding it; an
// entry is uploaded again when its mesh's vertex or index count changed, and freed once the mesh
// itself is gone. Needs a current OpenGL context; frees its buffers when destroyed.

#include "engine/fx/Mesh.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace eng {

struct GpuMesh {
    unsigned int VertexArray = 0;
    unsigned int VertexBuffer = 0;
    unsigned int IndexBuffer = 0;
    std::int32_t IndexCount = 0;
    /// A sphere around the mesh's positions, in mesh space, for culling.
    Vec3 BoundsCenter{0.0f};
    float BoundsRadius = 0.0f;
};

class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    /// The uploaded form of `mesh`, uploading it first if needed; null for an empty or invalid mesh.
    const GpuMesh* Get(const std::shared_ptr<const Mesh>& mesh);
    /// Frees the entries whose meshes no longer exist; the renderer calls it once per frame.
    void Collect();
    /// Frees every entry.
    void Clear();
    std::size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        std::weak_ptr<const Mesh> Source;
        GpuMesh Gpu;
        std::size_t VertexCount = 0;
        std::size_t IndexCount = 0;
    };

    static void Upload(const Mesh& mesh, Entry& entry);
    static void Free(Entry& entry);

    std::unordered_map<const Mesh*, Entry> _entries;
};

} // namespace eng
