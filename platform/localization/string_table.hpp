#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/data_asset.hpp"

namespace Platform {

class Locale;

/// One text of a string table: the key code and the UI use, the text the player reads.
struct StringTableEntry {
    std::string key;
    std::string text;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("key", &StringTableEntry::key);
        f.Add("text", &StringTableEntry::text);
    }
};

/// The texts of one locale for one area of the UI (the settings panel, a minigame), an
/// authored data asset. Several tables may serve one locale, so each area keeps its own file.
/// Loading refuses a table without a locale or without entries, an entry without a key or a
/// text, and a key given twice for one locale (in one table or across tables).
///
///     {"_type": "StringTable", "_id": ..., "_locale": "<locale guid>",
///      "_entries": [{"key": "settings.title", "text": "Settings"}]}
///
/// Tables take part in lookups while loaded (from `OnEnable` to `OnDisable`).
class StringTable : public DataAsset {
public:
    ~StringTable() override;

    Locale* TargetLocale() const { return _locale; }
    const std::vector<StringTableEntry>& Entries() const { return _entries; }
    /// This table's text for `key`, or null.
    const std::string* Find(std::string_view key) const;

    /// The text for `key` in `locale` from the loaded tables, or null.
    static const std::string* Find(const Locale* locale, std::string_view key);
    /// The text for `key` in the selected locale of the active localization settings, else in
    /// their startup locale; the key itself when neither has it (one error-log line per key
    /// and locale, so a missing translation shows and is reported, never crashes).
    static std::string Lookup(std::string_view key);
    /// `text` with each "{i}" replaced by `arguments[i]`.
    static std::string Fill(std::string text, const std::vector<std::string>& arguments);
    /// The loaded tables, in load order.
    static const std::vector<StringTable*>& Loaded();

    /// For tables made in code (tests).
    void SetLocale(Locale* locale) { _locale = locale; }
    void Add(std::string key, std::string text) { _entries.push_back({std::move(key), std::move(text)}); }

    void Validate() override;
    void ValidateAmong(const Peers& peers) override;
    void OnEnable() override;
    void OnDisable() override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_locale", &StringTable::_locale);
        f.Add("_entries", &StringTable::_entries);
    }

private:
    Locale* _locale = nullptr;
    std::vector<StringTableEntry> _entries;
};

}  // namespace Platform
