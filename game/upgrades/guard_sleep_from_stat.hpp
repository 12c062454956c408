#pragma once

#include "game/upgrades/stat_follower.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace TavrinGames::Kestrel::Stats {
class FloatStatModel;
}
namespace Internal::Scripts::MiniGames {
class PushMinigame;
}

namespace Orchardly::Game::Upgrades {

/// Binds the push minigame's guard to a float stat of the profile: before the first frame and
/// at every change, every sleep the guard draws from then on lasts the stat's value in seconds
/// longer (the shipped stat is 0, raised by the longer-sleep upgrade; below 0 counts as 0).
class GuardSleepFromStat : public Platform::Component {
public:
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_userCarrier", &GuardSleepFromStat::_userCarrier).Required();
        f.Add("_stat", &GuardSleepFromStat::_stat).Required();
        f.Add("_minigame", &GuardSleepFromStat::_minigame).Required();
    }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Tavrin::Kestrel::Backbone::Users::UserCarrier* _userCarrier = nullptr;
    TavrinGames::Kestrel::Stats::FloatStatModel* _stat = nullptr;
    Platform::Ref<Internal::Scripts::MiniGames::PushMinigame> _minigame;
    StatFollower<float> _follower;
};

}  // namespace Orchardly::Game::Upgrades
