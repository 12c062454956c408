/*
 * Fixes the levelled bonus to unsigned 32-bit values, for which a row cannot hold a negative
 * change. Level handling stays in the base template, which calls back here for each new modifier.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "backbone/stats/uint_modifier.hpp"
#include "backbone/stats/uint_stat_model.hpp"
#include "backbone/stats/upgrades/stat_upgrades.hpp"
#include "backbone/stats/upgrades/uint_stat_upgrades_creator.hpp"

namespace Tavrin::Orchardly::Users::Upgrades {

class UintStatUpgrades : public StatUpgrades<std::uint32_t, ::TavrinGames::Kestrel::Stats::UintStatModel,
                                             UintStatUpgradesCreator> {
protected:
    // Takes the value from the current row, so the level must be stored beforehand.
    std::unique_ptr<::TavrinGames::Kestrel::Stats::Modifier<std::uint32_t>> CreateModifier() const override {
        return std::make_unique<::TavrinGames::Kestrel::Stats::UintModifier>(
            CurrentModifierValue(), ModifierType(), SpecificStatModel());
    }
};

}  // namespace Tavrin::Orchardly::Users::Upgrades
