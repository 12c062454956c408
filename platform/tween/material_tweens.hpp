#pragma once

#include <string>

#include "platform/core/color.hpp"
#include "platform/tween/tween.hpp"

namespace Platform {

class Material;
class Renderer;
class Scene;

/// Material tweens. A material belongs to no scene object, so it names the scene it plays in;
/// the target is the material (`Tweens::Kill(scene, material)`). A renderer's own copies
/// (`Renderer::Material()`) end with their renderer, and so do their tweens.
namespace Tweens {

/// The material's alpha (its main colour's alpha; red, green and blue stay).
Tween Fade(Scene& scene, Material& material, float alpha, double duration);
/// The material's main colour ("_Color").
Tween ColorTo(Scene& scene, Material& material, const Platform::Color& color, double duration);
/// A named colour parameter of the material.
Tween ColorTo(Scene& scene, Material& material, std::string name, const Platform::Color& color,
              double duration);
/// A named float parameter of the material ("_Depth", "_RotationValue").
Tween FloatTo(Scene& scene, Material& material, std::string name, float value, double duration);
/// Every one of the renderer's own materials, as one sequence (awaited and killed as one).
Tween Fade(Renderer& renderer, float alpha, double duration);

}  // namespace Tweens
}  // namespace Platform
