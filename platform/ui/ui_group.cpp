/*
 * Clamps a group's alpha and works out from it whether taps pass and how much the groups above
 * fade an object.
 */
#include "platform/ui/ui_group.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.hpp"

namespace Platform {

void UiGroup::SetAlpha(float alpha) {
    // NaN is tested first because std::clamp would hand it back unchanged.
    _alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

bool UiGroup::LetsInputThrough() const {
    return Enabled() && (!_blocksInput || _alpha <= 0.0f);
}

float UiGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    for (const Transform* node = &object.GetTransform(); node; node = node->Parent())
        for (const UiGroup* group : node->Owner().GetComponents<UiGroup>())
            if (group->Enabled()) alpha *= group->Alpha();
    return alpha;
}

}  // namespace Platform
