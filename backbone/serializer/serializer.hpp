#pragma once

// Includes the JSON library: for sources that store records, not for light headers.

#include <string>
#include <string_view>

#include "platform/core/errors.hpp"
#include "platform/json/json.hpp"
#include "platform/reflect/fields.hpp"

namespace Kestrel::Core::Backbone {

/// Turns a record into one compact JSON text and back. A record's keys are its declared stored
/// fields in order, base fields first; 32-bit floats are written in the shortest form that
/// reads back the same float (non-finite ones as 0 or the largest float of their sign); texts
/// that aren't valid UTF-8 get replacement characters. Reading fills a new record made by its
/// parameterless constructor: keys that name no field are ignored, missing keys keep the
/// constructor's value, and of duplicate keys the last one counts.
class Serializer {
public:
    template <class T>
    static std::string Serialize(const T& data) {
        // Straight to text: a record's nested state texts are escaped once, with no tree between.
        return Platform::WriteText(data);
    }

    /// Fails with an argument error for a text that isn't one JSON document of the record's
    /// shape (as `Platform::ParseJson` reads it: nesting capped, NaN and invalid UTF-8 refused),
    /// and with a null-reference error for the empty text, which holds no record.
    template <class T>
    static T Deserialize(std::string_view json) {
        if (json.empty())
            throw Platform::Explained(
                Platform::NullReferenceException("The JSON text is empty: no record to read"),
                "the text is empty: there is no record to read");
        {
            T result{};
            if (Platform::TryReadText(json, result)) return result;
        }
        // Not plain (malformed, of another shape, duplicate keys): the tree way tells what is wrong.
        Platform::Json parsed = Platform::ParseJson(json);
        T result{};
        Platform::JsonCodec<T>::Read(parsed, result, Platform::ReadContext{});
        return result;
    }
};

}  // namespace Kestrel::Core::Backbone
