/*
 * Draws integers from a replaceable source or, while none is set, from a Mersenne Twister. Both
 * are function-local statics, built on first use. Seeding changes the twister only.
 */
#include "backbone/contents/content_random.hpp"

#include <random>
#include <utility>

namespace Tavrin::Kestrel::BackBone::Contents {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

IntRange& Source() {
    static IntRange source;
    return source;
}

// Rejection sampling on the raw 32-bit output: unbiased, and independent of the standard
// library's distributions, which differ between implementations.
int BuiltInRange(int minInclusive, int maxExclusive) {
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    const std::uint64_t range = std::uint64_t{1} << 32;
    // The largest multiple of `span` within 2^32. Higher draws are repeated, as they would favour
    // low remainders: for span 10 the limit is 4294967290 and the top 6 values are rejected.
    const std::uint64_t limit = range - range % span;
    std::uint64_t draw = 0;
    do {
        draw = Generator()();
    } while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

}  // namespace

int ContentRandom::Range(int minInclusive, int maxExclusive) {
    // Also keeps `span` above zero for the modulo in `BuiltInRange`.
    if (maxExclusive <= minInclusive) return minInclusive;
    if (Source()) return Source()(minInclusive, maxExclusive);
    return BuiltInRange(minInclusive, maxExclusive);
}

void ContentRandom::SetSource(IntRange source) {
    Source() = std::move(source);
}

void ContentRandom::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

}  // namespace Tavrin::Kestrel::BackBone::Contents
