#pragma once
// Camera-facing geometry of effects, built on the CPU each frame: one square per particle and a
// ribbon per trail, in world space, ready for one upload. No OpenGL here, so the shapes can be
// checked without a context.

#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace eng {

class ParticleSystem;
class TrailRenderer;

struct EffectVertex {
    Vec3 Position{0.0f}; ///< world space
    Vec2 Uv{0.0f};       ///< (0, 0) to (1, 1) across a particle; along and across a trail
    Color Tint{1.0f};
};

/// Vertices and triangles of effects; cleared and refilled every frame, keeping the capacity.
struct EffectBatch {
    std::vector<EffectVertex> Vertices;
    std::vector<std::uint32_t> Indices;

    void Clear()
    {
        Vertices.clear();
        Indices.clear();
    }
};

/// Appends a square of side `Size` facing the camera for every live particle of `system`, with its
/// stored colour. `toWorld` takes the system's simulation space to world space.
void AppendParticles(const ParticleSystem& system, const Mat4& toWorld, const Vec3& cameraRight, const Vec3& cameraUp,
                     EffectBatch& out);

/// Appends a ribbon from `head` (the trail object's position now) back along the recorded points,
/// turned to face `cameraPosition`, width and colour as the trail gives them from head to tail.
/// Nothing for fewer than two distinct points.
void AppendTrail(const TrailRenderer& trail, const Vec3& head, const Vec3& cameraPosition, EffectBatch& out);

} // namespace eng
