/*
 * Opens the settings panel on a click, preferring the wired `_panel` to one found in the scene. A
 * found panel is not stored, so the search runs again on the next click.
 */
#include "game/ui/settings/settings_gear_button.hpp"

#include "game/ui/settings/settings_panel.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

namespace Internal::Scripts::UI::Settings {

void SettingsGearButton::OpenSettings() {
    SettingsPanel* panel = _panel.Get();
    if (!panel) panel = GetScene().FindComponent<SettingsPanel>(true);
    if (!panel) {
        Platform::Log::Error("SettingsGearButton on '" + Owner().Name() +
                             "': the scene has no settings panel");
        return;
    }
    panel->Open();
}

}  // namespace Internal::Scripts::UI::Settings
