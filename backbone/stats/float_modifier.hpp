#pragma once

#include <cstdint>

#include "backbone/stats/modifier.hpp"

namespace TavrinGames::Kestrel::Stats {

/// Flat: v + c; multiplying: v × (c + 1), in single precision (change 0.25 turns 8 into 10).
class FloatModifier : public Modifier<float> {
public:
    FloatModifier() = default;
    FloatModifier(float change, Stats::ModifierType modifierType, const Stats::StatModel<float>* statModel)
        : Modifier(change, modifierType, statModel) {}

    float ModifyStatValue(float statValue) const override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        Modifier::DescribeFields(f);
    }

protected:
    Stat<float>& GetStat(StatsContainer& container) const override;
};

}  // namespace TavrinGames::Kestrel::Stats
