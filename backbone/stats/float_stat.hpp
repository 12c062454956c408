/*
 * Completes the shared stat for float values, counting by the plain walk over the modifiers in
 * list order.
 */
#pragma once

#include <cstdint>

#include "backbone/stats/stat.hpp"

namespace TavrinGames::Kestrel::Stats {

class FloatStat : public Stat<float> {
protected:
    float CountCurrentValue(float basic) const override { return ApplyModifiers(basic); }
};

}  // namespace TavrinGames::Kestrel::Stats
