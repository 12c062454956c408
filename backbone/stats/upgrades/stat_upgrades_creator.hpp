/*
 * Holds the authored data that an upgrade reads through its creator each time it needs its model,
 * modifier type or level rows. The upgrade copies none of it, so the creator must outlive the
 * upgrades made from it.
 */
#pragma once

#include <utility>
#include <vector>

#include "backbone/contents/creator.hpp"
#include "backbone/stats/modifier_type.hpp"
#include "backbone/stats/upgrades/stat_upgrade_level.hpp"

namespace Tavrin::Orchardly::Users::Upgrades {

/// An authored levelled upgrade of one stat: {"_model": identifier, "_modifierType": 0 or 1,
/// "_levelsData": [row 0, row 1, ...]}; row i describes level i.
template <class TValue, class TModel>
class StatUpgradesCreator : public Kestrel::BackBone::Contents::Creator {
public:
    using Level = StatUpgradeLevel<TValue>;

    TModel* Model() const { return _model; }
    ::TavrinGames::Kestrel::Stats::ModifierType ModifierType() const { return _modifierType; }
    // Three rows give levels 0 to 2. An empty table gives a highest level of -1, so even level 0
    // is refused.
    const std::vector<Level>& LevelsData() const { return _levelsData; }

    /// For creators made in code.
    void Set(TModel* model, ::TavrinGames::Kestrel::Stats::ModifierType modifierType,
             std::vector<Level> levels) {
        _model = model;
        _modifierType = modifierType;
        _levelsData = std::move(levels);
    }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        Creator::DescribeFields(f);
        f.Add("_model", &StatUpgradesCreator::_model);
        f.Add("_modifierType", &StatUpgradesCreator::_modifierType);
        f.Add("_levelsData", &StatUpgradesCreator::_levelsData);
    }

protected:
    StatUpgradesCreator() = default;

private:
    // Not owned: nothing here deletes the model. `Initialize` uses it to find the user's stat.
    TModel* _model = nullptr;
    ::TavrinGames::Kestrel::Stats::ModifierType _modifierType =
        ::TavrinGames::Kestrel::Stats::ModifierType::Flat;
    std::vector<Level> _levelsData;
};

}  // namespace Tavrin::Orchardly::Users::Upgrades
