#pragma once

#include <memory>

#include "backbone/economics/rewards/user_reward.hpp"
#include "platform/assets/data_asset.hpp"

namespace Tavrin::Kestrel::Backbone::Users {
class UserCarrier;
}

namespace Orchardly::Game::Economy {

/// An authored reward handed to the current profile: event responses call its
/// "ApplyToCurrentUser" (a box's fruit drop pays coins this way, so no station calls the
/// wallet). The reward is stored as the framework stores rewards:
/// {"_type": "CurrencyReward", "_currencyVolume": {"Currency": ..., "Volume": 5}}.
///
/// A wallet that refuses the deposit (a balance that would pass 4294967295) keeps its balance;
/// the refusal is one info-log line, never an error the player sees.
class UserRewardAsset : public Platform::DataAsset {
public:
    void ApplyToCurrentUser();

    void SetUserCarrier(Tavrin::Kestrel::Backbone::Users::UserCarrier* carrier) { _userCarrier = carrier; }
    void SetReward(std::shared_ptr<Tavrin::Kestrel::Backbone::Users::Rewards::UserReward> reward) {
        _reward = std::move(reward);
    }
    const Tavrin::Kestrel::Backbone::Users::Rewards::UserReward* Reward() const { return _reward.get(); }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_userCarrier", &UserRewardAsset::_userCarrier);
        f.Add("_reward", &UserRewardAsset::_reward);
    }

private:
    Tavrin::Kestrel::Backbone::Users::UserCarrier* _userCarrier = nullptr;
    std::shared_ptr<Tavrin::Kestrel::Backbone::Users::Rewards::UserReward> _reward;
};

}  // namespace Orchardly::Game::Economy
