#pragma once

#include <string_view>
#include <vector>

#include "platform/assets/data_asset.hpp"
#include "platform/core/event.hpp"
#include "platform/localization/locale.hpp"
#include "platform/localization/locale_identifier.hpp"

namespace Platform {

/// The localization system: the available locales (authored), the selected one and its
/// change event. The first settings asset loaded becomes the application's (`Active()`);
/// once loaded it selects `_startupLocale`, or the first available locale when none is set.
class LocalizationSettings : public DataAsset {
public:
    ~LocalizationSettings() override;

    /// The settings the application uses, or null when none is loaded.
    static LocalizationSettings* Active();

    /// In authored order.
    const std::vector<Locale*>& AvailableLocales() const { return _availableLocales; }
    /// The available locale with this identifier (the first one, should two share it), or null.
    Locale* GetLocale(const LocaleIdentifier& identifier) const;
    Locale* GetLocale(std::string_view code) const;

    /// Null only while no locale is available.
    Locale* SelectedLocale() const { return _selectedLocale; }
    /// Selects an available locale; selecting the selected one changes nothing and notifies
    /// nobody. A locale that is not available (or null) fails with an argument error and
    /// leaves the selection as it is.
    void SetSelectedLocale(Locale* locale);
    /// Raised after the selection changed, with the newly selected locale.
    Subscribable<Locale*>& SelectedLocaleChanged() { return _selectedLocaleChanged; }

    Locale* StartupLocale() const { return _startupLocale; }

    /// Checks the authored list (no null entries, no code twice, a startup locale from the
    /// list; each problem goes to the error log), selects the startup locale and becomes the
    /// active settings if there are none.
    /// Loaded together with string tables, every available locale has texts, and every key
    /// given for one of them is given for all (a missing or empty table of one area shows).
    void ValidateAmong(const Peers& peers) override;
    void OnEnable() override;
    void OnDisable() override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_availableLocales", &LocalizationSettings::_availableLocales);
        f.Add("_startupLocale", &LocalizationSettings::_startupLocale);
    }

private:
    bool IsAvailable(const Locale* locale) const;

    std::vector<Locale*> _availableLocales;
    Locale* _startupLocale = nullptr;
    Locale* _selectedLocale = nullptr;
    Event<Locale*> _selectedLocaleChanged;
};

}  // namespace Platform
