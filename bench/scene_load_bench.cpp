// Loading a scene whose one object carries many components, next to a reference in the same
// run: as many components spread one per object. Both should grow in step with the count.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/register_types.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene_data/scene_loader.hpp"

namespace {

// Both scene shapes repeat this same entry, so they differ only in how the components are spread
// over objects.
constexpr const char* kComponent = R"({"_type": "Animator"})";

std::string OneObject(int components) {
    std::string text = R"({"objects": [{"name": "Many", "components": [)";
    // The comma goes before each entry except the first, so the array never ends in one; a count
    // of 0 leaves it empty.
    for (int i = 0; i < components; ++i)
        text += (i ? "," : "") + std::string(kComponent);
    return text + "]}]}";
}

std::string ObjectEach(int components) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < components; ++i)
        text += (i ? "," : "") + std::string(R"({"name": "One", "components": [)") + kComponent + "]}";
    return text + "]}";
}

void Load(benchmark::State& state, const std::string& text) {
    // Registered ahead of the timed loop, so its cost stays out of the figures.
    Platform::RegisterPlatformTypes();
    for (auto _ : state) {
        // A fresh scene for each pass keeps objects from piling up; building and destroying it is
        // part of the measured time.
        Platform::Scene scene;
        benchmark::DoNotOptimize(Platform::SceneLoader().Load(scene, "bench.scene.json", text).data());
    }
    // N counts components in both benchmarks, not objects, which makes the two fits comparable.
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadOneObjectWithManyComponents(benchmark::State& state) {
    Load(state, OneObject(static_cast<int>(state.range(0))));
}
// Runs at 1024, 4096, 16384 and 65536 components.
BENCHMARK(BM_LoadOneObjectWithManyComponents)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_ReferenceOneComponentPerObject(benchmark::State& state) {
    Load(state, ObjectEach(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ReferenceOneComponentPerObject)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
