/*
 * Passes a float stat of the profile to the push minigame as extra sleep seconds, at start and at
 * each later change.
 */
#include "game/upgrades/guard_sleep_from_stat.hpp"

#include <cmath>

#include "backbone/stats/float_stat_model.hpp"
#include "game/minigames/push/push_minigame.hpp"
#include "platform/reflect/fields.hpp"

namespace Orchardly::Game::Upgrades {

void GuardSleepFromStat::OnStart() {
    _follower.Start(
        *_userCarrier, _stat, "GuardSleepFromStat on '" + Owner().Name() + "'", [this](float value) {
            // NaN, infinity and negative values all become 0; 2.5 passes through unchanged.
            if (auto* minigame = _minigame.Get())
                minigame->SetSleepBonusSeconds(std::isfinite(value) && value > 0.0f ? value : 0.0);
        });
}

void GuardSleepFromStat::OnDestroy() {
    _follower.Stop();
}

}  // namespace Orchardly::Game::Upgrades
