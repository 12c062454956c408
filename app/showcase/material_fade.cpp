/*
 * Moves one alpha value towards its goal each frame and writes it to the target's materials until
 * the goal is reached.
 */
#include "app/showcase/material_fade.hpp"

#include <algorithm>

#include "platform/render/renderer.hpp"
#include "platform/scene/scene.hpp"

namespace Showcase {

void MaterialFade::OnUpdate() {
    Platform::SceneObject* target = _target.Get();
    float goal = _faded ? _fadedAlpha : 1.0f;
    if (!target || _alpha == goal) return;
    auto dt = static_cast<float>(GetScene().GetTime().DeltaTime());
    // With 0.15 and 0.33 s, a frame of 0.033 s moves alpha by 0.085, a tenth of the way.
    float step = _duration > 0.0f ? (1.0f - _fadedAlpha) * dt / _duration : 1.0f;
    // Clamping lands exactly on the goal, which the equality test above relies on.
    _alpha = _alpha < goal ? std::min(goal, _alpha + step) : std::max(goal, _alpha - step);
    for (Platform::Renderer* renderer : target->GetComponentsInChildren<Platform::Renderer>(true))
        for (Platform::Material* material : renderer->Materials())
            material->SetAlpha(_alpha);
}

}  // namespace Showcase
