#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include <glm/vec3.hpp>

#include "platform/core/color.hpp"

namespace Platform {

/// A seedable pseudo-random generator (xoshiro256**, seeded through splitmix64). Its own
/// algorithm and its own conversions to ranges, so a seed gives the same stream under every
/// compiler and standard library, native and in the browser.
class RandomGenerator {
public:
    static constexpr std::uint64_t DefaultSeed = 0x4b657374726c3031ull;

    explicit RandomGenerator(std::uint64_t seed = DefaultSeed) { SetSeed(seed); }

    /// Restarts the stream: the same seed gives the same draws.
    void SetSeed(std::uint64_t seed);
    /// 64 uniformly random bits.
    std::uint64_t NextBits();

    /// A whole number from `min` up to but not including `max`, each equally likely.
    /// Throws ArgumentOutOfRangeException when the range is empty (`max` <= `min`).
    int Range(int min, int max);
    /// A number from `min` to `max`, both ends possible (their order doesn't matter).
    float Range(float min, float max);
    double Range(double min, double max);
    /// Mixed argument types would silently pick the integer range; spell the type out.
    template <class A, class B>
    requires(!std::is_same_v<A, B>) void Range(A, B) = delete;

    /// An index from 0 up to but not including `count`; throws ArgumentOutOfRangeException
    /// when `count` is 0.
    std::size_t Index(std::size_t count);
    /// A number from 0 to 1, both ends possible.
    float Value();
    /// The mappings from 64 random bits to 0..1 behind `Value` and the real ranges: an even
    /// grid of 2^24 (2^53) steps whose first point is exactly 0 and last exactly 1.
    static float UnitFromBits(std::uint64_t bits);
    static double UnitDoubleFromBits(std::uint64_t bits);
    /// A direction of length 1, every direction equally likely.
    glm::vec3 OnUnitSphere();

    /// A colour whose hue, saturation, value and alpha are drawn from their ranges, in this
    /// order (every draw is made, even for an empty range). Hue 0 and 1 are both red.
    Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                   float valueMax, float alphaMin = 1.0f, float alphaMax = 1.0f);

private:
    std::uint64_t _state[4];
};

}  // namespace Platform
