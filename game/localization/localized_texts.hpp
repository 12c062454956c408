#pragma once

#include <string>
#include <vector>

#include "platform/assets/data_asset.hpp"

namespace Orchardly::Game::Localization {

/// One text of a language, found by its stable key ("tutorial.hint.harvest_apple").
struct LocalizedEntry {
    std::string key;
    std::string text;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("key", &LocalizedEntry::key);
        f.Add("text", &LocalizedEntry::text);
    }
};

/// The game's texts in one language, for the locale whose code is `_localeCode` ("en", "de").
/// Every loaded table is reachable while it is loaded; `Translate` reads the table of the
/// selected locale, falls back to the English table for a key it lacks, and shows the key
/// itself when no table has it (a missing text is seen, never a blank).
class LocalizedTexts : public Platform::DataAsset {
public:
    static constexpr const char* kFallbackLocaleCode = "en";

    ~LocalizedTexts() override;

    const std::string& LocaleCode() const { return _localeCode; }
    const std::vector<LocalizedEntry>& Entries() const { return _entries; }
    /// The text of `key` in this table, or null.
    const std::string* Find(const std::string& key) const;

    /// The text of `key` in the selected locale (see above).
    static std::string Translate(const std::string& key);
    /// `Translate(key)` with "{0}", "{1}", ... replaced by the arguments.
    static std::string Format(const std::string& key, const std::vector<std::string>& arguments);
    /// The code of the selected locale, or the fallback code when no localization is loaded.
    static std::string SelectedCode();

    /// Checks the table (a code, no key twice: each problem goes to the error log) and makes
    /// it reachable.
    void OnEnable() override;
    void OnDisable() override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_localeCode", &LocalizedTexts::_localeCode);
        f.Add("_entries", &LocalizedTexts::_entries);
    }

private:
    std::string _localeCode;
    std::vector<LocalizedEntry> _entries;
};

}  // namespace Orchardly::Game::Localization
