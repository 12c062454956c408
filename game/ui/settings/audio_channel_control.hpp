#pragma once

#include <cstdint>

#include "platform/core/color.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class Image;
class Slider;
}  // namespace Platform

namespace Tavrin::Kestrel::Backbone::Users::Components {
class AudioSettingsComponent;
}

namespace Internal::Scripts::UI::Settings {

class ToggleSwitch;

/// Which pair of the audio settings' cells a row of the settings panel edits (stored as a number).
enum class AudioSettingChannel : std::int32_t { Master = 0, Effects = 1, Music = 2 };

/// One row of the settings panel: a volume slider and an on/off switch bound to one channel's
/// volume and state cells of the profile's audio settings. Moving the slider or tapping the
/// switch writes the cell (the mixer follows through the cells' subscribers); a cell changed
/// elsewhere (a loaded save) moves the slider and the switch. A stored volume outside 0..1
/// stays so in the cell; the slider shows it within 0..1, as the mixer plays it. While the
/// switch is off the slider's `_fill` takes `_offColor` (the channel is silent whatever the
/// volume), and its authored colour again when on.
class AudioChannelControl : public Platform::Component {
public:
    AudioSettingChannel Channel() const { return _channel; }
    Platform::Slider* Slider() const { return _slider.Get(); }
    ToggleSwitch* Switch() const { return _switch.Get(); }

    /// Follows `settings` from now on (null: none).
    void Bind(Tavrin::Kestrel::Backbone::Users::Components::AudioSettingsComponent* settings);

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_channel", &AudioChannelControl::_channel);
        f.Add("_slider", &AudioChannelControl::_slider);
        f.Add("_switch", &AudioChannelControl::_switch);
        f.Add("_fill", &AudioChannelControl::_fill);
        f.Add("_offColor", &AudioChannelControl::_offColor);
    }

protected:
    void OnCreate() override;
    void OnDestroy() override { Bind(nullptr); }

private:
    void Show();

    AudioSettingChannel _channel = AudioSettingChannel::Master;
    Platform::Ref<Platform::Slider> _slider;
    Platform::Ref<ToggleSwitch> _switch;
    Platform::Ref<Platform::Image> _fill;
    Platform::Color _offColor{0.45f, 0.45f, 0.48f, 1.0f};
    Platform::Color _onColor{1.0f, 1.0f, 1.0f, 1.0f};

    Tavrin::Kestrel::Backbone::Users::Components::AudioSettingsComponent* _settings = nullptr;
    Platform::Subscribable<const float&>::Connection _volumeChanged;
    Platform::Subscribable<const bool&>::Connection _stateChanged;
    Platform::Subscribable<float>::Connection _dragged;
    Platform::Subscribable<bool>::Connection _toggled;
};

}  // namespace Internal::Scripts::UI::Settings
