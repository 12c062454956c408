// The cost of synthesizing the shipped sound bank at start, next to a baseline in the same run:
// as many samples of a plain tone from the library's sine. Also the headless mixer's cost per
// block at growing numbers of voices.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/assets/asset_database.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/headless_audio_backend.hpp"
#include "platform/audio/synthesized_audio_clip.hpp"
#include "platform/register_types.hpp"
#include "platform/scene/scene.hpp"

namespace {

// The database is static, so the folder is loaded once although two benchmarks call this; each
// call returns its own copies of the recipes.
std::vector<Platform::SynthRecipe> ShippedRecipes() {
    Platform::RegisterPlatformTypes();
    static Platform::AssetDatabase assets;
    static bool loaded = false;
    if (!loaded) {
        // Going up twice from this source file leads from bench/ to the project root, so the
        // sources must still be where they were compiled.
        assets.LoadFolder(
            (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets/audio").string());
        // Set only after LoadFolder returns, so a load that throws is tried again on the next
        // call.
        loaded = true;
    }
    std::vector<Platform::SynthRecipe> recipes;
    for (auto* clip : assets.All<Platform::SynthesizedAudioClip>())
        recipes.push_back(clip->Recipe());
    return recipes;
}

// A recipe of length 0.25 at a rate of 44100 counts 11025 samples. Rounding rather than truncating
// keeps a product just below a whole number from losing a sample.
std::size_t SampleCount(const std::vector<Platform::SynthRecipe>& recipes) {
    std::size_t total = 0;
    for (const auto& recipe : recipes)
        total += static_cast<std::size_t>(std::llround(recipe.length * recipe.sampleRate));
    return total;
}

void BM_SynthesizeShippedBank(benchmark::State& state) {
    // Fetched before the loop, so that reading the assets isn't timed.
    auto recipes = ShippedRecipes();
    for (auto _ : state)
        for (const auto& recipe : recipes)
            benchmark::DoNotOptimize(Platform::Synthesize(recipe).data());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(SampleCount(recipes)));
}
BENCHMARK(BM_SynthesizeShippedBank)->Unit(benchmark::kMillisecond);

void BM_BaselineLibrarySineTone(benchmark::State& state) {
    const std::size_t count = SampleCount(ShippedRecipes());
    for (auto _ : state) {
        // Made inside the loop, so its allocation and zero fill are part of the baseline's cost.
        std::vector<float> out(count);
        for (std::size_t i = 0; i < count; ++i)
            out[i] = static_cast<float>(std::sin(0.0628 * static_cast<double>(i)));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_BaselineLibrarySineTone)->Unit(benchmark::kMillisecond);

/// One 10 ms block of the headless mixer with N looping voices.
void BM_HeadlessMixBlock(benchmark::State& state) {
    Platform::Scene scene;
    Platform::AudioClip clip("tone", 1.0f);
    std::vector<float> samples(44100);
    // At 0.0628 radians per sample a cycle takes about 100 samples, or about 441 Hz at 44100
    // samples per second.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(std::sin(0.0628 * static_cast<double>(i)));
    clip.SetSamples(samples, 44100);
    auto& audio = Platform::AudioSystem::Of(scene);
    auto owned = std::make_unique<Platform::HeadlessAudioBackend>(audio);
    // Taken before the move, which leaves owned null; the backend itself stays at the same
    // address.
    Platform::HeadlessAudioBackend& output = *owned;
    audio.SetBackend(std::move(owned));
    for (int i = 0; i < state.range(0); ++i) {
        auto& source = scene.CreateObject("voice").AddComponent<Platform::AudioSource>();
        source.SetClip(&clip);
        // The clip holds one second of samples, so without looping the voices would run out after
        // about 100 blocks of 10 ms and later iterations would mix nothing.
        source.SetLoop(true);
        source.Play();
    }
    std::vector<float> block(480);
    for (auto _ : state) {
        output.Mix(block);
        benchmark::DoNotOptimize(block.data());
    }
    // An item is one sample of one voice: 8 voices over a block of 480 make 3840 per iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * static_cast<std::int64_t>(block.size()));
}
BENCHMARK(BM_HeadlessMixBlock)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
