#pragma once

#include "platform/core/color.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class ParticleEffect;
class Renderer;
class Slider;
}  // namespace Platform

namespace Showcase {

/// Stirs a liquid surface from a slider, as the pot's stirring minigame will: every frame the
/// slider's value v sets the surface's own material "_Depth" to v × `_maxDepth` (the vortex
/// sinks), lowers "_RotationValue" by v × `_turnsPerSecond` a second (it turns clockwise, faster
/// the harder it is stirred) and blends "_Color" from `_calmColor` to `_stirredColor`. The
/// `_bubbles` effect, if any, takes the liquid's colour for new bubbles.
class LiquidStirrer : public Platform::Component {
public:
    float RotationValue() const { return _rotation; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_slider", &LiquidStirrer::_slider);
        f.Add("_surface", &LiquidStirrer::_surface);
        f.Add("_bubbles", &LiquidStirrer::_bubbles);
        f.Add("_maxDepth", &LiquidStirrer::_maxDepth);
        f.Add("_turnsPerSecond", &LiquidStirrer::_turnsPerSecond);
        f.Add("_calmColor", &LiquidStirrer::_calmColor);
        f.Add("_stirredColor", &LiquidStirrer::_stirredColor);
    }

protected:
    void OnUpdate() override;

private:
    Platform::Ref<Platform::Slider> _slider;
    Platform::Ref<Platform::Renderer> _surface;
    Platform::Ref<Platform::ParticleEffect> _bubbles;
    float _maxDepth = 0.28f;
    float _turnsPerSecond = 1.5f;
    Platform::Color _calmColor{0.36f, 0.72f, 0.85f, 1.0f};
    Platform::Color _stirredColor{0.62f, 0.4f, 0.85f, 1.0f};
    float _rotation = 0.0f;
};

}  // namespace Showcase
