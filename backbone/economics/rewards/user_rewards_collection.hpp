#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "backbone/economics/rewards/user_reward.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Rewards {

/// A group of rewards applied in list order; it may hold currency rewards and other groups.
/// Stored as {"_rewards": [...]}, each element with its own kind.
class UserRewardsCollection : public UserReward {
public:
    using RewardList = std::vector<std::shared_ptr<UserReward>>;

    /// An empty list of its own.
    UserRewardsCollection();
    /// Uses that very list (not a copy): rewards added to it through either holder are shared.
    explicit UserRewardsCollection(std::shared_ptr<RewardList> rewards);

    const RewardList& InnerRewards() const { return *_rewards; }
    std::size_t InnerRewardsCount() const { return _rewards->size(); }

    void AddReward(std::shared_ptr<UserReward> reward);
    void AddRewards(const RewardList& rewards);

    /// Applies every inner reward in order; a failing one stops the walk and its error
    /// propagates (the rewards after it are not applied).
    void ApplyReward(Users::User& user) override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_rewards", &UserRewardsCollection::_rewards);
    }

private:
    std::shared_ptr<RewardList> _rewards;
};

}  // namespace Tavrin::Kestrel::Backbone::Users::Rewards
