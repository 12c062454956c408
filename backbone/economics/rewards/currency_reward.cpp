/*
 * Turns the held volume into a deposit; each call builds a new pending transaction, so applying
 * the same reward twice submits two separate deposits.
 */
#include "backbone/economics/rewards/currency_reward.hpp"

#include "backbone/economics/components/economic_component.hpp"
#include "backbone/economics/transaction.hpp"
#include "backbone/users/user.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Rewards {

void CurrencyReward::ApplyReward(Users::User& user) {
    user.GetComponent<Components::EconomicComponent>().Process(
        Economics::Transaction(Economics::TransactionKind::Deposit, _currencyVolume));
}

}  // namespace Tavrin::Kestrel::Backbone::Users::Rewards
