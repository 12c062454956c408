#pragma once

// The rules physics setters apply to what they are given, as load-time checks of authored
// values: what a setter would have to change is an authoring error.

#include <cmath>
#include <string>

#include <glm/vec3.hpp>

#include "platform/json/json.hpp"
#include "platform/reflect/fields.hpp"

namespace Platform::detail {

/// The farthest an authored collider's centre lies from its object and the largest it is
/// (metres, on any axis): a value beyond it is an authoring slip (a centre of -1e9 leaves a
/// character stuck on a shape nobody sees), not a world.
inline constexpr float kWorldBound = 10000.0f;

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

/// A length (radius, height): not negative and at most `kWorldBound`.
inline void RequireLength(const char* field, float value) {
    RequireNotNegative(field, value);
    if (!(value <= kWorldBound))
        throw AuthoringError(field, "must be at most " + Shown(kWorldBound) + " m, found " + Shown(value));
}

/// A size: a length on every axis.
inline void RequireSize(const char* field, const glm::vec3& value) {
    RequireNotNegative(field, value);
    for (int axis = 0; axis < 3; ++axis)
        if (!(value[axis] <= kWorldBound))
            throw AuthoringError(field, "must be at most " + Shown(kWorldBound) + " m on any axis, found " +
                                            "xyz"[axis] + " " + Shown(value[axis]));
}

/// A centre: within `kWorldBound` of the object on every axis.
inline void RequireNearby(const char* field, const glm::vec3& value) {
    for (int axis = 0; axis < 3; ++axis)
        if (!(std::fabs(value[axis]) <= kWorldBound))
            throw AuthoringError(field, "must lie within " + Shown(kWorldBound) +
                                            " m of its object on every axis, found " + "xyz"[axis] + " " +
                                            Shown(value[axis]));
}

}  // namespace Platform::detail
