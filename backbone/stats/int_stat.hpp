/*
 * Completes the shared stat for signed 32-bit values; how overflow behaves is left to the
 * modifiers.
 */
#pragma once

#include <cstdint>

#include "backbone/stats/stat.hpp"

namespace TavrinGames::Kestrel::Stats {

class IntStat : public Stat<std::int32_t> {
protected:
    std::int32_t CountCurrentValue(std::int32_t basic) const override { return ApplyModifiers(basic); }
};

}  // namespace TavrinGames::Kestrel::Stats
