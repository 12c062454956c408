#pragma once

#include "backbone/stats/modifier_type.hpp"

namespace TavrinGames::Kestrel::Stats {

template <class TValue>
class StatModel;

/// A change of a stat's value: flat or multiplying, for the stats of one model.
template <class TValue>
class IModifier {
public:
    virtual ~IModifier() = default;
    virtual TValue Change() const = 0;
    virtual Stats::ModifierType ModifierType() const = 0;
    virtual const Stats::StatModel<TValue>* StatModel() const = 0;
    virtual TValue ModifyStatValue(TValue statValue) const = 0;

protected:
    IModifier() = default;
    IModifier(const IModifier&) = default;
    IModifier& operator=(const IModifier&) = default;
};

}  // namespace TavrinGames::Kestrel::Stats
