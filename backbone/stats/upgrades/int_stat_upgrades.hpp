/*
 * Fixes the levelled bonus to signed 32-bit values: the base template keeps the level and swaps
 * modifiers, and calls back here for each new one.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "backbone/stats/int_modifier.hpp"
#include "backbone/stats/int_stat_model.hpp"
#include "backbone/stats/upgrades/int_stat_upgrades_creator.hpp"
#include "backbone/stats/upgrades/stat_upgrades.hpp"

namespace Tavrin::Orchardly::Users::Upgrades {

class IntStatUpgrades
    : public StatUpgrades<std::int32_t, ::TavrinGames::Kestrel::Stats::IntStatModel, IntStatUpgradesCreator> {
protected:
    // Reads the row of the stored level, so `SetLevel` must store it first.
    std::unique_ptr<::TavrinGames::Kestrel::Stats::Modifier<std::int32_t>> CreateModifier() const override {
        return std::make_unique<::TavrinGames::Kestrel::Stats::IntModifier>(
            CurrentModifierValue(), ModifierType(), SpecificStatModel());
    }
};

}  // namespace Tavrin::Orchardly::Users::Upgrades
