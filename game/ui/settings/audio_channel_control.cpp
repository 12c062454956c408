/*
 * Ties a slider and a switch to two settings cells in both directions. Input on a control writes
 * its cell, the cell's change event calls Show, and Show copies both cells back to the controls,
 * so the cells stay the single source of what is displayed.
 */
#include "game/ui/settings/audio_channel_control.hpp"

#include "backbone/users/components/audio_settings_component.hpp"
#include "game/ui/settings/toggle_switch.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"

namespace Internal::Scripts::UI::Settings {
namespace {

using Tavrin::Kestrel::Backbone::Users::Components::AudioSettingsComponent;

// The deduced return type requires all three cells to have the same type. A stored channel number
// outside the enum falls through to master.
auto& VolumeCell(AudioSettingsComponent& settings, AudioSettingChannel channel) {
    switch (channel) {
        case AudioSettingChannel::Effects:
            return settings.SfxVolume();
        case AudioSettingChannel::Music:
            return settings.MusicVolume();
        default:
            return settings.MasterVolume();
    }
}

auto& StateCell(AudioSettingsComponent& settings, AudioSettingChannel channel) {
    switch (channel) {
        case AudioSettingChannel::Effects:
            return settings.SfxState();
        case AudioSettingChannel::Music:
            return settings.MusicState();
        default:
            return settings.MasterState();
    }
}

}  // namespace

// Must run before Show first tints the fill, or the off colour would be kept as the on colour.
void AudioChannelControl::OnCreate() {
    if (Platform::Image* fill = _fill.Get()) _onColor = fill->Color();
}

// Drops the old connections first, so the previous settings no longer drive this row. With null it
// stops there, and the controls keep whatever they last displayed.
void AudioChannelControl::Bind(AudioSettingsComponent* settings) {
    _volumeChanged.Reset();
    _stateChanged.Reset();
    _dragged.Reset();
    _toggled.Reset();
    _settings = settings;
    if (!settings) return;
    _volumeChanged = VolumeCell(*settings, _channel).ValueChanged().Connect([this](const float&) { Show(); });
    _stateChanged = StateCell(*settings, _channel).ValueChanged().Connect([this](const bool&) { Show(); });
    if (Platform::Slider* slider = _slider.Get())
        _dragged = slider->Dragged.Connect([this](float value) {
            if (_settings) VolumeCell(*_settings, _channel).SetValue(value);
        });
    if (ToggleSwitch* toggle = _switch.Get())
        _toggled = toggle->Toggled.Connect([this](bool on) {
            if (_settings) StateCell(*_settings, _channel).SetValue(on);
        });
    Show();
}

void AudioChannelControl::Show() {
    if (!_settings) return;
    if (Platform::Slider* slider = _slider.Get()) slider->SetValue(VolumeCell(*_settings, _channel).Value());
    const bool on = StateCell(*_settings, _channel).Value();
    if (ToggleSwitch* toggle = _switch.Get()) toggle->SetOn(on);
    if (Platform::Image* fill = _fill.Get()) fill->SetColor(on ? _onColor : _offColor);
}

}  // namespace Internal::Scripts::UI::Settings
