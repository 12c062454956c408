#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/core/color.hpp"

namespace Platform {

class RandomGenerator;

/// The engine's one shared generator, used by everything that draws at random (shakes,
/// random picks, timings). It starts from `RandomGenerator::DefaultSeed`; the application
/// seeds it at start, tests with a fixed seed. Main thread only.
class Random {
public:
    static RandomGenerator& Shared();
    static void SetSeed(std::uint64_t seed);

    /// From `min` up to but not including `max`; throws ArgumentOutOfRangeException when empty.
    static int Range(int min, int max);
    /// From `min` to `max`, both ends possible.
    static float Range(float min, float max);
    static double Range(double min, double max);
    template <class A, class B>
    requires(!std::is_same_v<A, B>) static void Range(A, B) = delete;
    static std::size_t Index(std::size_t count);
    static float Value();
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                          float valueMin, float valueMax, float alphaMin = 1.0f, float alphaMax = 1.0f);
};

}  // namespace Platform
