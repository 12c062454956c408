#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/color.hpp"

namespace Platform {

/// The value a tween shows at eased progress `t`: `from` at 0 and `to` at 1 exactly, in
/// between (and beyond, for overshooting curves) along a straight line; rotations along the
/// shortest arc.
inline float Interpolate(float from, float to, double t) {
    if (t == 1.0) return to;
    return from + (to - from) * static_cast<float>(t);
}
inline double Interpolate(double from, double to, double t) {
    if (t == 1.0) return to;
    return from + (to - from) * t;
}
template <glm::length_t N>
glm::vec<N, float> Interpolate(const glm::vec<N, float>& from, const glm::vec<N, float>& to, double t) {
    if (t == 1.0) return to;
    return from + (to - from) * static_cast<float>(t);
}
inline glm::quat Interpolate(const glm::quat& from, const glm::quat& to, double t) {
    if (t == 1.0) return to;
    if (t == 0.0) return from;
    return glm::normalize(glm::slerp(from, to, static_cast<float>(t)));
}
inline Color Interpolate(const Color& from, const Color& to, double t) {
    return Color{Interpolate(from.r, to.r, t), Interpolate(from.g, to.g, t), Interpolate(from.b, to.b, t),
                 Interpolate(from.a, to.a, t)};
}

}  // namespace Platform
