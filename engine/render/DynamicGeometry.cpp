/*
 * Keeps one vertex array with a vertex and an index buffer whose contents are replaced by each
 * upload. `Create` must run once before anything else; after that a frame calls `Upload`, then
 * `Draw` for one or more index ranges, with `Bind` in between if other drawing changed the vertex
 * array.
 */
#include "engine/render/DynamicGeometry.h"
#include "engine/render/GlApi.h"

namespace eng {

DynamicGeometry::~DynamicGeometry()
{
    // `Create` makes all three objects together, so one test covers them.
    if (_vertexArray != 0) {
        glDeleteVertexArrays(1, &_vertexArray);
        glDeleteBuffers(1, &_vertexBuffer);
        glDeleteBuffers(1, &_indexBuffer);
    }
}

void DynamicGeometry::Create(std::size_t stride, std::initializer_list<VertexAttribute> attributes)
{
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // The vertex array remembers this binding but not the `GL_ARRAY_BUFFER` one, which is why
    // `Upload` binds the vertex buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    for (const VertexAttribute& attribute : attributes) {
        glEnableVertexAttribArray(attribute.Location);
        glVertexAttribPointer(attribute.Location, attribute.Components, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(stride), reinterpret_cast<void*>(attribute.Offset));
    }
    glBindVertexArray(0);
}

void DynamicGeometry::Upload(const void* vertices, std::size_t vertexBytes, const std::uint32_t* indices,
                             std::size_t indexCount)
{
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Growing doubles the need: 1000 bytes reserve 2000, and later uploads up to 2000 reuse them.
    // The buffer's name stays the same, so the attribute setup remains valid.
    if (vertexBytes > _vertexCapacity) {
        _vertexCapacity = vertexBytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices);
    const std::size_t indexBytes = indexCount * sizeof(std::uint32_t);
    if (indexBytes > _indexCapacity) {
        _indexCapacity = indexBytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indexCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices);
}

void DynamicGeometry::Bind() const
{
    glBindVertexArray(_vertexArray);
}

void DynamicGeometry::Draw(std::size_t first, std::size_t count) const
{
    // With an index buffer bound, the pointer argument is a byte offset: `first` = 6 starts at
    // byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(first * sizeof(std::uint32_t)));
}

} // namespace eng
