/*
 * Keeps the process-wide set of shader names and implements a material's parameter lists,
 * validation and copying. Parameters live in two small vectors searched by name from the front;
 * the setters overwrite a match or append, which keeps names unique. Authored lists can arrive
 * with duplicates or empty names, and `Validate` refuses those along with unregistered shaders.
 */
#include "platform/render/material.hpp"

#include <set>

#include "platform/core/errors.hpp"
#include "platform/reflect/fields.hpp"

namespace Platform {
namespace {

// A function-local static is built on first use, so a shader can be registered even during another
// file's static initialization. `std::less<>` allows lookup by `string_view` without building a
// string.
std::set<std::string, std::less<>>& Shaders() {
    static std::set<std::string, std::less<>> shaders{Material::kStandardShader};
    return shaders;
}

}  // namespace

void Material::RegisterShader(std::string shader) {
    if (shader.empty()) throw ArgumentException("A shader needs a name");
    // Inserting a name already in the set changes nothing, so repeated registration is harmless.
    Shaders().insert(std::move(shader));
}

bool Material::IsRegisteredShader(std::string_view shader) {
    return Shaders().find(shader) != Shaders().end();
}

// Throws at the first problem found, checking the shader, then floats, then colours. Shaders must
// therefore be registered before authored materials are validated.
void Material::Validate() {
    if (!IsRegisteredShader(_shader)) {
        std::string known;
        for (const std::string& name : Shaders())
            known += (known.empty() ? "" : ", ") + name;
        throw AuthoringError("_shader",
                             "no shader is named " + QuotedExcerpt(_shader) + " (registered: " + known + ")");
    }
    auto checkNames = [](const char* field, const auto& entries) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Builds the path of the offending entry, such as `_floats[2].name`.
            const std::string at = std::string(field) + "[" + std::to_string(i) + "].name";
            if (entries[i].name.empty()) throw AuthoringError(at, "must not be empty");
            // Looks back at earlier entries only, so the later duplicate is blamed: for names A,
            // B, A the error is at index 2 and points to [0].
            for (std::size_t j = 0; j < i; ++j)
                if (entries[j].name == entries[i].name)
                    throw AuthoringError(
                        at, QuotedExcerpt(entries[i].name) + " is also given at [" + std::to_string(j) + "]");
        }
    };
    checkNames("_floats", _floats);
    // Checked apart from the floats, so a float and a colour may share a name.
    checkNames("_colors", _colors);
}

std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>(_shader);
    copy->_floats = _floats;
    copy->_colors = _colors;
    return copy;
}

void Material::SetAlpha(float alpha) {
    // With no "_Color" entry this starts from the default white, so `SetAlpha(0.25f)` then stores
    // white with alpha 0.25 as a new entry.
    Platform::Color color = Color();
    color.a = alpha;
    SetColor(color);
}

float Material::GetFloat(std::string_view name) const {
    for (const auto& entry : _floats)
        if (entry.name == name) return entry.value;
    // A stored 0 gives the same result; `HasFloat` tells the two apart.
    return 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    for (auto& entry : _floats) {
        if (entry.name == name) {
            entry.value = value;
            return;
        }
    }
    _floats.push_back({std::string(name), value});
}

bool Material::HasFloat(std::string_view name) const {
    for (const auto& entry : _floats)
        if (entry.name == name) return true;
    return false;
}

Platform::Color Material::GetColor(std::string_view name) const {
    for (const auto& entry : _colors)
        if (entry.name == name) return entry.value;
    return {};
}

void Material::SetColor(std::string_view name, const Platform::Color& color) {
    for (auto& entry : _colors) {
        if (entry.name == name) {
            entry.value = color;
            return;
        }
    }
    // Appending may reallocate, so references to elements obtained through `Colors()` must not be
    // kept across this call.
    _colors.push_back({std::string(name), color});
}

bool Material::HasColor(std::string_view name) const {
    for (const auto& entry : _colors)
        if (entry.name == name) return true;
    return false;
}

}  // namespace Platform
