#pragma once

#include "backbone/stats/upgrades/i_stat_upgrades.hpp"

namespace TavrinGames::Kestrel::Stats {
template <class TValue>
class StatModel;
}

namespace Tavrin::Orchardly::Users::Upgrades {

/// A levelled bonus on a stat of value type `TValue`.
template <class TValue>
class ISpecificStatUpgrades : public virtual IStatUpgrades {
public:
    virtual const ::TavrinGames::Kestrel::Stats::StatModel<TValue>* SpecificStatModel() const = 0;
    /// The change applied at the current level.
    virtual TValue CurrentModifierValue() const = 0;
    /// The change of the next level; at the highest level an argument-out-of-range error.
    virtual TValue NextModifierValue() const = 0;
};

}  // namespace Tavrin::Orchardly::Users::Upgrades
