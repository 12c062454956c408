/*
 * Finds the game's texts by key among the language tables that are enabled. OnEnable checks a
 * table and adds it to a shared list, OnDisable and the destructor take it out, and the static
 * lookups search that list by locale code. The list holds plain pointers and owns nothing. The
 * first table enabled for a code keeps its place until it is disabled or destroyed.
 */
#include "game/localization/localized_texts.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/localization/localization_settings.hpp"

namespace Orchardly::Game::Localization {
namespace {

std::vector<const LocalizedTexts*>& Tables() {
    static std::vector<const LocalizedTexts*> tables;
    return tables;
}

const LocalizedTexts* TableFor(const std::string& code) {
    for (const LocalizedTexts* table : Tables())
        if (table->LocaleCode() == code) return table;
    return nullptr;
}

std::string Named(const LocalizedTexts& table) {
    return table.SourceFile().empty() ? std::string("LocalizedTexts") : table.SourceFile();
}

}  // namespace

LocalizedTexts::~LocalizedTexts() {
    // Does nothing if OnDisable has already run; otherwise it keeps a dangling pointer out of the
    // shared list.
    std::erase(Tables(), this);
}

const std::string* LocalizedTexts::Find(const std::string& key) const {
    for (const LocalizedEntry& entry : _entries)
        if (entry.key == key) return &entry.text;
    return nullptr;
}

std::string LocalizedTexts::SelectedCode() {
    Platform::LocalizationSettings* settings = Platform::LocalizationSettings::Active();
    Platform::Locale* locale = settings ? settings->SelectedLocale() : nullptr;
    return locale ? locale->Identifier().Code() : std::string(kFallbackLocaleCode);
}

std::string LocalizedTexts::Translate(const std::string& key) {
    if (const LocalizedTexts* table = TableFor(SelectedCode()))
        if (const std::string* text = table->Find(key)) return *text;
    if (const LocalizedTexts* table = TableFor(kFallbackLocaleCode))
        if (const std::string* text = table->Find(key)) return *text;
    return key;
}

std::string LocalizedTexts::Format(const std::string& key, const std::vector<std::string>& arguments) {
    std::string text = Translate(key);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string marker = "{" + std::to_string(i) + "}";
        // The search goes on behind the inserted argument, so an argument that contains its own
        // marker can't loop forever: "{0}!" with "a{0}" becomes "a{0}!", and the next search
        // starts at index 4, past the new marker.
        for (std::size_t at = text.find(marker); at != std::string::npos;
             at = text.find(marker, at + arguments[i].size()))
            text.replace(at, marker.size(), arguments[i]);
    }
    return text;
}

void LocalizedTexts::OnEnable() {
    if (_localeCode.empty()) Platform::Log::Error(Named(*this) + ": '_localeCode' is empty");
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const std::string& key = _entries[i].key;
        if (key.empty())
            Platform::Log::Error(Named(*this) + ": entry " + std::to_string(i) + " has an empty key");
        else if (Find(key) != &_entries[i].text)
            Platform::Log::Error(Named(*this) + ": key \"" + key + "\" is listed twice");
    }
    // A table that is enabled again finds itself here; neither branch runs, so it is not listed
    // twice.
    if (const LocalizedTexts* other = TableFor(_localeCode); other && other != this)
        Platform::Log::Error(Named(*this) + ": another table for \"" + _localeCode +
                             "\" is already loaded; this one is ignored");
    else if (!other)
        Tables().push_back(this);
}

void LocalizedTexts::OnDisable() {
    std::erase(Tables(), this);
}

}  // namespace Orchardly::Game::Localization
