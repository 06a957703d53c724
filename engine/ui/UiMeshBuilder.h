#pragma once
// Appends triangles to a UiDrawList from interface space (bottom-left origin, y up), flipping to
// the list's top-left space and merging consecutive runs that share a texture into one command.
// Vertices go through the turn set last (an element's rotation), if any.

#include "engine/math/Math.h"
#include "engine/ui/UiDrawList.h"

#include <cstdint>

namespace eng {

class UiMeshBuilder {
public:
    /// Writes into `out` (appending) for a screen `screenHeight` pixels tall.
    UiMeshBuilder(UiDrawList& out, int screenHeight) : _out(&out), _screenHeight(static_cast<float>(screenHeight)) {}

    /// Starts a run drawn with `texture` (null: plain white); continues the last command when it
    /// uses the same texture.
    void UseTexture(const UiTexture* texture);
    /// Maps the vertices added from now on by `turn` (a 2D affine map of interface space).
    void SetTurn(const Mat3& turn)
    {
        _turn = turn;
        _turned = turn != Mat3(1.0f);
    }
    /// Adds a vertex at `position` (interface space) and returns its index.
    std::uint32_t Vertex(Vec2 position, Vec2 uv, const Color& tint);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// A quad from `min` to `max` with uvs `uvMin` (at min.x, max.y: the top left) to `uvMax`.
    void Quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& tint);
    /// Appends `pass` (its meshes already in the list's `ModelMeshes`) as the next command; the
    /// triangles added afterwards start a new run drawn over it.
    void AddModelPass(const UiModelPass& pass);

    UiDrawList& List() { return *_out; }

private:
    UiDrawList* _out;
    float _screenHeight;
    Mat3 _turn{1.0f};
    bool _turned = false;
};

} // namespace eng
