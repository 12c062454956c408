/*
 * Pairs an initial value with a model and turns the pair into a ready stat. Each alias binds one
 * value type to its matching stat and model kinds, so the container can treat its three lists
 * alike. An entry isn't used up by `Create`: each call makes a separate stat.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "backbone/stats/float_stat.hpp"
#include "backbone/stats/float_stat_model.hpp"
#include "backbone/stats/int_stat.hpp"
#include "backbone/stats/int_stat_model.hpp"
#include "backbone/stats/uint_stat.hpp"
#include "backbone/stats/uint_stat_model.hpp"

namespace TavrinGames::Kestrel::Stats {

/// One stat to create: {"_initialValue": n, "model": identifier}.
template <class TValue, class TStat, class TModel>
class StatCreationData {
public:
    StatCreationData() = default;
    StatCreationData(TValue initialValue, TModel* statModel)
        : model(statModel), _initialValue(initialValue) {}

    TValue InitialValue() const { return _initialValue; }

    /// A new `TStat` initialized with `model`, the initial value and no modifiers.
    std::unique_ptr<TStat> Create() const {
        auto stat = std::make_unique<TStat>();
        // With a null model this throws a null-reference error; the unique_ptr then frees the new
        // stat, and the caller gets nothing.
        stat->Initialize(model, _initialValue);
        return stat;
    }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_initialValue", &StatCreationData::_initialValue);
        f.Add("model", &StatCreationData::model);
    }

    // Not owned. The created stat keeps this same pointer and `Find` compares it by address, so
    // the model must outlive the stats made from it.
    TModel* model = nullptr;

private:
    TValue _initialValue{};
};

using FloatStatCreationData = StatCreationData<float, FloatStat, FloatStatModel>;
using IntStatCreationData = StatCreationData<std::int32_t, IntStat, IntStatModel>;
using UintStatCreationData = StatCreationData<std::uint32_t, UintStat, UintStatModel>;

}  // namespace TavrinGames::Kestrel::Stats
