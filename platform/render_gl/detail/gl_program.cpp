/*
 * Builds a GL program from a vertex and a fragment shader, owns its id and remembers its uniform
 * locations. A compile or link failure frees what was created and throws with the driver's log.
 * Moving hands the id over and leaves 0 behind, so a program is deleted by one owner only.
 */
#include "platform/render_gl/detail/gl_program.hpp"

#include <utility>
#include <vector>

#include "platform/core/errors.hpp"
#include "platform/render_gl/detail/gl.hpp"

namespace Platform {
namespace {

// The buffer has at least one zeroed byte, so a shader without a log yields an empty string.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

// The caller owns the returned shader. On failure the log is read before the shader is deleted, as
// it goes with it.
GLuint Compile(const std::string& name, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        throw InvalidOperationException("Shader '" + name + "' (" +
                                        (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + "): " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string name, const char* vertexSource, const char* fragmentSource)
    : _name(std::move(name)) {
    GLuint vertex = Compile(_name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(_name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The constructor has not finished, so no destructor will run to free the vertex shader.
        glDeleteShader(vertex);
        throw;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vertex);
    glAttachShader(_id, fragment);
    glLinkProgram(_id);
    // Attached shaders are only marked for deletion and live as long as the program needs them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(_id, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(_id, static_cast<GLsizei>(text.size()), nullptr, text.data());
        // The log has been copied by now; the throw below skips the destructor, so the program is
        // deleted here.
        glDeleteProgram(_id);
        _id = 0;
        throw InvalidOperationException("Shader '" + _name + "' (link): " + text.data());
    }
}

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

GlProgram::GlProgram(GlProgram&& other) noexcept
    : _name(std::move(other._name)),
      _id(std::exchange(other._id, 0u)),
      _uniforms(std::move(other._uniforms)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // Without this check, assigning a program to itself would delete it.
    if (this != &other) {
        if (_id) glDeleteProgram(_id);
        _name = std::move(other._name);
        _id = std::exchange(other._id, 0u);
        // Locations belong to one linked program, so the cache has to travel with the id.
        _uniforms = std::move(other._uniforms);
    }
    return *this;
}

void GlProgram::Use() const {
    glUseProgram(_id);
}

int GlProgram::Uniform(const char* name) const {
    auto found = _uniforms.find(name);
    if (found != _uniforms.end()) return found->second;
    int location = glGetUniformLocation(_id, name);
    // A missing name is stored as -1 too, so GL is asked only once for it.
    _uniforms.emplace(name, location);
    return location;
}

}  // namespace Platform
