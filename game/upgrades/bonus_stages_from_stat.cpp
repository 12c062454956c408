/*
 * Feeds an unsigned stat of the profile into a minigame's bonus stage count, capped at 1000 so
 * that the conversion to `int` cannot overflow.
 */
#include "game/upgrades/bonus_stages_from_stat.hpp"

#include <algorithm>

#include "backbone/stats/uint_stat_model.hpp"
#include "game/minigames/minigame_base.hpp"
#include "platform/reflect/fields.hpp"

namespace Orchardly::Game::Upgrades {

void BonusStagesFromStat::OnStart() {
    _follower.Start(*_userCarrier, _stat, "BonusStagesFromStat on '" + Owner().Name() + "'",
                    [this](std::uint32_t value) {
                        // No series holds anywhere near this many stages.
                        constexpr std::uint32_t kMost = 1000;
                        if (auto* minigame = _minigame.Get())
                            minigame->SetBonusStages(static_cast<int>(std::min(value, kMost)));
                    });
}

void BonusStagesFromStat::OnDestroy() {
    // Ends the subscription, whose callback captures `this` and must not run once the component is
    // gone.
    _follower.Stop();
}

}  // namespace Orchardly::Game::Upgrades
