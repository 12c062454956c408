#pragma once

#include "backbone/stats/i_modifier.hpp"
#include "backbone/stats/modifier_type.hpp"
#include "backbone/stats/stat.hpp"

namespace TavrinGames::Kestrel::Stats {

class StatsContainer;
template <class TValue>
class StatModel;

/// A change of the stats of one model, stored as {"_change": n, "_modifierType": 0 or 1,
/// "_statModel": identifier}. Each value type's variant supplies the arithmetic and finds its
/// stat in a container.
template <class TValue>
class Modifier : public IModifier<TValue> {
public:
    TValue Change() const override { return _change; }
    Stats::ModifierType ModifierType() const override { return _modifierType; }
    const Stats::StatModel<TValue>* StatModel() const override { return _statModel; }

    /// Adds this modifier to its stat in `container` (which recounts it).
    void ApplyModifier(StatsContainer& container) const { GetStat(container).AddModifier(this); }
    /// Removes this modifier from its stat in `container`.
    void DiscardModifier(StatsContainer& container) const { GetStat(container).RemoveModifier(this); }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_change", &Modifier::_change);
        f.Add("_modifierType", &Modifier::_modifierType);
        f.Add("_statModel", &Modifier::_statModel);
    }

protected:
    Modifier() = default;
    Modifier(TValue change, Stats::ModifierType modifierType, const Stats::StatModel<TValue>* statModel)
        : _change(change), _modifierType(modifierType), _statModel(statModel) {}

    /// The container's stat of this value type for `StatModel()`.
    virtual Stat<TValue>& GetStat(StatsContainer& container) const = 0;

private:
    TValue _change{};
    Stats::ModifierType _modifierType = Stats::ModifierType::Flat;
    const Stats::StatModel<TValue>* _statModel = nullptr;
};

}  // namespace TavrinGames::Kestrel::Stats
