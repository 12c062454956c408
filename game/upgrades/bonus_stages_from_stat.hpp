#pragma once

#include <cstdint>

#include "game/upgrades/stat_follower.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace TavrinGames::Kestrel::Stats {
class UintStatModel;
}
namespace Internal::Scripts::MiniGames {
class MinigameBase;
}

namespace Orchardly::Game::Upgrades {

/// Binds a harvest minigame's bonus stages to an unsigned stat of the profile: before the first
/// frame and at every change, the games from then on play that many of their series' bonus
/// stages (one more fruit each in the best case), as far as the series has them.
class BonusStagesFromStat : public Platform::Component {
public:
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_userCarrier", &BonusStagesFromStat::_userCarrier).Required();
        f.Add("_stat", &BonusStagesFromStat::_stat).Required();
        f.Add("_minigame", &BonusStagesFromStat::_minigame).Required();
    }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Tavrin::Kestrel::Backbone::Users::UserCarrier* _userCarrier = nullptr;
    TavrinGames::Kestrel::Stats::UintStatModel* _stat = nullptr;
    Platform::Ref<Internal::Scripts::MiniGames::MinigameBase> _minigame;
    StatFollower<std::uint32_t> _follower;
};

}  // namespace Orchardly::Game::Upgrades
