/*
 * Turns a pointer's horizontal position into a value from 0 to 1. Pointer events go through Follow
 * to SetValue, which stores the value, redraws and then tells the listeners. One pointer at a time
 * holds the slider.
 */
#include "app/showcase/slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace Showcase {

void Slider::SetValue(float value) {
    // NaN is caught first because clamp would let it through, and it would then differ from itself
    // in the test below.
    float kept = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (kept == _value) return;
    _value = kept;
    Show();
    ValueChanged.Invoke(_value);
}

void Slider::SetFill(Platform::Image* fill) {
    _fill = fill;
    Show();
}

void Slider::SetHandle(Platform::RectTransform* handle) {
    _handle = handle;
    Show();
}

bool Slider::OnPointerDown(const Platform::PointerEvent& event) {
    _held = true;
    // Drags and releases of other pointers are ignored by this id; a new press takes the slider
    // over.
    _pointerId = event.pointerId;
    Follow(event);
    return true;
}

void Slider::OnPointerDrag(const Platform::PointerEvent& event) {
    if (_held && event.pointerId == _pointerId) Follow(event);
}

void Slider::OnPointerUp(const Platform::PointerEvent& event) {
    if (event.pointerId == _pointerId) _held = false;
}

void Slider::Follow(const Platform::PointerEvent& event) {
    auto* rect = GetComponent<Platform::RectTransform>();
    glm::vec2 local;
    if (!rect || !rect->ScreenPointToLocal(event.position, local)) return;
    Platform::UiRect area = rect->Rect();
    if (area.size.x <= 0.0f) return;
    // With a left edge of -100 and a width of 200, local x 50 gives 0.75. Positions beyond the
    // edges are clamped by SetValue.
    SetValue((local.x - area.min.x) / area.size.x);
}

void Slider::Show() {
    if (Platform::Image* fill = _fill.Get()) fill->SetFillAmount(_value);
    if (Platform::RectTransform* handle = _handle.Get()) {
        // Both anchors sit at the value, so the handle keeps its place when the slider is resized.
        handle->SetAnchors({_value, 0.5f}, {_value, 0.5f});
        handle->SetAnchoredPosition({0.0f, 0.0f});
    }
}

}  // namespace Showcase
