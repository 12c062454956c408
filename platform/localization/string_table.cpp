/*
 * Holds the texts of one locale and answers key lookups across the tables that are currently
 * enabled. OnEnable adds a table to a shared list, and OnDisable and the destructor take it out.
 * Lookup asks the active settings for the selected locale, searches that list and falls back to
 * the startup locale, then to the key. Duplicate keys throw in the two validation methods but are
 * only logged in OnEnable, which adds the table anyway.
 */
#include "platform/localization/string_table.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/localization/locale.hpp"
#include "platform/localization/localization_settings.hpp"
#include "platform/reflect/fields.hpp"

namespace Platform {
namespace {

// Holds plain pointers without owning them, in the order the tables were enabled; that order
// decides which table wins a lookup.
std::vector<StringTable*>& LoadedTables() {
    static std::vector<StringTable*> tables;
    return tables;
}

std::string Named(const DataAsset& asset) {
    return asset.SourceFile().empty() ? "StringTable" : asset.SourceFile();
}

}  // namespace

// Does nothing if OnDisable already removed the table; otherwise it keeps a dangling pointer out
// of the list.
StringTable::~StringTable() {
    std::erase(LoadedTables(), this);
}

// The pointer leads into _entries, so adding an entry may invalidate it. With a repeated key the
// first entry wins.
const std::string* StringTable::Find(std::string_view key) const {
    for (const StringTableEntry& entry : _entries)
        if (entry.key == key) return &entry.text;
    return nullptr;
}

// A table of this locale that lacks the key does not end the search; the next one is tried.
const std::string* StringTable::Find(const Locale* locale, std::string_view key) {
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
    // With no startup locale set, the first available one serves, the same choice the settings
    // make when enabled.
    if (!fallback && settings && !settings->AvailableLocales().empty())
        fallback = settings->AvailableLocales().front();
    // Skips a second search that would fail just like the first when both locales are the same.
    const std::string* text = fallback != selected ? Find(fallback, key) : nullptr;

    // Lives as long as the process, so a label that refreshes often logs a missing text once. Each
    // locale code is a separate pair, so the same key is logged again after a switch to another
    // language that lacks it.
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

void StringTable::Validate() {
    if (!_locale) throw AuthoringError("_locale", "must name a locale");
    if (_entries.empty()) throw AuthoringError("_entries", "a string table holds at least one text");
    std::map<std::string_view, std::size_t> seen;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const std::string at = "_entries[" + std::to_string(i) + "].";
        const StringTableEntry& entry = _entries[i];
        if (entry.key.empty()) throw AuthoringError(at + "key", "must not be empty");
        if (entry.text.empty())
            throw AuthoringError(at + "text", "the text for " + QuotedExcerpt(entry.key) + " is empty");
        // emplace leaves the first index in place, so a key at entries 0 and 3 is reported at
        // _entries[3] with a pointer back to _entries[0].
        if (auto [first, added] = seen.emplace(entry.key, i); !added)
            throw AuthoringError(at + "key", QuotedExcerpt(entry.key) + " is also given at _entries[" +
                                                 std::to_string(first->second) + "]");
    }
}

void StringTable::ValidateAmong(const Peers& peers) {
    // A key given for this locale in a table loaded or listed before this one.
    std::map<std::string_view, std::size_t> mine;
    for (std::size_t i = 0; i < _entries.size(); ++i)
        mine.emplace(_entries[i].key, i);
    for (const DataAsset* peer : peers.all) {
        // Stopping at itself means that of two clashing tables only the later one in the list
        // throws, not both.
        if (peer == this) return;
        const auto* other = dynamic_cast<const StringTable*>(peer);
        if (!other || other->_locale != _locale) continue;
        for (const StringTableEntry& entry : other->_entries)
            if (auto found = mine.find(entry.key); found != mine.end())
                throw AuthoringError(
                    "_entries[" + std::to_string(found->second) + "].key",
                    QuotedExcerpt(entry.key) + " is also given for this locale in " + Named(*other));
    }
}

void StringTable::OnEnable() {
    if (!_locale) Log::Error(Named(*this) + ": '_locale' names no locale");
    std::set<std::string_view> seen;
    for (const StringTableEntry& entry : _entries)
        if (!seen.insert(entry.key).second)
            Log::Error(Named(*this) + ": key \"" + entry.key + "\" is given twice");
    // Covers tables enabled earlier, which keep winning lookups for a shared key because they come
    // first in the list.
    for (const StringTable* other : LoadedTables()) {
        if (other == this || other->_locale != _locale) continue;
        for (const StringTableEntry& entry : _entries)
            if (other->Find(entry.key))
                Log::Error(Named(*this) + ": key \"" + entry.key + "\" is given for this locale in " +
                           Named(*other) + " too");
    }
    // Keeps a table from being listed twice if it is enabled again without being disabled.
    if (std::find(LoadedTables().begin(), LoadedTables().end(), this) == LoadedTables().end())
        LoadedTables().push_back(this);
}

void StringTable::OnDisable() {
    std::erase(LoadedTables(), this);
}

// The search resumes behind the inserted argument, so an argument containing its own marker can't
// loop forever. "{0}/{1} {2}" with "3" and "5" gives "3/5 {2}": a marker without an argument
// stays.
std::string StringTable::Fill(std::string text, const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string marker = "{" + std::to_string(i) + "}";
        for (std::size_t at = text.find(marker); at != std::string::npos;
             at = text.find(marker, at + arguments[i].size()))
            text.replace(at, marker.size(), arguments[i]);
    }
    return text;
}

}  // namespace Platform
