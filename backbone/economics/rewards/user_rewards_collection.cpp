#include "backbone/economics/rewards/user_rewards_collection.hpp"

#include <utility>

#include "platform/core/errors.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Rewards {

UserRewardsCollection::UserRewardsCollection() : _rewards(std::make_shared<RewardList>()) {}

UserRewardsCollection::UserRewardsCollection(std::shared_ptr<RewardList> rewards)
    : _rewards(rewards ? std::move(rewards) : std::make_shared<RewardList>()) {}

void UserRewardsCollection::AddReward(std::shared_ptr<UserReward> reward) {
    _rewards->push_back(std::move(reward));
}

void UserRewardsCollection::AddRewards(const RewardList& rewards) {
    // A copy first: `rewards` may be this very list.
    RewardList added = rewards;
    _rewards->insert(_rewards->end(), added.begin(), added.end());
}

void UserRewardsCollection::ApplyReward(Users::User& user) {
    // The list as it stands now: a reward that adds to it doesn't extend this walk.
    const RewardList rewards = *_rewards;
    for (const auto& reward : rewards) {
        if (!reward) throw Platform::NullReferenceException("A reward collection holds an empty reward");
        reward->ApplyReward(user);
    }
}

}  // namespace Tavrin::Kestrel::Backbone::Users::Rewards
