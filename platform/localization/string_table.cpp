/*
 * Resolves text keys through one process-wide list of loaded tables, which OnEnable joins and
 * OnDisable or the destructor leaves. Lookup searches that list for the selected locale, then for
 * a fallback locale, and finally gives back the key itself. List order decides which table wins
 * when two hold the same key.
 */
#include "platform/localization/string_table.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/localization/locale.hpp"
#include "platform/localization/localization_settings.hpp"

namespace Platform {
namespace {

std::vector<StringTable*>& LoadedTables() {
    static std::vector<StringTable*> tables;
    return tables;
}

std::string Named(const DataAsset& asset) {
    return asset.SourceFile().empty() ? "StringTable" : asset.SourceFile();
}

}  // namespace

StringTable::~StringTable() {
    // Covers a table destroyed without OnDisable, which would leave a dangling pointer in the
    // list.
    std::erase(LoadedTables(), this);
}

const std::string* StringTable::Find(std::string_view key) const {
    for (const StringTableEntry& entry : _entries)
        if (entry.key == key) return &entry.text;
    return nullptr;
}

const std::string* StringTable::Find(const Locale* locale, std::string_view key) {
    // Stops a null locale from matching tables whose own _locale is null.
    if (!locale) return nullptr;
    for (const StringTable* table : LoadedTables())
        if (table->_locale == locale)
            if (const std::string* text = table->Find(key)) return text;
    return nullptr;
}

std::string StringTable::Lookup(std::string_view key) {
    LocalizationSettings* settings = LocalizationSettings::Active();
    Locale* selected = settings ? settings->SelectedLocale() : nullptr;
    if (const std::string* text = Find(selected, key)) return *text;
    Locale* fallback = settings ? settings->StartupLocale() : nullptr;
    if (!fallback && settings && !settings->AvailableLocales().empty())
        fallback = settings->AvailableLocales().front();
    // When both are the same locale the search above has already failed, so it isn't repeated.
    const std::string* text = fallback != selected ? Find(fallback, key) : nullptr;

    // Kept for the whole run, so a label refreshed many times logs a missing key once per locale
    // code.
    static std::set<std::pair<std::string, std::string>> reported;
    std::string code = selected ? selected->Identifier().Code() : std::string();
    if (reported.emplace(std::string(key), code).second)
        Log::Error("No text for \"" + std::string(key) + "\" in locale \"" + code + "\"" +
                   (text ? "; the startup locale's is shown" : "; the key is shown"));
    return text ? *text : std::string(key);
}

const std::vector<StringTable*>& StringTable::Loaded() {
    return LoadedTables();
}

void StringTable::OnEnable() {
    if (!_locale) Log::Error(Named(*this) + ": '_locale' names no locale");
    std::set<std::string_view> seen;
    for (const StringTableEntry& entry : _entries)
        if (!seen.insert(entry.key).second)
            Log::Error(Named(*this) + ": key \"" + entry.key + "\" is given twice");
    // Clashes with another table are only logged; this table still joins, and the earlier one
    // keeps winning.
    for (const StringTable* other : LoadedTables()) {
        if (other == this || other->_locale != _locale) continue;
        for (const StringTableEntry& entry : _entries)
            if (other->Find(entry.key))
                Log::Error(Named(*this) + ": key \"" + entry.key + "\" is given for this locale in " +
                           Named(*other) + " too");
    }
    // Enabling twice must not list the table twice or change its place.
    if (std::find(LoadedTables().begin(), LoadedTables().end(), this) == LoadedTables().end())
        LoadedTables().push_back(this);
}

void StringTable::OnDisable() {
    std::erase(LoadedTables(), this);
}

std::string StringTable::Fill(std::string text, const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string marker = "{" + std::to_string(i) + "}";
        // The search resumes behind the inserted argument, so an argument that contains its own
        // marker can't loop forever. "{0} of {1}" with "3" and "5" becomes "3 of 5".
        for (std::size_t at = text.find(marker); at != std::string::npos;
             at = text.find(marker, at + arguments[i].size()))
            text.replace(at, marker.size(), arguments[i]);
    }
    return text;
}

}  // namespace Platform
