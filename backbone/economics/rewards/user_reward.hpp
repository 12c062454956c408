#pragma once

namespace Tavrin::Kestrel::Backbone::Users {
class User;
}

namespace Tavrin::Kestrel::Backbone::Users::Rewards {

/// Something handed to a user (currency, or a group of rewards). Rewards are stored by
/// reference, each keeping its own kind: include "backbone/economics/rewards/user_reward_codec.hpp"
/// where a field holds them.
class UserReward {
public:
    virtual ~UserReward() = default;
    virtual void ApplyReward(Users::User& user) = 0;

protected:
    UserReward() = default;
    UserReward(const UserReward&) = default;
    UserReward& operator=(const UserReward&) = default;
};

}  // namespace Tavrin::Kestrel::Backbone::Users::Rewards
