// A wallet processing a growing batch of transactions (deposits and withdrawals in turn, spread
// over its currencies), next to a single currency account processing the same batch in the
// same run: the ratio is the wallet's routing (lookup by identifier, the entry moved to the end,
// its event). Both should grow linearly with the batch; a wallet of more currencies costs more
// per transaction, linearly in its size, because the lookup is a walk in list order.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "backbone/economics/currency.hpp"
#include "backbone/economics/currency_account.hpp"
#include "backbone/economics/economic_account.hpp"
#include "backbone/economics/transaction.hpp"

namespace {

using namespace Tavrin::Kestrel::Economics;

/// `count` transactions over `currencies`, each with a success callback; never overdrawn.
std::vector<Transaction> Batch(std::int64_t count, const std::vector<std::unique_ptr<Currency>>& currencies,
                               int& succeeded) {
    std::vector<Transaction> batch;
    batch.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        Currency* currency = currencies[static_cast<std::size_t>(i) % currencies.size()].get();
        auto kind = (i / static_cast<std::int64_t>(currencies.size())) % 2 ? TransactionKind::Withdraw
                                                                           : TransactionKind::Deposit;
        batch.emplace_back(
            kind, CurrencyVolume(currency, 3), [&succeeded] { ++succeeded; }, Transaction::Callback());
    }
    return batch;
}

std::vector<std::unique_ptr<Currency>> Currencies(std::int64_t count) {
    std::vector<std::unique_ptr<Currency>> currencies;
    for (std::int64_t i = 0; i < count; ++i)
        currencies.push_back(std::make_unique<Currency>());
    return currencies;
}

void WalletProcess(benchmark::State& state) {
    auto currencies = Currencies(state.range(1));
    std::vector<CurrencyAccount> entries;
    for (const auto& currency : currencies)
        entries.emplace_back(currency.get(), 1000);
    int succeeded = 0;
    const auto batch = Batch(state.range(0), currencies, succeeded);
    for (auto _ : state) {
        state.PauseTiming();
        EconomicAccount wallet(entries);
        int processed = 0;
        wallet.TransactionProcessed().Subscribe([&processed] { ++processed; });
        state.ResumeTiming();
        for (const auto& transaction : batch)
            wallet.Process(transaction);
        benchmark::DoNotOptimize(processed);
    }
    state.SetComplexityN(state.range(0));
    state.counters["transactions"] = static_cast<double>(state.range(0));
    state.counters["currencies"] = static_cast<double>(state.range(1));
    benchmark::DoNotOptimize(succeeded);
}

void SingleAccountProcess(benchmark::State& state) {
    auto currencies = Currencies(1);
    int succeeded = 0;
    const auto batch = Batch(state.range(0), currencies, succeeded);
    for (auto _ : state) {
        CurrencyAccount account(currencies[0].get(), 1000);
        for (const auto& transaction : batch)
            account.Process(transaction);
        benchmark::DoNotOptimize(account.Amount());
    }
    state.SetComplexityN(state.range(0));
    state.counters["transactions"] = static_cast<double>(state.range(0));
    benchmark::DoNotOptimize(succeeded);
}

void Batches(benchmark::internal::Benchmark* bench) {
    for (std::int64_t transactions : {64, 512, 4096, 32768})
        bench->Args({transactions, 2});
    bench->ArgNames({"transactions", "currencies"});
}

void WalletSizes(benchmark::internal::Benchmark* bench) {
    for (std::int64_t currencies : {2, 16, 128})
        bench->Args({4096, currencies});
    bench->ArgNames({"transactions", "currencies"});
}

}  // namespace

BENCHMARK(WalletProcess)->Apply(Batches)->Complexity(benchmark::oN);
BENCHMARK(SingleAccountProcess)->RangeMultiplier(8)->Range(64, 32768)->Complexity(benchmark::oN);
BENCHMARK(WalletProcess)->Name("WalletProcessBySize")->Apply(WalletSizes);
