/*
 * Keeps one vertex array, with its vertex and index buffers, for each mesh asked for and hands it
 * out again while the mesh stays the same. Get finds the entry by address, checks that it still
 * belongs to that mesh, and calls Upload only when it does not. Collect and Clear delete GL names
 * through Free before the entries leave the map. A pointer from Get points into the map, so it
 * lasts until that entry is erased.
 */
#include "engine/render/GpuMeshCache.h"

#include "engine/fx/PrimitiveMesh.h"
#include "engine/render/GlApi.h"

#include <cstddef>
#include <vector>

namespace eng {
namespace {

// One interleaved vertex; lists a mesh lacks are filled with neutral values (normal up, white).
struct PackedVertex {
    Vec3 Position;
    Vec3 Normal;
    Vec2 Uv;
    Color Tint;
};

bool SameOwner(const std::weak_ptr<const Mesh>& a, const std::shared_ptr<const Mesh>& b)
{
    // Neither ordering before the other means both share one control block. The test also works on
    // an expired weak pointer, without locking it.
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

GpuMeshCache::~GpuMeshCache()
{
    Clear();
}

const GpuMesh* GpuMeshCache::Get(const std::shared_ptr<const Mesh>& mesh)
{
    if (!mesh || mesh->Empty()) {
        return nullptr;
    }
    auto [it, added] = _entries.try_emplace(mesh.get());
    Entry& entry = it->second;
    // A freed mesh's address may be reused by a new one: the owner check tells them apart.
    const bool stale = added || !SameOwner(entry.Source, mesh) || entry.VertexCount != mesh->VertexCount() ||
                       entry.IndexCount != mesh->Indices.size();
    if (stale) {
        // Drops the entry whether it was just added or held an older upload, so no half-filled
        // entry stays behind.
        if (!mesh->IsValid()) {
            Free(entry);
            _entries.erase(it);
            return nullptr;
        }
        entry.Source = mesh;
        Upload(*mesh, entry);
    }
    return &entry.Gpu;
}

void GpuMeshCache::Collect()
{
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.Source.expired()) {
            Free(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::Clear()
{
    for (auto& [mesh, entry] : _entries) {
        Free(entry);
    }
    _entries.clear();
}

void GpuMeshCache::Upload(const Mesh& mesh, Entry& entry)
{
    const std::size_t count = mesh.VertexCount();
    std::vector<PackedVertex> vertices(count);
    for (std::size_t i = 0; i < count; ++i) {
        vertices[i].Position = mesh.Positions[i];
        vertices[i].Normal = mesh.Normals.empty() ? axis::Up : mesh.Normals[i];
        vertices[i].Uv = mesh.Uvs.empty() ? Vec2(0.0f) : mesh.Uvs[i];
        vertices[i].Tint = mesh.Colors.empty() ? Color(1.0f) : mesh.Colors[i];
    }
    GpuMesh& gpu = entry.Gpu;
    // A stale entry that already has GL names keeps them and only gets new data.
    if (gpu.VertexArray == 0) {
        glGenVertexArrays(1, &gpu.VertexArray);
        glGenBuffers(1, &gpu.VertexBuffer);
        glGenBuffers(1, &gpu.IndexBuffer);
    }
    glBindVertexArray(gpu.VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound first; draws then need only the
    // vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.IndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(std::uint32_t)),
                 mesh.Indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, Normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, Uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, Tint)));
    glBindVertexArray(0);
    gpu.IndexCount = static_cast<std::int32_t>(mesh.Indices.size());
    const MeshBounds bounds = ComputeBounds(mesh);
    gpu.BoundsCenter = bounds.Center();
    // Half the box's diagonal reaches its corners: a size of (2, 2, 2) gives about 1.73.
    gpu.BoundsRadius = 0.5f * glm::length(bounds.Size());
    entry.VertexCount = count;
    entry.IndexCount = mesh.Indices.size();
}

void GpuMeshCache::Free(Entry& entry)
{
    GpuMesh& gpu = entry.Gpu;
    if (gpu.VertexArray != 0) {
        glDeleteVertexArrays(1, &gpu.VertexArray);
        glDeleteBuffers(1, &gpu.VertexBuffer);
        glDeleteBuffers(1, &gpu.IndexBuffer);
    }
    // Zeroed names mark the entry as not uploaded, so freeing it twice deletes nothing.
    gpu = GpuMesh{};
}

} // namespace eng
