#pragma once

#include <cstdint>
#include <functional>

namespace Tavrin::Kestrel::BackBone::Contents {

/// An integer drawn uniformly from [minInclusive, maxExclusive).
using IntRange = std::function<int(int minInclusive, int maxExclusive)>;

/// The generator behind random item choice. Until a source is set it is a built-in seedable
/// Mersenne Twister with its own uniform mapping, so a seed gives the same draws on every
/// platform; `SetSource` points it at the engine's shared generator instead.
class ContentRandom {
public:
    /// An integer in [minInclusive, maxExclusive); `minInclusive` when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Replaces the source; an empty function restores the built-in generator.
    static void SetSource(IntRange source);
    /// Reseeds the built-in generator.
    static void Seed(std::uint32_t seed);
};

}  // namespace Tavrin::Kestrel::BackBone::Contents
