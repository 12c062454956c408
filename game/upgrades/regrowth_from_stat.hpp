#pragma once

#include "game/upgrades/stat_follower.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace TavrinGames::Kestrel::Stats {
class FloatStatModel;
}
namespace Internal::Scripts::Items::Plants {
class PlantView;
}

namespace Orchardly::Game::Upgrades {

/// Binds a plant's regrowth to a float stat of the profile: before the first frame and at every
/// change of the stat, the plant's next regrowth lasts the stat's value times its authored
/// time (the shipped stat is 1, lowered by the faster-regrowth upgrade's multiplier), kept
/// between `kShortest` and 1.
class RegrowthFromStat : public Platform::Component {
public:
    static constexpr float kShortest = 0.1f;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_userCarrier", &RegrowthFromStat::_userCarrier).Required();
        f.Add("_stat", &RegrowthFromStat::_stat).Required();
        f.Add("_plant", &RegrowthFromStat::_plant).Required();
    }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Tavrin::Kestrel::Backbone::Users::UserCarrier* _userCarrier = nullptr;
    TavrinGames::Kestrel::Stats::FloatStatModel* _stat = nullptr;
    Platform::Ref<Internal::Scripts::Items::Plants::PlantView> _plant;
    StatFollower<float> _follower;
};

}  // namespace Orchardly::Game::Upgrades
