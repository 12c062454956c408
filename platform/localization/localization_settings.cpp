/*
 * Keeps the locales on offer, the current selection and one shared pointer to the settings in use.
 * ValidateAmong throws when the string tables leave a locale short of texts, while OnEnable only
 * logs problems in the list, picks a usable selection and claims the shared pointer if it is free.
 * After that, SetSelectedLocale moves the selection and raises the event. OnDisable and the
 * destructor give the pointer up, but only if it refers to this object.
 */
#include "platform/localization/localization_settings.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "platform/core/errors.hpp"
#include "platform/core/log.hpp"
#include "platform/localization/string_table.hpp"
#include "platform/reflect/fields.hpp"

namespace Platform {
namespace {

// Returns a reference so callers can assign through it; the pointer does not own the settings.
LocalizationSettings*& ActiveSettings() {
    static LocalizationSettings* active = nullptr;
    return active;
}

std::string Named(const DataAsset& asset) {
    return asset.SourceFile().empty() ? "LocalizationSettings" : asset.SourceFile();
}

std::string FileOf(const DataAsset& table) {
    return table.SourceFile().empty() ? "a string table" : table.SourceFile();
}

}  // namespace

LocalizationSettings::~LocalizationSettings() {
    if (ActiveSettings() == this) ActiveSettings() = nullptr;
}

LocalizationSettings* LocalizationSettings::Active() {
    return ActiveSettings();
}

Locale* LocalizationSettings::GetLocale(const LocaleIdentifier& identifier) const {
    return GetLocale(identifier.Code());
}

// An empty code is refused up front, so a locale listed with an empty code can't be found this
// way.
Locale* LocalizationSettings::GetLocale(std::string_view code) const {
    if (code.empty()) return nullptr;
    for (Locale* locale : _availableLocales)
        if (locale && locale->Identifier().Code() == code) return locale;
    return nullptr;
}

// Compares addresses, not codes: another Locale object with the same code does not count as
// available.
bool LocalizationSettings::IsAvailable(const Locale* locale) const {
    return locale &&
           std::find(_availableLocales.begin(), _availableLocales.end(), locale) != _availableLocales.end();
}

void LocalizationSettings::SetSelectedLocale(Locale* locale) {
    if (!locale) throw ArgumentException("No locale given");
    if (!IsAvailable(locale))
        throw ArgumentException("Locale \"" + locale->Identifier().Code() + "\" is not available");
    if (locale == _selectedLocale) return;
    _selectedLocale = locale;
    // Raised after the assignment, so a handler that reads SelectedLocale() already gets the new
    // locale.
    _selectedLocaleChanged.Invoke(locale);
}

void LocalizationSettings::ValidateAmong(const Peers& peers) {
    struct Given {
        const StringTable* table;
        const Locale* locale;
    };
    // The views in both maps point into the peers' entries, so they hold only while those tables
    // stay unchanged.
    std::map<const Locale*, std::set<std::string_view>> keys;
    std::map<std::string_view, Given> anyLocale;  // where each key is first given
    bool texts = false;
    for (const DataAsset* peer : peers.all) {
        const auto* table = dynamic_cast<const StringTable*>(peer);
        if (!table) continue;
        texts = true;
        // Such a table still counts as a text, so a set whose only tables serve unlisted locales
        // fails below instead of returning early.
        if (!IsAvailable(table->TargetLocale())) continue;
        for (const StringTableEntry& entry : table->Entries()) {
            keys[table->TargetLocale()].insert(entry.key);
            anyLocale.emplace(entry.key, Given{table, table->TargetLocale()});
        }
    }
    if (!texts) return;  // locales alone, their texts to come
    for (std::size_t i = 0; i < _availableLocales.size(); ++i) {
        const Locale* locale = _availableLocales[i];
        if (!locale) continue;
        const std::string field = "_availableLocales[" + std::to_string(i) + "]";
        const std::string code = "locale " + QuotedExcerpt(locale->Identifier().Code());
        // A locale gets its set with its first entry, so one whose tables are all empty is
        // reported as having no table.
        auto own = keys.find(locale);
        if (own == keys.end()) throw AuthoringError(field, code + " has no string table");
        std::size_t missing = 0;
        const std::pair<const std::string_view, Given>* first = nullptr;
        // The counter rises only for absent keys, and the first of them in sorted order is kept
        // for the message. With "a", "b" and "c" given somewhere and only "b" here, it names "a"
        // and adds "nor for 1 more keys".
        for (const auto& given : anyLocale)
            if (!own->second.count(given.first) && missing++ == 0) first = &given;
        if (first)
            throw AuthoringError(
                field, code + " has no text for " + QuotedExcerpt(std::string(first->first)) +
                           " (given for " + QuotedExcerpt(first->second.locale->Identifier().Code()) +
                           " in " + FileOf(*first->second.table) + ")" +
                           (missing > 1 ? ", nor for " + std::to_string(missing - 1) + " more keys" : ""));
    }
}

void LocalizationSettings::OnEnable() {
    // Null entries would make every lookup and the menu guard against them: drop them.
    std::size_t before = _availableLocales.size();
    std::erase(_availableLocales, nullptr);
    if (_availableLocales.size() != before)
        Log::Error(Named(*this) + ": '_availableLocales' holds null entries");
    // GetLocale returns the first match, so getting a different object back means an earlier
    // locale has this code. The later one is logged but stays in the list.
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
    // Taking the front without a null check relies on the erase above.
    if (!startup && !_availableLocales.empty()) startup = _availableLocales.front();
    // Set directly, without raising the change event; enabling again puts the selection back to
    // this locale.
    _selectedLocale = startup;
    if (!ActiveSettings())
        ActiveSettings() = this;
    else if (ActiveSettings() != this)
        Log::Error(Named(*this) + ": another LocalizationSettings is already in use; this one is ignored");
}

void LocalizationSettings::OnDisable() {
    if (ActiveSettings() == this) ActiveSettings() = nullptr;
}

}  // namespace Platform
