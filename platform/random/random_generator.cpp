/*
 * Produces a repeatable stream of 64-bit words and maps it to integers, reals, directions and
 * colours. `SetSeed` fills the four state words, `NextBits` advances them, and every other draw
 * goes through `NextBits`. The number and order of draws are therefore part of the result:
 * changing either in one method alters all that follows for a given seed.
 */
#include "platform/random/random_generator.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/errors.hpp"
#include "platform/random/color_from_hsv.hpp"

namespace Platform {
namespace {

// Advances `x` in place, so successive calls return different words from one seed.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// `k` must be 1 to 63; at 0 the right shift would be by 64, which is undefined.
std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// The ends may come in either order: 5 and 2 with unit 0.5 give 3.5, and the clamp sorts them
// first.
template <class T>
T Between(T min, T max, T unit) {
    T value = min + (max - min) * unit;
    // Rounding may step just past an end; the result stays inside the closed range.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

}  // namespace

void RandomGenerator::SetSeed(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (auto& word : _state)
        word = SplitMix(x);
}

std::uint64_t RandomGenerator::NextBits() {
    // The result is taken from the state before it advances, and the steps below depend on each
    // other's updated words, so their order must stay.
    const std::uint64_t result = RotateLeft(_state[1] * 5, 7) * 9;
    const std::uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = RotateLeft(_state[3], 45);
    return result;
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min)
        throw ArgumentOutOfRangeException("Random integer range is empty: " + std::to_string(min) +
                                          " up to " + std::to_string(max) + " (exclusive)");
    // Widened before subtracting, since the span from the lowest to the highest int doesn't fit an
    // int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Draws below `threshold` would favour the low values of the range; they are redrawn.
    const std::uint64_t threshold = (0 - span) % span;
    // `threshold` is 2^64 modulo `span`. For a span of 10 it is 6, so draws 0 to 5 are rejected
    // and the count of those left divides evenly by 10.
    std::uint64_t bits = NextBits();
    while (bits < threshold)
        bits = NextBits();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(bits % span));
}

std::size_t RandomGenerator::Index(std::size_t count) {
    if (count == 0) throw ArgumentOutOfRangeException("Random index needs a count above 0");
    const auto span = static_cast<std::uint64_t>(count);
    const std::uint64_t threshold = (0 - span) % span;
    std::uint64_t bits = NextBits();
    while (bits < threshold)
        bits = NextBits();
    return static_cast<std::size_t>(bits % span);
}

float RandomGenerator::UnitFromBits(std::uint64_t bits) {
    // 24 bits over 2^24 - 1: every point of the grid is an exact float, 0 and 1 included.
    return static_cast<float>(bits >> 40) / 16777215.0f;
}

// Keeps the top 53 bits and divides by 2^53 - 1, as a double holds each integer of that size
// exactly.
double RandomGenerator::UnitDoubleFromBits(std::uint64_t bits) {
    return static_cast<double>(bits >> 11) / 9007199254740991.0;
}

float RandomGenerator::Value() {
    return UnitFromBits(NextBits());
}

float RandomGenerator::Range(float min, float max) {
    return Between(min, max, Value());
}

double RandomGenerator::Range(double min, double max) {
    return Between(min, max, UnitDoubleFromBits(NextBits()));
}

glm::vec3 RandomGenerator::OnUnitSphere() {
    // Uniform on the sphere: height uniform in -1..1, angle uniform around it.
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 6.28318530718f);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return glm::vec3(r * std::cos(angle), r * std::sin(angle), z);
}

Color RandomGenerator::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                                float valueMin, float valueMax, float alphaMin, float alphaMax) {
    // Drawn in separate statements because C++ leaves the evaluation order of function arguments
    // open, and the stream must be used in the same order everywhere.
    float h = Range(hueMin, hueMax);
    float s = Range(saturationMin, saturationMax);
    float v = Range(valueMin, valueMax);
    float a = Range(alphaMin, alphaMax);
    return ColorFromHsv(h, s, v, a);
}

}  // namespace Platform
