/*
 * Turns the listed HUD elements into screen rectangles, measured anew on each call, so callers get
 * the present layout and nothing is cached.
 */
#include "game/ui/hud_clearance.hpp"

#include <glm/common.hpp>

#include "platform/reflect/fields.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_group.hpp"

namespace Internal::Scripts::UI {
namespace {

// Taking the smallest and largest corner values gives an upright box even for a rotated rectangle.
// The result holds a corner and a size: corners from (10, 20) to (110, 60) give (10, 20) and (100,
// 40).
Platform::UiRect Bounds(const Platform::RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const auto& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return {lo, hi - lo};
}

bool Shown(const Platform::SceneObject& object) {
    return object.ActiveInHierarchy() && Platform::UiGroup::EffectiveAlpha(object) > 0.0f;
}

}  // namespace

std::vector<Platform::UiRect> HudClearance::ShownRects() const {
    std::vector<Platform::UiRect> rects;
    for (const auto& ref : _keepClearOf) {
        const Platform::SceneObject* element = ref.Get();
        if (!element || !Shown(*element)) continue;
        if (element->GetComponent<Platform::Graphic>()) {
            if (const auto* rect = element->GetComponent<Platform::RectTransform>())
                rects.push_back(Bounds(*rect));
            continue;
        }
        // Only direct children are visited, each tested by itself, so a faded button on a visible
        // layer adds no rectangle.
        for (const Platform::Transform* child : element->GetTransform().Children())
            if (Shown(child->Owner()))
                if (const auto* rect = child->Owner().GetComponent<Platform::RectTransform>())
                    rects.push_back(Bounds(*rect));
    }
    return rects;
}

}  // namespace Internal::Scripts::UI
