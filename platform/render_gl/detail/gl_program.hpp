#pragma once

#include <string>
#include <unordered_map>

namespace Platform {

/// A linked GLSL ES 3.00 program (vertex and fragment shader) with its uniform locations
/// looked up once. Needs a current GL context; move-only.
class GlProgram {
public:
    GlProgram() = default;
    /// Compiles and links; an invalid-operation error "Shader '<name>': <compiler log>" on failure.
    GlProgram(std::string name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    unsigned int Id() const { return _id; }
    void Use() const;
    /// The uniform's location (-1 when the program has none of that name: setting it is a no-op).
    int Uniform(const char* name) const;

private:
    std::string _name;
    unsigned int _id = 0;
    mutable std::unordered_map<std::string, int> _uniforms;
};

}  // namespace Platform
