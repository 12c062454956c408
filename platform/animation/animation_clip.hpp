#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

namespace Platform {

/// What a procedural clip changes on its node.
enum class ClipMotion : std::int32_t {
    Rotate = 0,  // local rotation turns by `amount` (Euler degrees) at the peak
    Move = 1,    // local position moves by `amount` at the peak
    Scale = 2,   // local scale grows by `amount` times the rest scale at the peak
};

enum class ClipWrap : std::int32_t {
    Once = 0,  // plays one swing and stops at the rest pose
    Loop = 1,  // swings again and again until stopped
};

/// A small procedural motion, since no animation files exist: over `duration` seconds the
/// node swings out from its rest pose and back, following w(t) = sin(pi * t / duration)
/// (0 at both ends, 1 in the middle), so a clip of "Rotate (0, 0, -30) over 0.4 s" snips a
/// blade 30 degrees closed and open again.
struct AnimationClip {
    std::string name = "Clip";
    ClipMotion motion = ClipMotion::Rotate;
    glm::vec3 amount{0.0f};
    float duration = 1.0f;
    ClipWrap wrap = ClipWrap::Once;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("name", &AnimationClip::name);
        f.Add("motion", &AnimationClip::motion);
        f.Add("amount", &AnimationClip::amount);
        f.Add("duration", &AnimationClip::duration);
        f.Add("wrap", &AnimationClip::wrap);
    }
};

}  // namespace Platform
