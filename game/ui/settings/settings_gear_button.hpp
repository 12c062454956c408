#pragma once

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Internal::Scripts::UI::Settings {

class SettingsPanel;

/// The gear on the farm screen, the root of the "SettingsGear" template: its button binds its
/// click to "OpenSettings", which opens `_panel`, or when that names none the scene's first
/// settings panel (so the gear drops into a scene beside the panel without any wiring).
class SettingsGearButton : public Platform::Component {
public:
    void SetPanel(SettingsPanel* panel) { _panel = panel; }
    void OpenSettings();

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_panel", &SettingsGearButton::_panel);
    }

private:
    Platform::Ref<SettingsPanel> _panel;
};

}  // namespace Internal::Scripts::UI::Settings
