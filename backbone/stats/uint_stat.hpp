/*
 * Completes the shared stat for unsigned 32-bit values, with the same in-order walk over the
 * modifiers.
 */
#pragma once

#include <cstdint>

#include "backbone/stats/stat.hpp"

namespace TavrinGames::Kestrel::Stats {

class UintStat : public Stat<std::uint32_t> {
protected:
    std::uint32_t CountCurrentValue(std::uint32_t basic) const override { return ApplyModifiers(basic); }
};

}  // namespace TavrinGames::Kestrel::Stats
