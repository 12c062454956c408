#pragma once

#include <string>
#include <vector>

#include "platform/assets/data_asset.hpp"
#include "platform/core/event.hpp"
#include "platform/localization/locale.hpp"
#include "platform/scene/component.hpp"

namespace Internal::Scripts::UI {

/// The game's texts in one locale: authored entries of key and text, one asset per locale and
/// text group (assets/localization/locales/<code>.<group>.asset.json).
class LocalizedTexts : public Platform::DataAsset {
public:
    struct Entry {
        std::string key;
        std::string text;

        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("key", &Entry::key);
            f.Add("text", &Entry::text);
        }
    };

    const Platform::Locale* GetLocale() const { return _locale; }
    const std::vector<Entry>& Entries() const { return _entries; }
    /// The entry's text, or null.
    const std::string* Find(const std::string& key) const;

    /// The text of `key` in the locale with `code`, else in English, else the key itself,
    /// from every loaded text asset.
    static std::string Lookup(const std::string& code, const std::string& key);
    /// The loaded text assets, in load order.
    static const std::vector<const LocalizedTexts*>& Loaded();

    /// Refuses an asset without its locale; joins the loaded texts.
    void OnEnable() override;
    void OnDisable() override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_locale", &LocalizedTexts::_locale);
        f.Add("_entries", &LocalizedTexts::_entries);
    }

private:
    static std::vector<const LocalizedTexts*>& Registry();

    Platform::Locale* _locale = nullptr;
    std::vector<Entry> _entries;
};

/// Shows the text of `_key` in the selected locale on the label beside it, and follows the
/// locale when the player changes it.
class LocalizedText : public Platform::Component {
public:
    static constexpr const char* kFallbackLocale = "en";

    const std::string& Key() const { return _key; }
    void SetKey(std::string key);
    /// Writes the current locale's text to the label.
    void Refresh();

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_key", &LocalizedText::_key);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _key;
    Platform::Subscribable<Platform::Locale*>::Connection _localeChanged;
};

}  // namespace Internal::Scripts::UI
