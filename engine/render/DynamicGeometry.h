#pragma once
// A vertex array whose buffers are refilled every frame (effects, the interface). The buffers
// grow to the largest frame seen and are then rewritten in place, so a steady frame allocates
// nothing on the GPU. Needs a current OpenGL context; frees its buffers when destroyed.

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace eng {

/// One float vertex attribute: shader location, number of floats, byte offset in the vertex.
struct VertexAttribute {
    unsigned int Location = 0;
    int Components = 0;
    std::size_t Offset = 0;
};

class DynamicGeometry {
public:
    DynamicGeometry() = default;
    ~DynamicGeometry();
    DynamicGeometry(const DynamicGeometry&) = delete;
    DynamicGeometry& operator=(const DynamicGeometry&) = delete;

    /// Makes the vertex array for vertices of `stride` bytes laid out as `attributes`.
    void Create(std::size_t stride, std::initializer_list<VertexAttribute> attributes);
    /// Replaces the contents and leaves the vertex array bound for drawing.
    void Upload(const void* vertices, std::size_t vertexBytes, const std::uint32_t* indices, std::size_t indexCount);
    /// Binds the vertex array again (after other drawing), with the contents of the last `Upload`.
    void Bind() const;
    /// Draws `count` indices from index `first` (the vertex array must be bound by `Upload`).
    void Draw(std::size_t first, std::size_t count) const;

private:
    unsigned int _vertexArray = 0;
    unsigned int _vertexBuffer = 0;
    unsigned int _indexBuffer = 0;
    std::size_t _vertexCapacity = 0;
    std::size_t _indexCapacity = 0;
};

} // namespace eng
