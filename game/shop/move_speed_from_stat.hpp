#pragma once

#include "game/upgrades/stat_follower.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

class CharacterMovement;

namespace TavrinGames::Kestrel::Stats {
class FloatStatModel;
}

namespace Orchardly::Game::Shop {

/// Binds the character's walking speed to a float stat of the profile: before the first frame
/// (the profile is restored by then) and at every change of the stat's current value, the
/// movement's speed becomes the stat's value times `_speedPerStatUnit`. With the shipped stat
/// (1, raised by the walking-speed upgrade's multiplier) the factor is the character's base
/// speed in world units per second.
class MoveSpeedFromStat : public Platform::Component {
public:
    float SpeedPerStatUnit() const { return _speedPerStatUnit; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_userCarrier", &MoveSpeedFromStat::_userCarrier);
        f.Add("_stat", &MoveSpeedFromStat::_stat);
        f.Add("_movement", &MoveSpeedFromStat::_movement);
        f.Add("_speedPerStatUnit", &MoveSpeedFromStat::_speedPerStatUnit);
    }

protected:
    /// Refuses the file naming the field when the carrier, the stat or the movement is missing,
    /// or when the factor is not above 0.
    void Validate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Apply(float value);

    Tavrin::Kestrel::Backbone::Users::UserCarrier* _userCarrier = nullptr;
    TavrinGames::Kestrel::Stats::FloatStatModel* _stat = nullptr;
    Platform::Ref<::CharacterMovement> _movement;
    float _speedPerStatUnit = 1.0f;
    Orchardly::Game::Upgrades::StatFollower<float> _follower;
};

}  // namespace Orchardly::Game::Shop
