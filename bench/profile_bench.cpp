// Saving and loading profiles of growing size (many component states, long payloads), next to
// nlohmann parsing and dumping the same bytes in the same run: the ratio is our own overhead
// (three nested JSON levels, records, identifier checks, the loading order). Disk writes are
// left out: their flush would dominate and say nothing about the code.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/json/json.hpp"
#include "tests/backbone/support/profile_fixture.hpp"
#include "tests/backbone/users/components/component_fixture.hpp"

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

/// A profile whose one component is an inventory of `items` charged items (one state text each),
/// the shape that grows with play.
struct InventoryScenario {
    Profile profile;
    std::unique_ptr<User> user;
    std::string file;
    std::string inventoryText;  // the inventory's own state text, the file's largest structure

    explicit InventoryScenario(int items) {
        ComponentFixture::RegisterItemTypes();
        auto documents = ComponentFixture::ItemDocuments();
        documents.push_back(Asset("InventoryCreator", ComponentFixture::kInventory));
        documents.push_back(Asset("UserCreator", kUserCreator,
                                  "\"_componentCreators\":" + GuidList({ComponentFixture::kInventory})));
        documents.push_back(
            Asset("MainContentList", kTable,
                  "\"_items\":" + GuidList({ComponentFixture::kDefaultItem, ComponentFixture::kPotion,
                                            ComponentFixture::kScroll, ComponentFixture::kHammer})));
        profile = ProfileFixture::LoadProfile(documents);
        user = profile.userCreator->Create<User>();
        auto& inventory = user->GetComponent<ComponentFixture::Inventory>();
        const std::string creators[] = {ComponentFixture::kPotion, ComponentFixture::kScroll,
                                        ComponentFixture::kHammer};
        for (int i = 0; i < items; ++i) {
            auto& item = inventory.Add(*profile.Find<ComponentFixture::Creator>(creators[i % 3]));
            if (auto* charged = dynamic_cast<ComponentFixture::ChargedItem*>(&item)) charged->charges = i;
        }
        file = Serializer::Serialize(user->GetState());
        inventoryText = inventory.GetPayload().Peek();
    }
};

/// Seconds per run of `step`, over `runs` runs.
template <class Step>
double SecondsPerRun(std::int64_t runs, Step&& step) {
    auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < runs; ++i)
        step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
           static_cast<double>(runs);
}

/// Our time per run next to the JSON library's own on the same bytes, measured in this run:
/// "x library" is the ratio, the figure that means something on any machine.
void CompareWithLibrary(benchmark::State& state, double ours, double library, std::size_t bytes) {
    Describe(state, bytes);
    state.counters["x library"] = ours / library;
}

void SaveProfile(benchmark::State& state) {
    Scenario scenario(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::string text = Serializer::Serialize(scenario.user->GetState());
        benchmark::DoNotOptimize(text);
    }
    const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    auto json = nlohmann::ordered_json::parse(scenario.file);
    const double library = SecondsPerRun(state.iterations(), [&] {
        std::string text = json.dump();
        benchmark::DoNotOptimize(text);
    });
    CompareWithLibrary(state, ours, library, scenario.file.size());
}

void LoadProfile(benchmark::State& state) {
    Scenario scenario(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // Applying a file to the user is the load; making the user is start-up, measured apart.
    auto user = scenario.profile.userCreator->Create<User>();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        user->SetState(Serializer::Deserialize<Saveable::State>(scenario.file), *scenario.profile.table);
        benchmark::ClobberMemory();
        Journal().clear();
    }
    const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    const double library = SecondsPerRun(state.iterations(), [&] {
        auto json = nlohmann::ordered_json::parse(scenario.file);
        benchmark::DoNotOptimize(json);
    });
    CompareWithLibrary(state, ours, library, scenario.file.size());
}

void LoadInventory(benchmark::State& state) {
    InventoryScenario scenario(static_cast<int>(state.range(0)));
    auto user = scenario.profile.userCreator->Create<User>();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        user->SetState(Serializer::Deserialize<Saveable::State>(scenario.file), *scenario.profile.table);
        benchmark::ClobberMemory();
    }
    const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    const double library = SecondsPerRun(state.iterations(), [&] {
        auto json = nlohmann::ordered_json::parse(scenario.file);
        benchmark::DoNotOptimize(json);
    });
    CompareWithLibrary(state, ours, library, scenario.file.size());
}

void SaveInventory(benchmark::State& state) {
    InventoryScenario scenario(static_cast<int>(state.range(0)));
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::string text = Serializer::Serialize(scenario.user->GetState());
        benchmark::DoNotOptimize(text);
    }
    const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    auto json = nlohmann::ordered_json::parse(scenario.file);
    const double library = SecondsPerRun(state.iterations(), [&] {
        std::string text = json.dump();
        benchmark::DoNotOptimize(text);
    });
    CompareWithLibrary(state, ours, library, scenario.file.size());
}

/// Our parse (depth-capped) of the inventory's state text next to the library's: the part of
/// loading that was quadratic once.
void ParseInventoryText(benchmark::State& state) {
    InventoryScenario scenario(static_cast<int>(state.range(0)));
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto json = Platform::ParseJson(scenario.inventoryText);
        benchmark::DoNotOptimize(json);
    }
    const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    const double library = SecondsPerRun(state.iterations(), [&] {
        auto json = nlohmann::ordered_json::parse(scenario.inventoryText);
        benchmark::DoNotOptimize(json);
    });
    CompareWithLibrary(state, ours, library, scenario.inventoryText.size());
}

void InventorySizes(benchmark::internal::Benchmark* bench) {
    for (int items : {1000, 10000, 100000})
        bench->Arg(items);
    bench->ArgNames({"items"})->Unit(benchmark::kMillisecond);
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
BENCHMARK(SaveInventory)->Apply(InventorySizes);
BENCHMARK(LoadInventory)->Apply(InventorySizes);
BENCHMARK(ParseInventoryText)->Apply(InventorySizes);
