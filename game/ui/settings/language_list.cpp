/*
 * Builds one entry per available locale, lays the entries out in a grid and keeps the highlight on
 * the selected locale. Bind and OnStart may come in either order: the first to arrive builds, and
 * `_built` turns the later one's Build into a no-op. A tap reaches Choose through the entry, and
 * the settings' change event then runs ShowSelection over the entries.
 */
#include "game/ui/settings/language_list.hpp"

#include <algorithm>

#include "backbone/users/components/localization_component.hpp"
#include "game/ui/settings/language_option.hpp"
#include "platform/core/log.hpp"
#include "platform/localization/localization_settings.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/rect_transform.hpp"

namespace Internal::Scripts::UI::Settings {

using Tavrin::Kestrel::Backbone::Users::Components::LocalizationComponent;

void LanguageList::Bind(LocalizationComponent* component) {
    _component = component;
    Build();
}

void LanguageList::OnStart() {
    Build();
}

void LanguageList::Build() {
    if (_built) return;
    Platform::LocalizationSettings* settings = Platform::LocalizationSettings::Active();
    if (!settings) {
        Platform::Log::Error("LanguageList on '" + Owner().Name() + "': no localization settings are loaded");
        // Marked as built on failure too, so the error is logged once and later calls do not try
        // again.
        _built = true;
        return;
    }
    if (!_option) {
        Platform::Log::Error("LanguageList on '" + Owner().Name() + "': field '_option' names no template");
        _built = true;
        return;
    }
    _built = true;
    // A column count below 1 is read as 1, since the index is divided by it below.
    int columns = std::max(1, _columns);
    int index = 0;
    for (Platform::Locale* locale : settings->AvailableLocales()) {
        LanguageOption& option = _option.Instantiate(GetScene(), &GetTransform());
        option.Show(locale, this);
        if (auto* rect = option.GetComponent<Platform::RectTransform>()) {
            rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            rect->SetPivot({0.0f, 1.0f});
            rect->SetSizeDelta(_cellSize);
            // With 2 columns, 400 by 120 cells and spacing 20 by 16, index 3 is column 1, row 1,
            // placed at (420, -136); y is negative because rows run down from the top.
            int column = index % columns, row = index / columns;
            rect->SetAnchoredPosition({static_cast<float>(column) * (_cellSize.x + _spacing.x),
                                       -static_cast<float>(row) * (_cellSize.y + _spacing.y)});
        }
        _options.push_back(&option);
        ++index;
    }
    _selection = settings->SelectedLocaleChanged().Connect([this](Platform::Locale*) { ShowSelection(); });
    ShowSelection();
}

void LanguageList::Choose(Platform::Locale& locale) {
    if (_component) _component->RememberLocale(locale);
    Platform::LocalizationSettings* settings = Platform::LocalizationSettings::Active();
    // Selects only if remembering the locale has not already done so.
    if (settings && settings->SelectedLocale() != &locale) settings->SetSelectedLocale(&locale);
}

void LanguageList::ShowSelection() {
    Platform::LocalizationSettings* settings = Platform::LocalizationSettings::Active();
    Platform::Locale* selected = settings ? settings->SelectedLocale() : nullptr;
    for (LanguageOption* option : _options)
        option->SetSelected(option->GetLocale() == selected);
}

}  // namespace Internal::Scripts::UI::Settings
