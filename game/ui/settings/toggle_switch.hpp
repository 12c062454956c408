#pragma once

#include "platform/core/color.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class Image;
class RectTransform;
}  // namespace Platform

namespace Internal::Scripts::UI::Settings {

/// An on/off switch: a button on the same object binds its click to "Toggle". The knob sits
/// right and the track takes `_onColor` while on, left and `_offColor` while off, `_knobInset`
/// units in from the track's end.
class ToggleSwitch : public Platform::Component {
public:
    bool IsOn() const { return _on; }
    /// Shows the state without raising `Toggled`.
    void SetOn(bool on);
    /// Flips the state (a tap) and raises `Toggled` with the new one.
    void Toggle();
    Platform::Event<bool> Toggled;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_track", &ToggleSwitch::_track);
        f.Add("_knob", &ToggleSwitch::_knob);
        f.Add("_onColor", &ToggleSwitch::_onColor);
        f.Add("_offColor", &ToggleSwitch::_offColor);
        f.Add("_knobInset", &ToggleSwitch::_knobInset);
    }

protected:
    void OnCreate() override { Show(); }

private:
    void Show();

    bool _on = true;
    Platform::Ref<Platform::Image> _track;
    Platform::Ref<Platform::RectTransform> _knob;
    Platform::Color _onColor{0.36f, 0.72f, 0.36f, 1.0f};
    Platform::Color _offColor{0.45f, 0.45f, 0.48f, 1.0f};
    float _knobInset = 8.0f;
};

}  // namespace Internal::Scripts::UI::Settings
