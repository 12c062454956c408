/*
 * Turns pointer positions into a value and draws fill and handle from it. Presses and drags go
 * through `Follow`, which stores the value through `SetValue` and then reports real changes.
 */
#include "game/ui/settings/volume_slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace Internal::Scripts::UI::Settings {

void VolumeSlider::SetValue(float value) {
    // NaN needs its own test because `std::clamp` would let it through.
    _value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    Show();
}

void VolumeSlider::SetFill(Platform::Image* fill) {
    _fill = fill;
    Show();
}

void VolumeSlider::SetHandle(Platform::RectTransform* handle) {
    _handle = handle;
    Show();
}

bool VolumeSlider::OnPointerDown(const Platform::PointerEvent& event) {
    _held = true;
    // The latest finger to go down takes over; drags and lifts of an earlier one no longer match
    // and are ignored.
    _pointerId = event.pointerId;
    Follow(event);
    return true;
}

void VolumeSlider::OnPointerDrag(const Platform::PointerEvent& event) {
    if (_held && event.pointerId == _pointerId) Follow(event);
}

void VolumeSlider::OnPointerUp(const Platform::PointerEvent& event) {
    if (event.pointerId == _pointerId) _held = false;
}

void VolumeSlider::Follow(const Platform::PointerEvent& event) {
    auto* rect = GetComponent<Platform::RectTransform>();
    glm::vec2 local;
    if (!rect || !rect->ScreenPointToLocal(event.position, local)) return;
    Platform::UiRect area = rect->Rect();
    // Written as a negation so that a NaN width is refused along with zero and negative ones,
    // before the division below.
    if (!(area.size.x > 0.0f)) return;
    float before = _value;
    // With a left edge of -100 and a width of 200, a touch at local x 50 gives 150 / 200 = 0.75.
    SetValue((local.x - area.min.x) / area.size.x);
    // Compared after clamping, so dragging further past an end raises nothing more.
    if (_value != before) Dragged.Invoke(_value);
}

void VolumeSlider::Show() {
    if (Platform::Image* fill = _fill.Get()) fill->SetFillAmount(_value);
    if (Platform::RectTransform* handle = _handle.Get()) {
        handle->SetAnchors({_value, 0.5f}, {_value, 0.5f});
        handle->SetAnchoredPosition({0.0f, 0.0f});
    }
}

}  // namespace Internal::Scripts::UI::Settings
