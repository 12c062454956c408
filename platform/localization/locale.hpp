#pragma once

#include <string>

#include "platform/assets/data_asset.hpp"
#include "platform/localization/locale_identifier.hpp"

namespace Platform {

/// One language the application can be shown in: an authored data asset with its identifier
/// and the name shown to the player (in the language itself: "Deutsch", "日本語").
class Locale : public DataAsset {
public:
    const LocaleIdentifier& Identifier() const { return _identifier; }
    const std::string& LocaleName() const { return _localeName; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_identifier", &Locale::_identifier);
        f.Add("_localeName", &Locale::_localeName);
    }

private:
    LocaleIdentifier _identifier;
    std::string _localeName;
};

}  // namespace Platform
