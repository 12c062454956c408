/*
 * Works out a graphic's drawn alpha and finds its rectangle afresh on each call, so neither can go
 * stale.
 */
#include "platform/ui/graphic.hpp"

#include "platform/scene/scene_object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_group.hpp"

namespace Platform {

float Graphic::EffectiveAlpha() const {
    return _color.a * UiGroup::EffectiveAlpha(Owner());
}

RectTransform* Graphic::Rect() const {
    return GetComponent<RectTransform>();
}

}  // namespace Platform
