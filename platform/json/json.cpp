#include "platform/json/json.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/errors.hpp"
#include "platform/json/json_text.hpp"

namespace Platform {
namespace {

struct DepthExceeded {};

// The parser's message quotes the last token read, which may be huge or not text at all:
// keep a message to one short, printable line.
std::string PrintableExcerpt(const std::string& message) {
    constexpr std::size_t kMaxLength = 240;
    std::string result;
    for (unsigned char c : message) {
        if (result.size() >= kMaxLength) {
            result += "...";
            break;
        }
        result += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    return result;
}

/// `token` as the parser names it, in plain words.
std::string PlainToken(std::string token) {
    if (token == "'[', '{', or a literal") return "a value";
    if (token == "string literal") return "a key in double quotes";
    if (token == "end of input") return "the end of the text";
    if (token == "number literal") return "a number";
    if (token == "literal") return "a word";
    return token;
}

/// What the parser's message says, in plain words: "line 1, column 7: expected a value, but
/// the text ends". The library's message has the form "[json.exception.parse_error.101] parse
/// error at line L, column C: syntax error while parsing CONTEXT - DETAIL".
std::string PlainParseError(const nlohmann::json::exception& error, std::string_view text) {
    const std::string message = error.what();
    if (auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&error)) {
        // The parser takes a NUL byte for the end of the text: say where the NULs are.
        const std::size_t at = parse->byte > 0 ? parse->byte - 1 : 0;
        if (at < text.size() && text[at] == '\0') {
            std::size_t end = at;
            while (end < text.size() && text[end] == '\0')
                ++end;
            const std::string count = std::to_string(end - at);
            if (end == text.size() && at == 0) return "the text holds nothing but " + count + " NUL bytes";
            if (end == text.size())
                return "the text ends in " + count + " NUL bytes from byte " + std::to_string(at + 1) +
                       " on: it was cut short there";
            return "a NUL byte at byte " + std::to_string(at + 1);
        }
    }
    std::string where;
    std::string detail = message;
    if (auto line = message.find(" at line "); line != std::string::npos) {
        auto colon = message.find(": ", line);
        if (colon != std::string::npos) {
            where = message.substr(line + 4, colon - line - 4);  // "line L, column C"
            detail = message.substr(colon + 2);
        }
    } else if (auto bracket = message.find("] "); bracket != std::string::npos) {
        detail = message.substr(bracket + 2);
    }
    if (auto dash = detail.find(" - ");
        detail.rfind("syntax error while parsing ", 0) == 0 && dash != std::string::npos)
        detail = detail.substr(dash + 3);

    // The pieces of the detail: "what; last read: '...'; expected X" in some order.
    std::string what = detail;
    std::string lastRead;
    std::string expected;
    auto cut = [&](const std::string& marker, std::string& into) {
        auto found = what.find(marker);
        if (found == std::string::npos) return;
        std::string rest = what.substr(found + marker.size());
        what.erase(found);
        auto next = rest.find("; ");
        into = rest.substr(0, next);
        if (next != std::string::npos) what += "; " + rest.substr(next + 2);
    };
    cut("; last read: ", lastRead);
    cut("; expected ", expected);
    if (lastRead.size() >= 2 && lastRead.front() == '\'' && lastRead.back() == '\'')
        lastRead = lastRead.substr(1, lastRead.size() - 2);

    std::string plain;
    if (what == "unexpected end of input") {
        plain = "expected " + PlainToken(expected.empty() ? "more" : expected) + ", but the text ends";
    } else if (what == "invalid literal" && expected == "end of input") {
        plain = "more follows after the end of the document";
    } else if (what == "invalid literal") {
        plain = "'" + lastRead + "' is not a JSON value" +
                (expected.empty() ? "" : " (expected " + PlainToken(expected) + ")");
    } else if (what.rfind("unexpected ", 0) == 0) {
        plain = "found " + PlainToken(what.substr(11)) +
                (expected.empty() ? "" : " where " + PlainToken(expected) + " should be");
    } else if (what == "invalid string: ill-formed UTF-8 byte") {
        plain = "a text holds a byte that is not UTF-8";
    } else if (what == "invalid string: missing closing quote") {
        plain = "a text has no closing quote";
    } else if (what.rfind("invalid string: control character ", 0) == 0) {
        plain =
            "a text holds the control character " + what.substr(34, what.find(" must") - 34) + " unescaped";
    } else if (what.rfind("invalid number", 0) == 0) {
        plain =
            "'" + lastRead + "' is not a number" + (expected.empty() ? "" : " (expected " + expected + ")");
    } else if (what.rfind("number overflow parsing ", 0) == 0) {
        plain = "the number " + what.substr(24) + " is too large";
    } else {
        plain = what + (expected.empty() ? "" : " (expected " + PlainToken(expected) + ")");
    }
    return where.empty() ? plain : where + ": " + plain;
}

/// Builds the document from the parser's events. The library's own builder with a callback
/// (the usual way to cap the depth) rescans an object's earlier siblings whenever the object
/// closes, and the ordered object type finds keys by scanning: both are quadratic on outside
/// input. Here the depth is checked as each container opens, and large objects index their keys.
class DomBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit DomBuilder(int maxDepth) : _maxDepth(maxDepth) {}

    Json Take() { return std::move(_root); }

    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool value) { return Put(Json(value)); }
    bool number_integer(number_integer_t value) { return Put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return Put(Json(value)); }
    bool number_float(number_float_t value, const string_t&) { return Put(Json(value)); }
    bool string(string_t& value) { return Put(Json(std::move(value))); }
    bool binary(binary_t& value) { return Put(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& name) {
        Level& level = _stack.back();
        auto& members = static_cast<ObjectBase&>(*level.node->get_ptr<Json::object_t*>());
        // Of duplicate keys the last one wins, in the place of the first.
        if (level.index) {
            auto found = level.index->find(name);
            if (found != level.index->end()) {
                _slot = &members[found->second].second;
                return true;
            }
        } else {
            for (auto& member : members) {
                if (member.first == name) {
                    _slot = &member.second;
                    return true;
                }
            }
        }
        if (!level.index && members.size() >= kIndexFrom) {
            level.index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
            for (std::size_t i = 0; i < members.size(); ++i)
                level.index->emplace(members[i].first, i);
        }
        if (level.index) level.index->emplace(name, members.size());
        members.emplace_back(std::move(name), Json());
        _slot = &members.back().second;
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

private:
    using ObjectBase = std::vector<std::pair<const std::string, Json>>;
    static constexpr std::size_t kIndexFrom = 16;

    struct Level {
        Json* node;
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;
    };

    /// Where the next value goes: the root, the end of the open array, or the slot of the last key.
    Json* Place(Json&& value) {
        if (_stack.empty()) {
            _root = std::move(value);
            return &_root;
        }
        Json& parent = *_stack.back().node;
        if (parent.is_array()) {
            auto& items = *parent.get_ptr<Json::array_t*>();
            items.push_back(std::move(value));
            return &items.back();
        }
        *_slot = std::move(value);
        return _slot;
    }
    bool Put(Json&& value) {
        Place(std::move(value));
        return true;
    }
    bool Open(Json&& container) {
        if (static_cast<int>(_stack.size()) >= _maxDepth) throw DepthExceeded{};
        _stack.push_back(Level{Place(std::move(container)), nullptr});
        return true;
    }
    bool Close() {
        _stack.pop_back();
        return true;
    }

    int _maxDepth;
    Json _root;
    std::vector<Level> _stack;
    Json* _slot = nullptr;
};

}  // namespace

Json ParseJson(std::string_view text, int maxDepth) {
    DomBuilder builder(maxDepth);
    try {
        Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                        /*strict=*/true, /*ignore_comments=*/false);
    } catch (const DepthExceeded&) {
        const std::string message = "JSON nests deeper than " + std::to_string(maxDepth) + " levels";
        throw Explained(ArgumentException(message), message);
    } catch (const nlohmann::json::exception& error) {
        // Syntax errors, and numbers too large for a double.
        const std::string message = "Invalid JSON: " + PrintableExcerpt(PlainParseError(error, text));
        throw Explained(ArgumentException(message), message);
    }
    return builder.Take();
}

std::string DumpJson(const Json& value) {
    std::string out;
    JsonTextWriter(out).Value(value);
    return out;
}

namespace {

__extension__ typedef unsigned __int128 Wide;

struct WidePowers {
    Wide five[45] = {};
    Wide ten[40] = {};
    constexpr WidePowers() {
        five[0] = ten[0] = 1;
        for (int i = 1; i < 45; ++i)
            five[i] = five[i - 1] * 5;
        for (int i = 1; i < 40; ++i)
            ten[i] = ten[i - 1] * 10;
    }
};
constexpr WidePowers kPowers;

/// Writes `significant` (`precision` digits, the first at 10^`exponent`) as printf's "%.*g".
void WriteGeneral(bool negative, Wide significant, int precision, int exponent, char* out) {
    char digits[40];
    for (int i = precision - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + static_cast<int>(significant % 10));
        significant /= 10;
    }
    int used = precision;  // %g drops trailing zeros
    while (used > 1 && digits[used - 1] == '0')
        --used;
    if (negative) *out++ = '-';
    if (exponent < -4 || exponent >= precision) {
        *out++ = digits[0];
        if (used > 1) {
            *out++ = '.';
            for (int i = 1; i < used; ++i)
                *out++ = digits[i];
        }
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        *out++ = static_cast<char>('0' + magnitude / 10);
        *out++ = static_cast<char>('0' + magnitude % 10);
    } else if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i)
            *out++ = i < used ? digits[i] : '0';
        if (used > exponent + 1) {
            *out++ = '.';
            for (int i = exponent + 1; i < used; ++i)
                *out++ = digits[i];
        }
    } else {
        *out++ = '0';
        *out++ = '.';
        for (int i = 0; i < -exponent - 1; ++i)
            *out++ = '0';
        for (int i = 0; i < used; ++i)
            *out++ = digits[i];
    }
    *out = '\0';
}

/// The text that the printf loop of `ShortestFloatText` finds, in exact 128-bit arithmetic, for
/// the floats whose value times 10^(binary places) fits it: normal floats with a fraction of at
/// most 44 binary places, which is every float from about 1e-6 that isn't a whole number. The
/// printf machinery is most of what a save spends on its floats. False, writing nothing,
/// outside that range and where printf's rounding meets an exact tie (its own rule decides).
bool ExactShortest(float value, char* buffer) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>(bits >> 23 & 0xFF);
    const int places = 150 - biased;  // value = mantissa / 2^places
    if (biased == 0 || biased == 0xFF || places < 1 || places > 44) return false;
    const std::uint32_t mantissa = (bits & 0x7FFFFF) | 0x800000;
    const Wide exact = Wide{mantissa} * kPowers.five[places];  // value * 10^places
    const Wide ulp = kPowers.five[places];                     // one mantissa step, scaled alike
    int digits = 1;
    while (digits < 39 && kPowers.ten[digits] <= exact)
        ++digits;
    for (int precision = 1; precision <= 9; ++precision) {
        int exponent = digits - 1 - places;  // of the first significant digit
        if (digits <= precision) {
            WriteGeneral(bits >> 31, exact / kPowers.ten[0], digits, exponent, buffer);
            return true;
        }
        const Wide divisor = kPowers.ten[digits - precision];
        Wide kept = exact / divisor;
        const Wide rest = exact % divisor;
        if (rest == divisor / 2) return false;
        if (rest > divisor / 2) ++kept;
        // Does the rounded text read back as this float (to nearest, ties to the even mantissa)?
        const Wide candidate = kept * divisor;
        const bool below = candidate < exact;
        const Wide distance = below ? exact - candidate : candidate - exact;
        // The step below the smallest mantissa of a binade is half as long.
        const Wide scaled = (below && mantissa == 0x800000 ? 4 : 2) * distance;
        if (scaled < ulp || (scaled == ulp && mantissa % 2 == 0)) {
            if (kept == kPowers.ten[precision]) {  // 9.99... rounded up to 10.0...
                kept /= 10;
                ++exponent;
            }
            WriteGeneral(bits >> 31, kept, precision, exponent, buffer);
            return true;
        }
    }
    return false;
}

}  // namespace

std::string ShortestFloatText(float value) {
    char buffer[32];
    if (ExactShortest(value, buffer)) return buffer;
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

Json FloatToJson(float value) {
    if (std::isnan(value)) return 0;
    if (std::isinf(value))
        value = value > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15f) {
        // Whole numbers keep a fraction-free form ("2" rather than "2.0") as integers.
        return static_cast<std::int64_t>(value);
    }
    // The double nearest to the shortest float text prints back as that text.
    return std::strtod(ShortestFloatText(value).c_str(), nullptr);
}

}  // namespace Platform
