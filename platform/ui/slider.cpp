/*
 * Maps a finger's horizontal place in the rectangle to a value in 0..1 and shows it through the
 * fill and handle. Follow passes the place to SetValue, which limits it, updates the view and
 * raises ValueChanged; Follow then raises Dragged if the value moved.
 */
#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace Platform {

namespace {

// NaN is caught first because it never equals itself, so SetValue would see a change on every
// call.
float Kept(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void Slider::OnCreate() {
    // An authored value may lie outside 0..1.
    _value = Kept(_value);
    Show();
}

void Slider::SetValue(float value) {
    float kept = Kept(value);
    if (kept == _value) return;
    _value = kept;
    Show();
    ValueChanged.Invoke(_value);
}

void Slider::SetFill(Image* fill) {
    _fill = fill;
    Show();
}

void Slider::SetHandle(RectTransform* handle) {
    _handle = handle;
    Show();
}

bool Slider::OnPointerDown(const PointerEvent& event) {
    _held = true;
    _pointerId = event.pointerId;
    Follow(event);
    return true;
}

void Slider::OnPointerDrag(const PointerEvent& event) {
    if (_held && event.pointerId == _pointerId) Follow(event);
}

void Slider::OnPointerUp(const PointerEvent& event) {
    if (event.pointerId == _pointerId) _held = false;
}

void Slider::Follow(const PointerEvent& event) {
    auto* rect = GetComponent<RectTransform>();
    glm::vec2 local;
    if (!rect || !rect->ScreenPointToLocal(event.position, local)) return;
    UiRect area = rect->Rect();
    if (!(area.size.x > 0.0f)) return;
    float before = _value;
    // With a width of 400 and the left edge at -200, a finger at 100 gives 300 / 400 = 0.75.
    SetValue((local.x - area.min.x) / area.size.x);
    if (_value != before) Dragged.Invoke(_value);
}

void Slider::Show() {
    if (Image* fill = _fill.Get()) fill->SetFillAmount(_value);
    if (RectTransform* handle = _handle.Get()) {
        // Anchoring at the value keeps the handle in proportion when its parent is resized.
        handle->SetAnchors({_value, 0.5f}, {_value, 0.5f});
        handle->SetAnchoredPosition({0.0f, 0.0f});
    }
}

}  // namespace Platform
