#include "backbone/stats/float_modifier.hpp"

#include "backbone/stats/stats_container.hpp"

namespace TavrinGames::Kestrel::Stats {

float FloatModifier::ModifyStatValue(float statValue) const {
    // In single precision: the factor c + 1 first, then the product.
    if (ModifierType() == Stats::ModifierType::Flat) return statValue + Change();
    const float factor = Change() + 1.0f;
    return statValue * factor;
}

Stat<float>& FloatModifier::GetStat(StatsContainer& container) const {
    return container.Find<float>(StatModel());
}

}  // namespace TavrinGames::Kestrel::Stats
