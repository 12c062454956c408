/*
 * Supplies the float case of levelled stat upgrades by making the modifier that carries the
 * current level's change.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "backbone/stats/float_modifier.hpp"
#include "backbone/stats/float_stat_model.hpp"
#include "backbone/stats/upgrades/float_stat_upgrades_creator.hpp"
#include "backbone/stats/upgrades/stat_upgrades.hpp"

namespace Tavrin::Orchardly::Users::Upgrades {

class FloatStatUpgrades
    : public StatUpgrades<float, ::TavrinGames::Kestrel::Stats::FloatStatModel, FloatStatUpgradesCreator> {
protected:
    std::unique_ptr<::TavrinGames::Kestrel::Stats::Modifier<float>> CreateModifier() const override {
        // The change is copied into the modifier now, so one made at an earlier level keeps its
        // old value; a new level needs a new modifier.
        return std::make_unique<::TavrinGames::Kestrel::Stats::FloatModifier>(
            CurrentModifierValue(), ModifierType(), SpecificStatModel());
    }
};

}  // namespace Tavrin::Orchardly::Users::Upgrades
