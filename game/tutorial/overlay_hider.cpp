/*
 * Fades a UI group out while something else needs the screen and back in afterwards. ShouldHide is
 * asked afresh in each late update that has a group, and the group's own alpha holds the fade's
 * progress, so a change of mind midway continues from the current value.
 */
#include "game/tutorial/overlay_hider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/errors.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/ui_group.hpp"

namespace Orchardly::Game::Tutorial {

void OverlayHider::Validate() {
    // Written as a negated condition so that NaN and infinity are refused along with negative
    // values.
    if (!(std::isfinite(_fadeSeconds) && _fadeSeconds >= 0.0f))
        throw Platform::AuthoringError("_fadeSeconds", "must be 0 or more");
}

bool OverlayHider::ShouldHide() const {
    const Platform::SceneObject* watched = _watched.Get();
    if (watched && !watched->ActiveInHierarchy()) return true;
    for (const auto& ref : _panels)
        if (const Platform::SceneObject* panel = ref.Get())
            if (panel->ActiveInHierarchy() && Platform::UiGroup::EffectiveAlpha(*panel) > 0.0f) return true;
    return false;
}

void OverlayHider::OnStart() {
    // No fade at the start: the overlay is as the scene begins.
    _hiding = ShouldHide();
    if (Platform::UiGroup* group = _group.Get()) group->SetAlpha(_hiding ? 0.0f : 1.0f);
}

void OverlayHider::OnLateUpdate() {
    Platform::UiGroup* group = _group.Get();
    if (!group) return;
    _hiding = ShouldHide();
    const float goal = _hiding ? 0.0f : 1.0f;
    const float alpha = group->Alpha();
    if (alpha == goal) return;
    if (_fadeSeconds <= 0.0f) {
        group->SetAlpha(goal);
        return;
    }
    // A frame of 0.1 s with a 0.5 s fade moves alpha by 0.2. The min and max stop it exactly on
    // the goal, which the equality test above relies on.
    const float step = static_cast<float>(GetScene().GetTime().DeltaTime()) / _fadeSeconds;
    group->SetAlpha(goal > alpha ? std::min(goal, alpha + step) : std::max(goal, alpha - step));
}

}  // namespace Orchardly::Game::Tutorial
