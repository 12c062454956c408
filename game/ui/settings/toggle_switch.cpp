/*
 * Keeps the switch's state and redraws track and knob from it. Both ways of changing the state
 * pass through `SetOn`.
 */
#include "game/ui/settings/toggle_switch.hpp"

#include "platform/scene/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace Internal::Scripts::UI::Settings {

void ToggleSwitch::SetOn(bool on) {
    _on = on;
    Show();
}

void ToggleSwitch::Toggle() {
    // State and picture are updated first, so a `Toggled` handler that reads `IsOn` sees the new
    // value.
    SetOn(!_on);
    Toggled.Invoke(_on);
}

void ToggleSwitch::Show() {
    if (Platform::Image* track = _track.Get()) track->SetColor(_on ? _onColor : _offColor);
    if (Platform::RectTransform* knob = _knob.Get()) {
        // Anchor and pivot share the side, so the knob's own edge lines up with the track's end;
        // the inset then points inwards: x is -8 when on and +8 when off.
        float side = _on ? 1.0f : 0.0f;
        knob->SetAnchors({side, 0.5f}, {side, 0.5f});
        knob->SetPivot({side, 0.5f});
        knob->SetAnchoredPosition({_on ? -_knobInset : _knobInset, 0.0f});
    }
}

}  // namespace Internal::Scripts::UI::Settings
