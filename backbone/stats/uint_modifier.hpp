#pragma once

#include <cstdint>

#include "backbone/stats/modifier.hpp"

namespace TavrinGames::Kestrel::Stats {

/// Flat: v + c; multiplying: v × (c + 1); both in 32-bit arithmetic that wraps around.
class UintModifier : public Modifier<std::uint32_t> {
public:
    UintModifier() = default;
    UintModifier(std::uint32_t change, Stats::ModifierType modifierType,
                 const Stats::StatModel<std::uint32_t>* statModel)
        : Modifier(change, modifierType, statModel) {}

    std::uint32_t ModifyStatValue(std::uint32_t statValue) const override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        Modifier::DescribeFields(f);
    }

protected:
    Stat<std::uint32_t>& GetStat(StatsContainer& container) const override;
};

}  // namespace TavrinGames::Kestrel::Stats
