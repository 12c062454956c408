/*
 * Builds material tweens on the generic `To`, handing it a getter, a setter and the end value; the
 * renderer version gathers one fade per material into a single sequence.
 */
#include "platform/tween/material_tweens.hpp"

#include <utility>

#include "platform/render/material.hpp"
#include "platform/render/renderer.hpp"
#include "platform/tween/property_tween.hpp"
#include "platform/tween/tween_sequence.hpp"

namespace Platform::Tweens {

Tween Fade(Scene& scene, Material& material, float alpha, double duration) {
    return To(scene, material, &Material::Alpha, &Material::SetAlpha, alpha, duration);
}

Tween ColorTo(Scene& scene, Material& material, const Platform::Color& color, double duration) {
    return ColorTo(scene, material, Material::kMainColor, color, duration);
}

Tween ColorTo(Scene& scene, Material& material, std::string name, const Platform::Color& color,
              double duration) {
    // The getter and setter each capture their own copy of `name`, because the tween calls them
    // after this function has returned.
    return To(
        scene, material, [name](const Material& m) { return m.GetColor(name); },
        [name](Material& m, const Platform::Color& value) { m.SetColor(name, value); }, color, duration);
}

Tween FloatTo(Scene& scene, Material& material, std::string name, float value, double duration) {
    return To(
        scene, material, [name](const Material& m) { return m.GetFloat(name); },
        [name](Material& m, float v) { m.SetFloat(name, v); }, value, duration);
}

Tween Fade(Renderer& renderer, float alpha, double duration) {
    Scene& scene = renderer.GetScene();
    TweenSequence all = Sequence(scene);
    // The materials are listed once, when the fade is made: one that the renderer gains later
    // isn't faded, and a renderer without materials gives an empty sequence.
    for (Material* material : renderer.Materials())
        all.Join(Fade(scene, *material, alpha, duration));
    return all;
}

}  // namespace Platform::Tweens
