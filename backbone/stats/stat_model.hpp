#pragma once

#include <typeindex>

#include "backbone/contents/identified_asset.hpp"
#include "backbone/stats/i_stat_model.hpp"

namespace TavrinGames::Kestrel::Stats {

/// An authored asset that names stats of value type `TValue`. Compared by identity.
template <class TValue>
class StatModel : public Tavrin::Kestrel::Backbone::IdentifiedAsset, public virtual IStatModel {
public:
    std::type_index ValueType() const override { return typeid(TValue); }
    bool IsIncreasePositive() const override { return _isIncreasePositive; }
    /// For models made in code.
    void SetIsIncreasePositive(bool positive) { _isIncreasePositive = positive; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        IdentifiedAsset::DescribeFields(f);
        f.Add("_isIncreasePositive", &StatModel::_isIncreasePositive);
    }

protected:
    StatModel() = default;

private:
    bool _isIncreasePositive = false;
};

}  // namespace TavrinGames::Kestrel::Stats
