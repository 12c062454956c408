#pragma once

#include <cstdint>

#include "backbone/contents/identifiers/i_identified.hpp"
#include "backbone/economics/currency_volume.hpp"
#include "platform/core/event.hpp"

namespace TavrinGames::Kestrel::Stats {
class IStatModel;
}

namespace Tavrin::Orchardly::Users::Upgrades {

/// A levelled bonus on one stat, of any value type. Levels run from 0 to `LevelsAmount`.
class IStatUpgrades : public virtual Kestrel::Backbone::Identifiers::IIdentified {
public:
    virtual const ::TavrinGames::Kestrel::Stats::IStatModel* StatModel() const = 0;
    virtual bool IsMaxLevel() const = 0;
    /// The price of passing from the current level to the next.
    virtual Kestrel::Economics::CurrencyVolume PassPrice() const = 0;
    /// Raised by every `SetLevel`.
    virtual Platform::Subscribable<>& LevelChanged() = 0;
    virtual std::int32_t Level() const = 0;
    /// The highest level: the number of rows minus one.
    virtual std::int32_t LevelsAmount() const = 0;
    virtual void SetLevel(std::int32_t level) = 0;
    virtual void IncreaseLevel() = 0;
};

}  // namespace Tavrin::Orchardly::Users::Upgrades
