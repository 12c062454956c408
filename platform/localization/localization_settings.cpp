/*
 * Keeps the list of available locales, the selected one and a process-wide pointer to the settings
 * object in use. OnEnable cleans and checks the list, picks the starting locale and claims the
 * pointer if it is free; OnDisable and the destructor release it. Later changes go through
 * SetSelectedLocale, which notifies listeners.
 */
#include "platform/localization/localization_settings.hpp"

#include <algorithm>
#include <string>

#include "platform/core/errors.hpp"
#include "platform/core/log.hpp"

namespace Platform {
namespace {

// Returns a reference to the pointer, so callers both read and assign through it.
LocalizationSettings*& ActiveSettings() {
    static LocalizationSettings* active = nullptr;
    return active;
}

std::string Named(const DataAsset& asset) {
    return asset.SourceFile().empty() ? "LocalizationSettings" : asset.SourceFile();
}

}  // namespace

LocalizationSettings::~LocalizationSettings() {
    // Covers an object destroyed while still active, so the pointer never outlives it.
    if (ActiveSettings() == this) ActiveSettings() = nullptr;
}

LocalizationSettings* LocalizationSettings::Active() {
    return ActiveSettings();
}

Locale* LocalizationSettings::GetLocale(const LocaleIdentifier& identifier) const {
    return GetLocale(identifier.Code());
}

Locale* LocalizationSettings::GetLocale(std::string_view code) const {
    if (code.empty()) return nullptr;
    // The first match in list order wins, which the duplicate check in OnEnable relies on.
    for (Locale* locale : _availableLocales)
        if (locale && locale->Identifier().Code() == code) return locale;
    return nullptr;
}

bool LocalizationSettings::IsAvailable(const Locale* locale) const {
    return locale &&
           std::find(_availableLocales.begin(), _availableLocales.end(), locale) != _availableLocales.end();
}

void LocalizationSettings::SetSelectedLocale(Locale* locale) {
    if (!locale) throw ArgumentException("No locale given");
    if (!IsAvailable(locale))
        throw ArgumentException("Locale \"" + locale->Identifier().Code() + "\" is not available");
    // Selecting the current locale again raises no event.
    if (locale == _selectedLocale) return;
    // Stored before the event, so listeners already find the new selection.
    _selectedLocale = locale;
    _selectedLocaleChanged.Invoke(locale);
}

void LocalizationSettings::OnEnable() {
    // Null entries would make every lookup and the menu guard against them: drop them.
    std::size_t before = _availableLocales.size();
    std::erase(_availableLocales, nullptr);
    if (_availableLocales.size() != before)
        Log::Error(Named(*this) + ": '_availableLocales' holds null entries");
    // With the codes en, de, en, looking up the third finds the first entry instead, and the
    // repeat is logged.
    for (std::size_t i = 0; i < _availableLocales.size(); ++i) {
        const std::string& code = _availableLocales[i]->Identifier().Code();
        if (code.empty())
            Log::Error(Named(*this) + ": locale \"" + _availableLocales[i]->LocaleName() +
                       "\" has an empty code");
        else if (GetLocale(code) != _availableLocales[i])
            Log::Error(Named(*this) + ": locale code \"" + code + "\" is listed twice");
    }
    Locale* startup = _startupLocale;
    if (startup && !IsAvailable(startup)) {
        Log::Error(Named(*this) + ": '_startupLocale' \"" + startup->Identifier().Code() +
                   "\" is not among '_availableLocales'");
        startup = nullptr;
    }
    // Without a usable startup locale the first available one is taken; with an empty list the
    // selection becomes null.
    if (!startup && !_availableLocales.empty()) startup = _availableLocales.front();
    // Assigned directly, so enabling raises no change event.
    _selectedLocale = startup;
    if (!ActiveSettings())
        ActiveSettings() = this;
    else if (ActiveSettings() != this)
        Log::Error(Named(*this) + ": another LocalizationSettings is already in use; this one is ignored");
}

void LocalizationSettings::OnDisable() {
    // An object that never became the active one leaves the pointer alone.
    if (ActiveSettings() == this) ActiveSettings() = nullptr;
}

}  // namespace Platform
