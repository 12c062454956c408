#include "platform/json/json.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/core/errors.hpp"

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

}  // namespace

Json ParseJson(std::string_view text, int maxDepth) {
    Json::parser_callback_t limit = [maxDepth](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= maxDepth)
            throw DepthExceeded{};
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/true,
                           /*ignore_comments=*/false);
    } catch (const DepthExceeded&) {
        throw ArgumentException("JSON nests deeper than " + std::to_string(maxDepth) + " levels");
    } catch (const nlohmann::json::parse_error& error) {
        throw ArgumentException("Invalid JSON: " + PrintableExcerpt(error.what()));
    }
}

std::string DumpJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ShortestFloatText(float value) {
    char buffer[32];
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
