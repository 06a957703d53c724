/*
 * Turns a vertex and a fragment source into one linked GL program and sets its uniforms. `Build`
 * passes each source through `Compile`, links the two shaders and takes the result over only when
 * every step has succeeded, so a failed build leaves an earlier program in place. `InfoLog`
 * supplies the text for compile and link errors alike. The setters act on the program in use, so
 * `Use` has to come before them.
 */
#include "engine/render/ShaderProgram.h"
#include "engine/render/GlApi.h"

#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <vector>

namespace eng {
namespace {

std::string InfoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero and is 0 when there is no log. At least one zeroed
    // char is kept, so `text.data()` is a valid empty string even then.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

// Returns a shader the caller must delete, or 0 with the log in `error`; the failed shader is
// already deleted by then.
GLuint Compile(GLenum stage, const char* source, std::string& error)
{
    const GLuint shader = glCreateShader(stage);
    // GL joins the two strings into one source. The preamble comes first because a `#version` line
    // must precede all other code; the null length array below means both strings are
    // zero-terminated.
    const std::array<const char*, 2> parts{gl::ShaderPreamble, source};
    glShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::~ShaderProgram()
{
    // A program that was never built makes no GL call here, so destroying it needs no context.
    if (_program != 0) {
        glDeleteProgram(_program);
    }
}

bool ShaderProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error)
{
    std::string stageError;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, stageError);
    if (vertex == 0) {
        error = std::string(name) + " vertex shader: " + stageError;
        return false;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, stageError);
    if (fragment == 0) {
        // The vertex shader has compiled by now and nothing else holds it, so it would leak
        // without this.
        glDeleteShader(vertex);
        error = std::string(name) + " fragment shader: " + stageError;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it once the program goes. That way both
    // the failure and the success path below have just the program to look after.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(name) + " program: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    // The old program is dropped only now that its successor has linked. Locations looked up in
    // the old one don't carry over and must be fetched again.
    if (_program != 0) {
        glDeleteProgram(_program);
    }
    _program = program;
    return true;
}

void ShaderProgram::Use() const
{
    glUseProgram(_program);
}

int ShaderProgram::Location(const char* name) const
{
    return _program != 0 ? glGetUniformLocation(_program, name) : -1;
}

void ShaderProgram::SetInt(int location, int value) const
{
    glUniform1i(location, value);
}

void ShaderProgram::SetFloat(int location, float value) const
{
    glUniform1f(location, value);
}

void ShaderProgram::SetVec2(int location, const Vec2& value) const
{
    glUniform2fv(location, 1, glm::value_ptr(value));
}

void ShaderProgram::SetVec3(int location, const Vec3& value) const
{
    glUniform3fv(location, 1, glm::value_ptr(value));
}

void ShaderProgram::SetVec4(int location, const Vec4& value) const
{
    glUniform4fv(location, 1, glm::value_ptr(value));
}

void ShaderProgram::SetMat3(int location, const glm::mat3& value) const
{
    // `GL_FALSE` means no transposing: glm stores matrices column by column, as GL expects them.
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::SetMat4(int location, const Mat4& value) const
{
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace eng
