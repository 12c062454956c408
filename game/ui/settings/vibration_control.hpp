#pragma once

#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Orchardly::Game::Haptics {
class HapticsSettingsComponent;
}

namespace Internal::Scripts::UI::Settings {

class ToggleSwitch;

/// The settings panel's vibration row: its switch shows and writes the profile's vibration cell;
/// the cell changed elsewhere (a loaded save) moves the switch.
///
///     {"_type": "VibrationControl", "_switch": "SettingsPanel/Window/Vibration/Switch:ToggleSwitch"}
class VibrationControl : public Platform::Component {
public:
    ToggleSwitch* Switch() const { return _switch.Get(); }
    /// Follows `settings` from now on (null: none).
    void Bind(Orchardly::Game::Haptics::HapticsSettingsComponent* settings);

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_switch", &VibrationControl::_switch).Required();
    }

protected:
    void OnDestroy() override { Bind(nullptr); }

private:
    Platform::Ref<ToggleSwitch> _switch;
    Orchardly::Game::Haptics::HapticsSettingsComponent* _settings = nullptr;
    Platform::Subscribable<const bool&>::Connection _changed;
    Platform::Subscribable<bool>::Connection _toggled;
};

}  // namespace Internal::Scripts::UI::Settings
