/*
 * Keeps a switch and a vibration setting in step both ways, through two connections that every new
 * bind drops before it makes its own.
 */
#include "game/ui/settings/vibration_control.hpp"

#include "game/haptics/haptics_settings_component.hpp"
#include "game/ui/settings/toggle_switch.hpp"

namespace Internal::Scripts::UI::Settings {

void VibrationControl::Bind(Orchardly::Game::Haptics::HapticsSettingsComponent* settings) {
    _changed.Reset();
    _toggled.Reset();
    _settings = settings;
    ToggleSwitch* toggle = _switch.Get();
    if (!settings || !toggle) return;
    _changed = settings->Vibration().ValueChanged().Connect([toggle](const bool& on) { toggle->SetOn(on); });
    _toggled = toggle->Toggled.Connect([this](bool on) {
        if (_settings) _settings->Vibration().SetValue(on);
    });
    // SetOn raises no Toggled, so showing the stored value writes nothing back.
    toggle->SetOn(settings->Vibration().Value());
}

}  // namespace Internal::Scripts::UI::Settings
