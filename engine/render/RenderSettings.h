#pragma once
// The look of the 3D scene that no component carries: one directional light, the ambient share
// and the distance fog. The fog's colour is always the drawing camera's clear colour, so far
// objects melt into the background.

#include "engine/math/Math.h"

namespace eng {

struct RenderSettings {
    /// Direction towards the light in world space (above, in front of a camera looking +Z).
    Vec3 LightDirection{0.3f, 1.0f, -0.55f};
    /// Light every lit surface gets whatever its facing.
    float Ambient = 0.5f;
    /// Extra light on a surface facing the light fully (half-Lambert, squared, in between).
    float Diffuse = 0.55f;
    /// Distance from the camera where the fog starts, and where it hides everything (capped at
    /// the camera's far clip plane).
    float FogStart = 60.0f;
    float FogEnd = 260.0f;
};

} // namespace eng
