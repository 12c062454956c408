#pragma once

#include <string>
#include <utility>

namespace Platform {

/// Names a locale by its identifier code ("en", "de", "pt-BR"); codes compare exactly.
/// Stored as an object with the single key "m_Code"; the empty code names no locale.
class LocaleIdentifier {
public:
    LocaleIdentifier() = default;
    explicit LocaleIdentifier(std::string code) : _code(std::move(code)) {}

    const std::string& Code() const { return _code; }

    friend bool operator==(const LocaleIdentifier&, const LocaleIdentifier&) = default;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("m_Code", &LocaleIdentifier::_code);
    }

private:
    std::string _code;
};

}  // namespace Platform
