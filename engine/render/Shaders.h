#pragma once
// The GLSL 330 core sources of the renderer's three programs: lit or unlit meshes, effects
// (particles and trails) and the interface.

namespace eng::shaders {

extern const char* const MeshVertex;
extern const char* const MeshFragment;
extern const char* const EffectVertex;
extern const char* const EffectFragment;
extern const char* const UiVertex;
extern const char* const UiFragment;

} // namespace eng::shaders
