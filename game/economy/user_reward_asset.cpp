#include "game/economy/user_reward_asset.hpp"

#include <string>

#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/log.hpp"

namespace Orchardly::Game::Economy {

void UserRewardAsset::ApplyToCurrentUser() {
    const std::string name = SourceFile().empty() ? std::string("UserRewardAsset") : SourceFile();
    if (!_reward) return;
    if (!_userCarrier || !_userCarrier->Current())
        throw Platform::InvalidOperationException(name + ": '_userCarrier' holds no profile to reward");
    try {
        _reward->ApplyReward(*_userCarrier->Current());
    } catch (const Platform::OperationCanceledException& refused) {
        // The wallet said no (its balance is at the cap): nothing changed, play goes on.
        Platform::Log::Info(name + ": the reward was not paid: " + refused.what());
    }
}

}  // namespace Orchardly::Game::Economy
