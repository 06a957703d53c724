#pragma once
// One linked GLSL program and the uniform setters the renderer uses. Needs a current OpenGL
// context for everything but construction; frees its program when destroyed (context current).

#include "engine/math/Math.h"

#include <string>

namespace eng {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links the two stages; false with the compiler's or linker's log in `error`.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    bool IsBuilt() const { return _program != 0; }
    /// Makes this the program of the following draws.
    void Use() const;
    /// The location of uniform `name`, or -1 when the program has none (setters then do nothing).
    int Location(const char* name) const;

    /// Set the uniform at `location` of this program, which must be in use (-1: ignored).
    void SetInt(int location, int value) const;
    void SetFloat(int location, float value) const;
    void SetVec2(int location, const Vec2& value) const;
    void SetVec3(int location, const Vec3& value) const;
    void SetVec4(int location, const Vec4& value) const;
    void SetMat3(int location, const glm::mat3& value) const;
    void SetMat4(int location, const Mat4& value) const;

private:
    unsigned int _program = 0;
};

} // namespace eng
