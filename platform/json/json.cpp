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
        throw ArgumentException("JSON nests deeper than " + std::to_string(maxDepth) + " levels");
    } catch (const nlohmann::json::exception& error) {
        // Syntax errors, and numbers too large for a double.
        throw ArgumentException("Invalid JSON: " + PrintableExcerpt(error.what()));
    }
    return builder.Take();
}

std::string DumpJson(const Json& value) {
    std::string out;
    JsonTextWriter(out).Value(value);
    return out;
}

namespace {

/// `snprintf(buffer, "%.*g", precision, value)` for the floats whose exact value fits 128 bits
/// as a decimal integer (a fraction of at most 44 binary places, which covers every float
/// from about 1e-6 that isn't a whole number): the printf machinery is most of what a save
/// spends on its floats. False, writing nothing, outside that range and on an exact tie, where
/// printf's own rounding is the rule.
bool FormatGeneral(float value, int precision, char* buffer) {
    __extension__ typedef unsigned __int128 Wide;
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>(bits >> 23 & 0xFF);
    const int places = 150 - biased;  // value = mantissa / 2^places
    if (biased == 0 || biased == 0xFF || places < 1 || places > 44) return false;
    const std::uint64_t mantissa = (bits & 0x7FFFFF) | 0x800000;
    // value = exact / 10^places
    Wide exact = mantissa;
    for (int i = 0; i < places; ++i)
        exact *= 5;
    int digits = 1;
    for (Wide power = 10; power <= exact && digits < 39; power *= 10)
        ++digits;
    int exponent = digits - 1 - places;  // of the first significant digit
    Wide kept = exact;
    if (digits > precision) {
        Wide divisor = 1;
        for (int i = precision; i < digits; ++i)
            divisor *= 10;
        kept = exact / divisor;
        const Wide rest = exact % divisor;
        const Wide half = divisor / 2;
        if (rest == half) return false;
        if (rest > half) ++kept;
        Wide limit = 1;
        for (int i = 0; i < precision; ++i)
            limit *= 10;
        if (kept == limit) {  // 9.99... rounded up to 10.0...
            kept /= 10;
            ++exponent;
        }
    } else {
        for (int i = digits; i < precision; ++i)
            kept *= 10;
    }
    char significant[40];
    for (int i = precision - 1; i >= 0; --i) {
        significant[i] = static_cast<char>('0' + static_cast<int>(kept % 10));
        kept /= 10;
    }
    int used = precision;  // %g drops trailing zeros
    while (used > 1 && significant[used - 1] == '0')
        --used;
    char* out = buffer;
    if (bits >> 31) *out++ = '-';
    if (exponent < -4 || exponent >= precision) {
        *out++ = significant[0];
        if (used > 1) {
            *out++ = '.';
            for (int i = 1; i < used; ++i)
                *out++ = significant[i];
        }
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude >= 10)
            *out++ = static_cast<char>('0' + magnitude / 10);
        else
            *out++ = '0';
        *out++ = static_cast<char>('0' + magnitude % 10);
    } else if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i)
            *out++ = i < used ? significant[i] : '0';
        if (used > exponent + 1) {
            *out++ = '.';
            for (int i = exponent + 1; i < used; ++i)
                *out++ = significant[i];
        }
    } else {
        *out++ = '0';
        *out++ = '.';
        for (int i = 0; i < -exponent - 1; ++i)
            *out++ = '0';
        for (int i = 0; i < used; ++i)
            *out++ = significant[i];
    }
    *out = '\0';
    return true;
}

}  // namespace

std::string ShortestFloatText(float value) {
    char buffer[32];
    for (int precision = 1; precision <= 9; ++precision) {
        if (!FormatGeneral(value, precision, buffer))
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
