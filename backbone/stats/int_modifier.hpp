#pragma once

#include <cstdint>

#include "backbone/stats/modifier.hpp"

namespace TavrinGames::Kestrel::Stats {

/// Flat: v + c; multiplying: v × (c + 1); both in 32-bit arithmetic that wraps around.
class IntModifier : public Modifier<std::int32_t> {
public:
    IntModifier() = default;
    IntModifier(std::int32_t change, Stats::ModifierType modifierType,
                const Stats::StatModel<std::int32_t>* statModel)
        : Modifier(change, modifierType, statModel) {}

    std::int32_t ModifyStatValue(std::int32_t statValue) const override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        Modifier::DescribeFields(f);
    }

protected:
    Stat<std::int32_t>& GetStat(StatsContainer& container) const override;
};

}  // namespace TavrinGames::Kestrel::Stats
