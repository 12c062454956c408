#pragma once

// The rules physics setters apply to what they are given, as load-time checks of authored
// values: what a setter would have to change is an authoring error.

#include <string>

#include <glm/vec3.hpp>

#include "platform/json/json.hpp"
#include "platform/reflect/fields.hpp"

namespace Platform::detail {

inline std::string Shown(float value) {
    return DumpJson(FloatToJson(value));
}

inline void RequireAtLeast(const char* field, float value, float minimum) {
    if (!(value >= minimum))
        throw AuthoringError(field, "must be at least " + Shown(minimum) + ", found " + Shown(value));
}

inline void RequireNotNegative(const char* field, float value) {
    if (!(value >= 0.0f)) throw AuthoringError(field, "must not be negative, found " + Shown(value));
}

inline void RequireNotNegative(const char* field, const glm::vec3& value) {
    for (int axis = 0; axis < 3; ++axis)
        if (!(value[axis] >= 0.0f))
            throw AuthoringError(field, std::string("must not be negative on any axis, found ") +
                                            "xyz"[axis] + " " + Shown(value[axis]));
}

inline void RequireWithin(const char* field, float value, float low, float high) {
    if (!(value >= low && value <= high))
        throw AuthoringError(field,
                             "must be from " + Shown(low) + " to " + Shown(high) + ", found " + Shown(value));
}

}  // namespace Platform::detail
