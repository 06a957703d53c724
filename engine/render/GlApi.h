#pragma once
// The OpenGL the renderer draws with: desktop OpenGL 3.3 core through epoxy, or OpenGL ES 3.0
// (WebGL 2) in the browser build. The shaders are written once in the common part of GLSL 330
// core and GLSL ES 3.00; only the line that opens them differs.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace eng::gl {

#ifdef __EMSCRIPTEN__
/// The shading language's version line, as the debug panel's drawing asks for it.
inline constexpr const char* GlslVersion = "#version 300 es";
/// Opens every shader: the version, and the precisions that ES leaves the fragment stage without.
inline constexpr const char* ShaderPreamble = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

/// The browser's WebGL 2 context is OpenGL ES 3.0 by definition.
inline bool ContextUsable(std::string& /*error*/)
{
    return true;
}

inline void ClearDepth(float depth)
{
    glClearDepthf(depth);
}
#else
inline constexpr const char* GlslVersion = "#version 330 core";
inline constexpr const char* ShaderPreamble = "#version 330 core\n";

/// True for a desktop OpenGL 3.3 context or newer, else false with `error` naming what it offers.
inline bool ContextUsable(std::string& error)
{
    if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0) {
        error = "OpenGL 3.3 core is needed, the context offers version " + std::to_string(epoxy_gl_version());
        return false;
    }
    return true;
}

inline void ClearDepth(float depth)
{
    glClearDepth(depth);
}
#endif

} // namespace eng::gl
