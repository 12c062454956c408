#pragma once

#include "backbone/reactive/i_readonly_reactive.hpp"
#include "backbone/stats/i_modifier.hpp"
#include "backbone/stats/i_stat_base.hpp"

namespace TavrinGames::Kestrel::Stats {

/// A stat of value type `TValue`: an initial value and a current one derived by modifiers.
template <class TValue>
class IStat : public virtual IStatBase {
public:
    virtual TValue Initial() const = 0;
    virtual const Tavrin::Kestrel::Backbone::RX::Reactive::IReadonlyReactive<TValue>& Current() const = 0;
    virtual void AddModifier(const IModifier<TValue>* modifier) = 0;
    virtual void RemoveModifier(const IModifier<TValue>* modifier) = 0;
};

}  // namespace TavrinGames::Kestrel::Stats
