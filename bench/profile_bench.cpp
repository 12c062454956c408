// Saving and loading profiles of growing size (many component states, long payloads), next to
// nlohmann parsing and dumping the same bytes in the same run: the ratio is our own overhead
// (three nested JSON levels, records, identifier checks, the loading order). Disk writes are
// left out: their flush would dominate and say nothing about the code.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tests/backbone/support/profile_fixture.hpp"

namespace {

using namespace ProfileFixture;

/// A profile of `components` counters whose labels are `payload` characters long.
struct Scenario {
    Profile profile;
    std::unique_ptr<User> user;
    std::string file;

    Scenario(int components, int payload) {
        std::vector<Platform::AssetDatabase::Document> documents;
        std::vector<std::string> guids;
        const std::string label(static_cast<std::size_t>(payload), 'x');
        for (int i = 0; i < components; ++i) {
            char guid[40];
            std::snprintf(guid, sizeof guid, "00000000-0000-4000-8000-%012d", i);
            guids.emplace_back(guid);
            documents.push_back(
                Asset("TestCounterComponentCreator", guid,
                      "\"_initialCount\":" + std::to_string(i) + ",\"_label\":\"" + label + "\""));
        }
        documents.push_back(Asset("UserCreator", kUserCreator, "\"_componentCreators\":" + GuidList(guids)));
        documents.push_back(Asset("MainContentList", kTable, "\"_items\":" + GuidList(guids)));
        profile = LoadProfile(documents);
        user = profile.userCreator->Create<User>();
        file = Serializer::Serialize(user->GetState());
    }
};

void Describe(benchmark::State& state, std::size_t bytes) {
    const double kilobytes = static_cast<double>(bytes) / 1024.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["KB"] = kilobytes;
    // Seconds per KB of the file.
    state.counters["s/KB"] = benchmark::Counter(
        kilobytes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void SaveProfile(benchmark::State& state) {
    Scenario scenario(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        std::string text = Serializer::Serialize(scenario.user->GetState());
        benchmark::DoNotOptimize(text);
    }
    Describe(state, scenario.file.size());
}

void LoadProfile(benchmark::State& state) {
    Scenario scenario(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // Applying a file to the user is the load; making the user is start-up, measured apart.
    auto user = scenario.profile.userCreator->Create<User>();
    for (auto _ : state) {
        user->SetState(Serializer::Deserialize<Saveable::State>(scenario.file), *scenario.profile.table);
        benchmark::ClobberMemory();
        Journal().clear();
    }
    Describe(state, scenario.file.size());
}

void JsonParseOnly(benchmark::State& state) {
    Scenario scenario(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        auto json = nlohmann::ordered_json::parse(scenario.file);
        benchmark::DoNotOptimize(json);
    }
    Describe(state, scenario.file.size());
}

void JsonDumpOnly(benchmark::State& state) {
    Scenario scenario(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto json = nlohmann::ordered_json::parse(scenario.file);
    for (auto _ : state) {
        std::string text = json.dump();
        benchmark::DoNotOptimize(text);
    }
    Describe(state, scenario.file.size());
}

// {components, payload characters}
void Sizes(benchmark::internal::Benchmark* bench) {
    for (auto [components, payload] :
         std::vector<std::pair<int, int>>{{4, 16}, {64, 16}, {512, 16}, {4, 4096}, {64, 4096}, {4, 262144}})
        bench->Args({components, payload});
    bench->ArgNames({"components", "payload"});
}

}  // namespace

BENCHMARK(SaveProfile)->Apply(Sizes);
BENCHMARK(JsonDumpOnly)->Apply(Sizes);
BENCHMARK(LoadProfile)->Apply(Sizes);
BENCHMARK(JsonParseOnly)->Apply(Sizes);
