/*
 * Stores the assigning moment as a 32-bit integer and checks the range when reading it back.
 */
#include "backbone/scriptable/providers/assigning_method.hpp"

#include <string>

#include "platform/reflect/fields.hpp"

namespace Platform {

Json JsonCodec<Tavrin::Kestrel::Backbone::Scriptable::Providers::AssigningMethod, void>::Write(
    Method value, const WriteContext& context) {
    return JsonCodec<std::int32_t>::Write(static_cast<std::int32_t>(value), context);
}

void JsonCodec<Tavrin::Kestrel::Backbone::Scriptable::Providers::AssigningMethod, void>::Read(
    const Json& json, Method& value, const ReadContext& context) {
    std::int32_t raw = 0;
    JsonCodec<std::int32_t>::Read(json, raw, context);
    // Both ends come from the first and last enumerators, so the numbers between must stay without
    // gaps: 5 is accepted, while -1 and 6 throw and leave the caller's value untouched.
    if (raw < static_cast<std::int32_t>(Method::AtCreation) ||
        raw > static_cast<std::int32_t>(Method::AtDestruction))
        throw FieldError({}, std::to_string(raw) + " names no assigning moment (0 to 5)");
    value = static_cast<Method>(raw);
}

}  // namespace Platform
