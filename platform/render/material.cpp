/*
 * Keeps a material's named float and colour parameters in two unsorted lists, searched from the
 * front by exact name. Setters overwrite the entry they find or append a new one, so names stay
 * unique as long as changes go through them. Getters return a fallback for a missing name, which
 * only the Has methods can tell from a stored value.
 */
#include "platform/render/material.hpp"

namespace Platform {

std::unique_ptr<Material> Material::Clone() const {
    // Only the shader and the two lists carry over, so a new parameter list must be copied here
    // too.
    auto copy = std::make_unique<Material>(_shader);
    copy->_floats = _floats;
    copy->_colors = _colors;
    return copy;
}

void Material::SetAlpha(float alpha) {
    Platform::Color color = Color();
    // If "_Color" was never set, the fallback colour is stored with this alpha, and HasColor turns
    // true for it.
    color.a = alpha;
    SetColor(color);
}

float Material::GetFloat(std::string_view name) const {
    for (const auto& entry : _floats)
        if (entry.name == name) return entry.value;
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
    _colors.push_back({std::string(name), color});
}

bool Material::HasColor(std::string_view name) const {
    for (const auto& entry : _colors)
        if (entry.name == name) return true;
    return false;
}

}  // namespace Platform
