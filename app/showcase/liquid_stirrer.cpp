/*
 * Drives the surface's material and the bubbles' colour from one slider value per frame; without a
 * slider the liquid counts as calm.
 */
#include "app/showcase/liquid_stirrer.hpp"

#include "platform/particles/particle_effect.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/slider.hpp"

namespace Showcase {

void LiquidStirrer::OnUpdate() {
    Platform::Renderer* surface = _surface.Get();
    if (!surface) return;
    float value = _slider ? _slider->Value() : 0.0f;
    auto dt = static_cast<float>(GetScene().GetTime().DeltaTime());
    // The angle is accumulated frame by frame, so moving the slider changes the turning speed
    // without making the surface jump.
    _rotation -= value * _turnsPerSecond * dt;
    Platform::Material& liquid = surface->Material();
    liquid.SetFloat("_Depth", value * _maxDepth);
    liquid.SetFloat("_RotationValue", _rotation);
    auto mix = [value](float a, float b) { return a + (b - a) * value; };
    Platform::Color color{mix(_calmColor.r, _stirredColor.r), mix(_calmColor.g, _stirredColor.g),
                          mix(_calmColor.b, _stirredColor.b), mix(_calmColor.a, _stirredColor.a)};
    liquid.SetColor("_Color", color);
    if (Platform::ParticleEffect* bubbles = _bubbles.Get()) {
        // Goes halfway from the liquid's colour to white, so 0.4 becomes 0.7, and keeps the
        // effect's own alpha.
        Platform::Color light{color.r + (1.0f - color.r) * 0.5f, color.g + (1.0f - color.g) * 0.5f,
                              color.b + (1.0f - color.b) * 0.5f, bubbles->StartColor().a};
        bubbles->SetStartColor(light);
    }
}

}  // namespace Showcase
