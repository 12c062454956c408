#pragma once

// The one header through which the engine reaches the JSON library.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Platform {

using Json = nlohmann::ordered_json;

/// Nesting deeper than this is refused while parsing (copying and dumping a tree recurse).
inline constexpr int kMaxJsonDepth = 128;

/// Parses one JSON document: a leading UTF-8 byte-order mark is accepted; trailing content,
/// invalid UTF-8, NaN/Infinity literals and nesting deeper than `maxDepth` are refused with an
/// ArgumentException naming the position. Of duplicate keys in one object the last one wins.
Json ParseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

/// Compact text of `value`; texts that are not valid UTF-8 are written with U+FFFD.
std::string DumpJson(const Json& value);

/// The shortest decimal text that reads back as the same 32-bit float ("0.1" for 0.1f).
std::string ShortestFloatText(float value);

/// A JSON number that dumps as `ShortestFloatText(value)`; non-finite values, which JSON can't
/// hold, become 0 (NaN) or the largest finite float of the same sign (infinities).
Json FloatToJson(float value);

}  // namespace Platform
