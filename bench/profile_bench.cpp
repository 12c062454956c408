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

/// The JSON library reading `text`, and writing `json`: what our own work is compared with.
auto LibraryParse(const std::string& text) {
    return [&text] {
        auto json = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(json);
    };
}

auto LibraryDump(const nlohmann::ordered_json& json) {
    return [&json] {
        std::string text = json.dump();
        benchmark::DoNotOptimize(text);
    };
}

void JsonParseOnly(benchmark::State& state) {
    Scenario scenario(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto parse = LibraryParse(scenario.file);
    for (auto _ : state)
        parse();
    Describe(state, scenario.file.size());
}

void JsonDumpOnly(benchmark::State& state) {
    Scenario scenario(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto json = nlohmann::ordered_json::parse(scenario.file);
    auto dump = LibraryDump(json);
    for (auto _ : state)
        dump();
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

/// Runs `ours` in the benchmark's loop and `library` (the JSON library's own work on the same
/// bytes) as many times in this run: "x library" is the ratio of their times, the figure that
/// means something on any machine.
template <class Ours, class Library>
void CompareWithLibrary(benchmark::State& state, std::size_t bytes, Ours&& ours, Library&& library) {
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        ours();
    const auto runs = static_cast<double>(state.iterations());
    const double oursSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
    start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < state.iterations(); ++i)
        library();
    const double librarySeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
    Describe(state, bytes);
    state.counters["x library"] = oursSeconds / librarySeconds;
}

/// Writing the scenario's user to text, next to the library writing the same document.
template <class Scenario>
void TimeSave(benchmark::State& state, Scenario& scenario) {
    auto json = nlohmann::ordered_json::parse(scenario.file);
    CompareWithLibrary(
        state, scenario.file.size(),
        [&] {
            std::string text = Serializer::Serialize(scenario.user->GetState());
            benchmark::DoNotOptimize(text);
        },
        LibraryDump(json));
}

/// Applying the scenario's file to a fresh user, next to the library parsing it. Applying is
/// the load; making the user is start-up, measured apart. `clearJournal`: the test counters log
/// every reset, a log emptied after each run so it doesn't grow over the runs.
template <class Scenario>
void TimeLoad(benchmark::State& state, Scenario& scenario, bool clearJournal) {
    auto user = scenario.profile.userCreator->template Create<User>();
    CompareWithLibrary(
        state, scenario.file.size(),
        [&] {
            user->SetState(Serializer::Deserialize<Saveable::State>(scenario.file), *scenario.profile.table);
            benchmark::ClobberMemory();
            if (clearJournal) Journal().clear();
        },
        LibraryParse(scenario.file));
}

void SaveProfile(benchmark::State& state) {
    Scenario scenario(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    TimeSave(state, scenario);
}

void LoadProfile(benchmark::State& state) {
    Scenario scenario(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    TimeLoad(state, scenario, true);
}

void SaveInventory(benchmark::State& state) {
    InventoryScenario scenario(static_cast<int>(state.range(0)));
    TimeSave(state, scenario);
}

void LoadInventory(benchmark::State& state) {
    InventoryScenario scenario(static_cast<int>(state.range(0)));
    TimeLoad(state, scenario, false);
}

/// Our parse (depth-capped) of the inventory's state text next to the library's: the part of
/// loading that was quadratic once.
void ParseInventoryText(benchmark::State& state) {
    InventoryScenario scenario(static_cast<int>(state.range(0)));
    CompareWithLibrary(
        state, scenario.inventoryText.size(),
        [&] {
            auto json = Platform::ParseJson(scenario.inventoryText);
            benchmark::DoNotOptimize(json);
        },
        LibraryParse(scenario.inventoryText));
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
