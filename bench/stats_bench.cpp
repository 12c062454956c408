// A stat's recount with a growing list of modifiers: one modifier added at the end and removed
// again (two recounts over the whole list), next to a plain loop that applies the same
// modifiers to the same value in the same run. Both should grow linearly with the list; the
// ratio is the cost of the reactive write and the list bookkeeping.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "backbone/stats/float_modifier.hpp"
#include "backbone/stats/float_stat.hpp"
#include "backbone/stats/float_stat_model.hpp"
#include "backbone/stats/int_modifier.hpp"
#include "backbone/stats/int_stat.hpp"
#include "backbone/stats/int_stat_model.hpp"

namespace {

using namespace TavrinGames::Kestrel::Stats;

/// `count` modifiers, flat and multiplying in turn, small enough to keep the value finite.
template <class TModifier, class TValue>
std::vector<std::unique_ptr<TModifier>> Modifiers(std::int64_t count, const StatModel<TValue>& model) {
    std::vector<std::unique_ptr<TModifier>> modifiers;
    for (std::int64_t i = 0; i < count; ++i)
        modifiers.push_back(std::make_unique<TModifier>(
            static_cast<TValue>(i % 2 ? 1 : 0), i % 2 ? ModifierType::Flat : ModifierType::Multiply, &model));
    return modifiers;
}

template <class TStat, class TModifier, class TModel, class TValue>
void Recount(benchmark::State& state) {
    TModel model;
    auto modifiers = Modifiers<TModifier, TValue>(state.range(0), model);
    TStat stat;
    stat.Initialize(&model, TValue(1));
    for (const auto& modifier : modifiers)
        stat.AddModifier(modifier.get());
    TModifier extra(TValue(1), ModifierType::Flat, &model);
    int notified = 0;
    stat.Current().ValueChanged().Subscribe([&notified](const TValue&) { ++notified; });
    for (auto _ : state) {
        stat.AddModifier(&extra);
        stat.RemoveModifier(&extra);
        benchmark::DoNotOptimize(stat.Current().Value());
    }
    state.SetComplexityN(state.range(0));
    state.counters["modifiers"] = static_cast<double>(state.range(0));
    benchmark::DoNotOptimize(notified);
}

/// The same arithmetic, twice per iteration, without a stat around it.
template <class TModifier, class TModel, class TValue>
void PlainLoop(benchmark::State& state) {
    TModel model;
    auto modifiers = Modifiers<TModifier, TValue>(state.range(0), model);
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            TValue value(1);
            for (const auto& modifier : modifiers)
                value = modifier->ModifyStatValue(value);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetComplexityN(state.range(0));
    state.counters["modifiers"] = static_cast<double>(state.range(0));
}

void FloatStatRecount(benchmark::State& state) {
    Recount<FloatStat, FloatModifier, FloatStatModel, float>(state);
}
void FloatPlainLoop(benchmark::State& state) {
    PlainLoop<FloatModifier, FloatStatModel, float>(state);
}
void IntStatRecount(benchmark::State& state) {
    Recount<IntStat, IntModifier, IntStatModel, std::int32_t>(state);
}
void IntPlainLoop(benchmark::State& state) {
    PlainLoop<IntModifier, IntStatModel, std::int32_t>(state);
}

}  // namespace

BENCHMARK(FloatStatRecount)->RangeMultiplier(8)->Range(8, 32768)->Complexity(benchmark::oN);
BENCHMARK(FloatPlainLoop)->RangeMultiplier(8)->Range(8, 32768)->Complexity(benchmark::oN);
BENCHMARK(IntStatRecount)->RangeMultiplier(8)->Range(8, 32768)->Complexity(benchmark::oN);
BENCHMARK(IntPlainLoop)->RangeMultiplier(8)->Range(8, 32768)->Complexity(benchmark::oN);
