/*
 * Keeps a shared list of enabled text assets and shows looked-up texts on labels. Assets join the
 * list when enabled and leave it when disabled. A label component looks up its key when enabled,
 * when the key is set and when the selected locale changes.
 */
#include "game/ui/localized_text.hpp"

#include <algorithm>

#include "platform/core/errors.hpp"
#include "platform/localization/localization_settings.hpp"
#include "platform/ui/text_label.hpp"

namespace Internal::Scripts::UI {

std::vector<const LocalizedTexts*>& LocalizedTexts::Registry() {
    // Created on first use, so it exists whenever the first asset joins.
    static std::vector<const LocalizedTexts*> loaded;
    return loaded;
}

const std::vector<const LocalizedTexts*>& LocalizedTexts::Loaded() {
    return Registry();
}

void LocalizedTexts::OnEnable() {
    if (!_locale)
        throw Platform::NullReferenceException("LocalizedTexts '" + SourceFile() +
                                               "': field '_locale' is not set");
    Registry().push_back(this);
}

void LocalizedTexts::OnDisable() {
    auto& loaded = Registry();
    // Does nothing if the asset never joined, as when its locale was missing.
    loaded.erase(std::remove(loaded.begin(), loaded.end(), this), loaded.end());
}

const std::string* LocalizedTexts::Find(const std::string& key) const {
    for (const Entry& entry : _entries)
        if (entry.key == key) return &entry.text;
    return nullptr;
}

std::string LocalizedTexts::Lookup(const std::string& code, const std::string& key) {
    // The locale is the outer loop, so for "fr" every French asset is tried before any English
    // one. Within a locale, the asset that joined first wins.
    for (const std::string& wanted : {code, std::string(LocalizedText::kFallbackLocale)})
        for (const LocalizedTexts* texts : Registry())
            if (texts->_locale && texts->_locale->Identifier().Code() == wanted)
                if (const std::string* text = texts->Find(key)) return *text;
    return key;
}

void LocalizedText::SetKey(std::string key) {
    _key = std::move(key);
    Refresh();
}

void LocalizedText::Refresh() {
    auto* label = GetComponent<Platform::TextLabel>();
    if (!label) return;
    const Platform::LocalizationSettings* settings = Platform::LocalizationSettings::Active();
    const Platform::Locale* locale = settings ? settings->SelectedLocale() : nullptr;
    // With no active settings or no selected locale, the lookup goes straight to the fallback.
    label->SetText(LocalizedTexts::Lookup(locale ? locale->Identifier().Code() : kFallbackLocale, _key));
}

void LocalizedText::OnEnable() {
    if (Platform::LocalizationSettings* settings = Platform::LocalizationSettings::Active())
        _localeChanged = settings->SelectedLocaleChanged().Connect([this](Platform::Locale*) { Refresh(); });
    // Catches up with any locale change made while the component was disabled and not listening.
    Refresh();
}

void LocalizedText::OnDisable() {
    // Gives up the connection, whose callback holds this component.
    _localeChanged = {};
}

}  // namespace Internal::Scripts::UI
