/*
 * Reads a mangled type name of the Itanium C++ ABI, the form GCC and Clang give from typeid, by
 * recursive descent, building the C++ text as it goes. One cursor moves left to right and each
 * rule consumes its own characters. The rules share a table of names and types already read, so
 * back references resolve correctly only while entries are added in the ABI's order. Anything
 * outside the supported subset gives an empty optional, which callers pass up, so no partly read
 * name comes out.
 */
#include "platform/core/demangle.hpp"

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {
namespace {

/// A recursive reader of the type grammar. Every name or type the ABI lets later parts refer
/// back to ("S_", "S0_", ...) goes into `_seen` in the order the ABI gives.
class TypeNameReader {
public:
    explicit TypeNameReader(std::string_view text) : _text(text) {}

    // The type must use up the whole text: "ii" reads as int with one letter left over, so it is
    // refused.
    std::optional<std::string> Whole() {
        std::optional<std::string> type = Type();
        if (!type || _at != _text.size()) return std::nullopt;
        return type;
    }

private:
    // A view, not a copy: the characters must outlive the reader.
    std::string_view _text;
    std::size_t _at = 0;
    // Index 0 is what S_ names, index 1 is S0_, and so on; an entry too many or too few shifts
    // every later reference.
    std::vector<std::string> _seen;

    // Past the end this gives '\0', which no rule accepts, so the loops below stop on cut-off text
    // without checks of their own.
    char Peek(std::size_t ahead = 0) const { return _at + ahead < _text.size() ? _text[_at + ahead] : '\0'; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++_at;
        return true;
    }

    // Built-in types are not entered in `_seen`, since the ABI gives them no back reference.
    static const char* Builtin(char code) {
        switch (code) {
            case 'v':
                return "void";
            case 'w':
                return "wchar_t";
            case 'b':
                return "bool";
            case 'c':
                return "char";
            case 'a':
                return "signed char";
            case 'h':
                return "unsigned char";
            case 's':
                return "short";
            case 't':
                return "unsigned short";
            case 'i':
                return "int";
            case 'j':
                return "unsigned int";
            case 'l':
                return "long";
            case 'm':
                return "unsigned long";
            case 'x':
                return "long long";
            case 'y':
                return "unsigned long long";
            case 'n':
                return "__int128";
            case 'o':
                return "unsigned __int128";
            case 'f':
                return "float";
            case 'd':
                return "double";
            case 'e':
                return "long double";
            default:
                return nullptr;
        }
    }

    // Reads one type at the cursor, calling itself for what a pointer, reference or const applies
    // to.
    std::optional<std::string> Type() {
        char c = Peek();
        if (const char* builtin = Builtin(c)) {
            ++_at;
            return builtin;
        }
        if (c == 'D') {
            const char* name = Peek(1) == 'i'   ? "char32_t"
                               : Peek(1) == 's' ? "char16_t"
                               : Peek(1) == 'u' ? "char8_t"
                                                : nullptr;
            if (!name) return std::nullopt;
            _at += 2;
            return name;
        }
        const char* suffix = c == 'P'   ? "*"
                             : c == 'R' ? "&"
                             : c == 'O' ? "&&"
                             : c == 'K' ? " const"
                                        : nullptr;
        // The inner type is read first, so it is also recorded first. "PKc" records "char const"
        // as S_, then "char const*" as S0_; putting the suffix after the inner text keeps the
        // const on the right side of the star.
        if (suffix) {
            ++_at;
            std::optional<std::string> inner = Type();
            if (!inner) return std::nullopt;
            _seen.push_back(*inner + suffix);
            return _seen.back();
        }
        if (c == 'N') return Nested();
        // Tested before the general S case, because `Substitution` has no entry for 't' and would
        // refuse it.
        if (c == 'S' && Peek(1) == 't') {
            _at += 2;
            std::optional<std::string> name = SourceName();
            if (!name) return std::nullopt;
            return Specialised("std::" + *name);
        }
        if (c == 'S') {
            std::optional<std::string> named = Substitution();
            if (!named) return std::nullopt;
            // A bare reference adds no entry, being seen already or a standard abbreviation; only
            // new template arguments make a new type. "SaIcE" records just "std::allocator<char>".
            if (Peek() != 'I') return named;
            std::optional<std::string> arguments = TemplateArguments();
            if (!arguments) return std::nullopt;
            _seen.push_back(*named + *arguments);
            return _seen.back();
        }
        if (c >= '0' && c <= '9') {
            std::optional<std::string> name = SourceName();
            if (!name) return std::nullopt;
            return Specialised(*name);
        }
        return std::nullopt;  // functions, arrays, member pointers, template parameters, ...
    }

    /// An unscoped name, seen; with template arguments the specialisation is seen too.
    std::optional<std::string> Specialised(std::string name) {
        // The template's name goes in before its arguments are read, as they add entries too:
        // "3FooI3BarE" gives Foo, Bar, Foo<Bar> in that order.
        _seen.push_back(name);
        if (Peek() != 'I') return name;
        std::optional<std::string> arguments = TemplateArguments();
        if (!arguments) return std::nullopt;
        _seen.push_back(name + *arguments);
        return _seen.back();
    }

    /// N <prefix>... E: each longer prefix is seen once (the whole name is the last of them).
    std::optional<std::string> Nested() {
        ++_at;  // N
        std::string name;
        // "N8Platform5ColorE" passes twice, recording "Platform" and then "Platform::Color".
        while (!Take('E')) {
            char c = Peek();
            if (c == 'S' && Peek(1) == 't' && name.empty()) {
                _at += 2;
                name = "std";
                continue;  // "std" itself is never referred back to
            }
            if (c == 'S' && name.empty()) {
                std::optional<std::string> named = Substitution();
                if (!named) return std::nullopt;
                name = *named;
                // Skips the push below, since the prefix that was referred back to must not be
                // entered twice.
                continue;
            }
            if (c == 'I' && !name.empty()) {
                std::optional<std::string> arguments = TemplateArguments();
                if (!arguments) return std::nullopt;
                name += *arguments;
            } else if (c >= '0' && c <= '9') {
                std::optional<std::string> part = SourceName();
                if (!part) return std::nullopt;
                name = name.empty() ? *part : name + "::" + *part;
            } else {
                return std::nullopt;  // qualifiers, constructors, local names
            }
            _seen.push_back(name);
        }
        if (name.empty()) return std::nullopt;
        return name;
    }

    // Reads a decimal length and then that many characters: "5Color" gives "Color".
    std::optional<std::string> SourceName() {
        std::size_t length = 0;
        while (Peek() >= '0' && Peek() <= '9') {
            length = length * 10 + static_cast<std::size_t>(Peek() - '0');
            // Checked after each digit, so a long run of digits is refused before the length can
            // overflow.
            if (length > _text.size()) return std::nullopt;
            ++_at;
        }
        if (length == 0 || _at + length > _text.size()) return std::nullopt;
        std::string_view name = _text.substr(_at, length);
        _at += length;
        // GCC and Clang mangle an unnamed namespace as a name with this prefix.
        if (name.starts_with("_GLOBAL__N")) return "(anonymous namespace)";
        return std::string(name);
    }

    /// S_, S<base 36>_ or one of the standard library's abbreviations.
    std::optional<std::string> Substitution() {
        ++_at;  // S
        // These lower-case letters can't be mistaken for a numbered reference, which uses only
        // digits and capitals.
        switch (Peek()) {
            case 'a':
                ++_at;
                return "std::allocator";
            case 'b':
                ++_at;
                return "std::basic_string";
            case 's':
                ++_at;
                return "std::string";
            case 'i':
                ++_at;
                return "std::istream";
            case 'o':
                ++_at;
                return "std::ostream";
            case 'd':
                ++_at;
                return "std::iostream";
            default:
                break;
        }
        // S_ is entry 0 and the numbered forms follow one later: S0_ is 1, SA_ is 11, and S10_ is
        // 36 + 1 = 37.
        std::size_t index = 0;
        if (!Take('_')) {
            std::size_t id = 0;
            while (Peek() != '_') {
                char c = Peek();
                if (c >= '0' && c <= '9')
                    id = id * 36 + static_cast<std::size_t>(c - '0');
                else if (c >= 'A' && c <= 'Z')
                    id = id * 36 + static_cast<std::size_t>(c - 'A' + 10);
                else
                    return std::nullopt;
                // The number only grows with further digits, so one already past the table can be
                // refused here, before it could overflow.
                if (id > _seen.size()) return std::nullopt;
                ++_at;
            }
            ++_at;  // _
            index = id + 1;
        }
        // Only entries already read can be named; a reference to a later one is refused.
        if (index >= _seen.size()) return std::nullopt;
        return _seen[index];
    }

    /// I <argument>... E, printed "<a, b>" (with a space before a closing '>' after another).
    std::optional<std::string> TemplateArguments() {
        ++_at;  // I
        std::vector<std::string> arguments;
        if (!Arguments(arguments)) return std::nullopt;
        std::string text = "<";
        for (std::size_t i = 0; i < arguments.size(); ++i)
            text += (i ? ", " : "") + arguments[i];
        // "St6vectorISaIcEE" thus gives "std::vector<std::allocator<char> >".
        if (text.back() == '>') text += ' ';
        return text + ">";
    }

    /// Arguments up to and with the closing E; a pack (J...E) adds its elements in place.
    bool Arguments(std::vector<std::string>& arguments) {
        while (!Take('E')) {
            if (Take('J')) {
                // The inner call takes the pack's own E, and this loop goes on to the list's.
                // "IJidEE" gives "<int, double>", and an empty pack adds nothing.
                if (!Arguments(arguments)) return false;
            } else if (Peek() == 'L') {
                std::optional<std::string> literal = Literal();
                if (!literal) return false;
                arguments.push_back(std::move(*literal));
            } else {
                std::optional<std::string> type = Type();
                if (!type) return false;
                arguments.push_back(std::move(*type));
            }
        }
        return true;
    }

    /// L <integer type> [n] <digits> E: "3", "3u", "3ul", "-1", "true".
    std::optional<std::string> Literal() {
        ++_at;  // L
        char type = Peek();
        const char* suffix = type == 'i'   ? ""
                             : type == 'j' ? "u"
                             : type == 'l' ? "l"
                             : type == 'm' ? "ul"
                             : type == 'x' ? "ll"
                             : type == 'y' ? "ull"
                             : type == 'b' ? ""
                                           : nullptr;
        // Literals of other types, such as char or an enum, are refused, and the whole name with
        // them.
        if (!suffix) return std::nullopt;
        ++_at;
        std::string value = Take('n') ? "-" : "";
        std::size_t digits = _at;
        while (Peek() >= '0' && Peek() <= '9')
            ++_at;
        if (_at == digits || !Take('E')) return std::nullopt;
        // `Take` has already stepped over the E, hence the extra 1: in "Lj3E" the digits start at
        // 2 and the cursor is at 4, leaving one character.
        std::string_view number = _text.substr(digits, _at - 1 - digits);
        if (type == 'b') {
            // A bool is only 0 or 1 with no minus sign.
            if (value.size() || (number != "0" && number != "1")) return std::nullopt;
            return number == "1" ? "true" : "false";
        }
        return value + std::string(number) + suffix;
    }
};

}  // namespace

// Null gives an empty optional, as does a name that can't be read in full. The text is only viewed
// during the call; the result owns its characters.
std::optional<std::string> DemangleTypeName(const char* mangled) {
    if (!mangled) return std::nullopt;
    return TypeNameReader(std::string_view(mangled, std::strlen(mangled))).Whole();
}

}  // namespace Platform
