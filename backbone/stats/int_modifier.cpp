#include "backbone/stats/int_modifier.hpp"

#include "backbone/stats/stats_container.hpp"

namespace TavrinGames::Kestrel::Stats {

std::int32_t IntModifier::ModifyStatValue(std::int32_t statValue) const {
    // Computed on the unsigned bits, so overflow wraps around instead of being undefined.
    const auto value = static_cast<std::uint32_t>(statValue);
    const auto change = static_cast<std::uint32_t>(Change());
    if (ModifierType() == Stats::ModifierType::Flat) return static_cast<std::int32_t>(value + change);
    return static_cast<std::int32_t>(value * (change + 1u));
}

Stat<std::int32_t>& IntModifier::GetStat(StatsContainer& container) const {
    return container.Find<std::int32_t>(StatModel());
}

}  // namespace TavrinGames::Kestrel::Stats
