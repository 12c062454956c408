#pragma once

#include <cstdint>

#include "backbone/economics/currency_volume.hpp"
#include "backbone/economics/rewards/user_reward.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Rewards {

/// Deposits a volume of currency into the user's wallet. Stored as {"_currencyVolume": {...}}.
class CurrencyReward : public UserReward {
public:
    CurrencyReward() = default;
    explicit CurrencyReward(Economics::CurrencyVolume currencyVolume) : _currencyVolume(currencyVolume) {}
    CurrencyReward(Economics::Currency* currency, std::uint32_t volume) : _currencyVolume(currency, volume) {}

    const Economics::CurrencyVolume& CurrencyVolume() const { return _currencyVolume; }

    /// Has the user's `EconomicComponent` process a deposit of the volume (no callbacks). A user
    /// without one fails with the component lookup's invalid-operation error; the wallet's own
    /// refusals propagate as well.
    void ApplyReward(Users::User& user) override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_currencyVolume", &CurrencyReward::_currencyVolume);
    }

private:
    Economics::CurrencyVolume _currencyVolume;
};

}  // namespace Tavrin::Kestrel::Backbone::Users::Rewards
