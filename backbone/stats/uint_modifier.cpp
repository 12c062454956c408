/*
 * Does the unsigned arithmetic of a modifier and finds the unsigned stat it acts on.
 */
#include "backbone/stats/uint_modifier.hpp"

#include "backbone/stats/stats_container.hpp"

namespace TavrinGames::Kestrel::Stats {

std::uint32_t UintModifier::ModifyStatValue(std::uint32_t statValue) const {
    if (ModifierType() == Stats::ModifierType::Flat) return statValue + Change();
    // Unsigned operands wrap by the language's rules, so no casts are needed: change 2 turns 5
    // into 15, and change 4294967295 wraps the factor to 0.
    return statValue * (Change() + 1u);
}

Stat<std::uint32_t>& UintModifier::GetStat(StatsContainer& container) const {
    return container.Find<std::uint32_t>(StatModel());
}

}  // namespace TavrinGames::Kestrel::Stats
