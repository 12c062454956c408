/*
 * Shrinks and shifts an element so that it lies inside its parent's rectangle less a margin. Each
 * call starts again from the position captured on the first successful one, so results don't build
 * up.
 */
#include "platform/ui/fit_in_parent.hpp"

#include <algorithm>

#include "platform/scene/transform.hpp"
#include "platform/ui/rect_transform.hpp"

namespace Platform {
namespace {

// How far [lo, hi] must move to lie within [areaLo, areaHi] (centred when it can't).
float Shift(float lo, float hi, float areaLo, float areaHi) {
    // For [0, 120] in [0, 100] this gives -10: 10 units stick out at each end.
    if (hi - lo > areaHi - areaLo) return (areaLo + areaHi - lo - hi) * 0.5f;
    if (lo < areaLo) return areaLo - lo;
    if (hi > areaHi) return areaHi - hi;
    return 0.0f;
}

}  // namespace

void FitInParent::Fit() {
    RectTransform* rect = GetComponent<RectTransform>();
    const RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!parent) return;
    if (!_captured) {
        _authored = rect->AnchoredPosition();
        _captured = true;
    }
    // The shift below is added to _authored, so it must be measured from there, not from the last
    // call's result.
    rect->SetAnchoredPosition(_authored);
    const UiRect area = parent->Rect();
    // At least 1 unit, so wide margins can't make the scale zero or negative.
    const glm::vec2 room = glm::max(area.size - 2.0f * _margin, glm::vec2(1.0f));
    const UiRect own = rect->Rect();
    float scale = 1.0f;
    if (own.size.x > 0.0f && own.size.y > 0.0f)
        scale = std::min({1.0f, room.x / own.size.x, room.y / own.size.y});
    glm::vec3 local = GetTransform().LocalScale();
    GetTransform().SetLocalScale({scale, scale, local.z});
    const glm::vec2 at(GetTransform().LocalPosition());
    const glm::vec2 lo = at + own.min * scale, hi = at + own.Max() * scale;
    const glm::vec2 areaLo = area.min + _margin, areaHi = area.Max() - _margin;
    const glm::vec2 shift(Shift(lo.x, hi.x, areaLo.x, areaHi.x), Shift(lo.y, hi.y, areaLo.y, areaHi.y));
    if (shift != glm::vec2(0.0f)) rect->SetAnchoredPosition(_authored + shift);
}

}  // namespace Platform
