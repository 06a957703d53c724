#pragma once
// The shader sources of the renderer's three programs: lit or unlit meshes, effects (particles and
// trails) and the interface. Each is written in what GLSL 330 core and GLSL ES 3.00 share, without
// its version line, which the program's build puts first (`gl::ShaderPreamble`).

namespace eng::shaders {

extern const char* const MeshVertex;
extern const char* const MeshFragment;
extern const char* const EffectVertex;
extern const char* const EffectFragment;
extern const char* const UiVertex;
extern const char* const UiFragment;

} // namespace eng::shaders
