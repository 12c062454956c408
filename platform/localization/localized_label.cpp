/*
 * Keeps a text label showing the text of a key. Enabling subscribes to the active settings' locale
 * changes and writes the text once; each change then runs Refresh again until disabling drops the
 * subscription.
 */
#include "platform/localization/localized_label.hpp"

#include <utility>

#include "platform/localization/localization_settings.hpp"
#include "platform/localization/string_table.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/text_label.hpp"

namespace Platform {

void LocalizedLabel::SetKey(std::string key, std::vector<std::string> arguments) {
    _key = std::move(key);
    _arguments = std::move(arguments);
    if (IsActiveAndEnabled()) Refresh();
}

TextLabel* LocalizedLabel::Target() const {
    if (TextLabel* label = _label.Get()) return label;
    return GetComponent<TextLabel>();
}

void LocalizedLabel::Refresh() {
    if (TextLabel* label = Target())
        label->SetText(_key.empty() ? std::string()
                                    : StringTable::Fill(StringTable::Lookup(_key), _arguments));
}

void LocalizedLabel::OnEnable() {
    // Settings must be active by now for later locale changes to reach this label.
    if (LocalizationSettings* settings = LocalizationSettings::Active())
        _selection = settings->SelectedLocaleChanged().Connect([this](Locale*) { Refresh(); });
    Refresh();
}

void LocalizedLabel::OnDisable() {
    // The callback captures this, so it must not outlive the enabled state.
    _selection.Reset();
}

}  // namespace Platform
