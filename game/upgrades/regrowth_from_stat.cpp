/*
 * Turns a float stat of the profile into a plant's regrowth scale.
 */
#include "game/upgrades/regrowth_from_stat.hpp"

#include <algorithm>
#include <cmath>

#include "backbone/stats/float_stat_model.hpp"
#include "game/features/plant_slots/plant_view.hpp"
#include "platform/reflect/fields.hpp"

namespace Orchardly::Game::Upgrades {

void RegrowthFromStat::OnStart() {
    _follower.Start(
        *_userCarrier, _stat, "RegrowthFromStat on '" + Owner().Name() + "'", [this](float value) {
            // The finite test comes first because `std::clamp` does not bring NaN into range: 0.02
            // gives 0.1, 1.5 gives 1 and NaN gives 1.
            if (auto* plant = _plant.Get())
                plant->SetRegrowthScale(std::isfinite(value) ? std::clamp(value, kShortest, 1.0f) : 1.0f);
        });
}

void RegrowthFromStat::OnDestroy() {
    _follower.Stop();
}

}  // namespace Orchardly::Game::Upgrades
