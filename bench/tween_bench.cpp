// Per-frame cost of playing N live tweens (and N looping sequences), next to the same motion
// written by hand in components (the baseline), so that the figure reads as a ratio.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/scene/scene.hpp"
#include "platform/tween/node_tweens.hpp"
#include "platform/tween/tween_sequence.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// What a tween saves writing: a node swinging back and forth, eased, every frame.
class HandSwing : public Platform::Component {
protected:
    void OnUpdate() override {
        double t = std::fmod(GetScene().GetTime().TimeSinceStart(), 2.0);
        double p = t < 1.0 ? t : 2.0 - t;
        p = 1.0 - (1.0 - p) * (1.0 - p);
        glm::vec3 position = GetTransform().Position();
        position.x = static_cast<float>(p);
        GetTransform().SetPosition(position);
    }
};

void BM_TweensPerFrame(benchmark::State& state) {
    Platform::Scene scene;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto& node = scene.CreateObject("n").GetTransform();
        Platform::Tweens::MoveX(node, 1.0f, 1.0).SetLoops(-1, Platform::LoopType::Yoyo);
    }
    scene.Frame(kFrame);
    for (auto _ : state)
        scene.Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
}

/// Sequences as stations play them: a move, a joined turn, a callback, a move back, looping.
void BM_SequencesPerFrame(benchmark::State& state) {
    Platform::Scene scene;
    const auto count = static_cast<int>(state.range(0));
    int calls = 0;
    for (int i = 0; i < count; ++i) {
        auto& node = scene.CreateObject("n").GetTransform();
        Platform::Tweens::Sequence(scene)
            .Append(Platform::Tweens::MoveX(node, 1.0f, 0.5))
            .Join(Platform::Tweens::LocalRotate(node, glm::vec3(0, 90, 0), 0.4))
            .AppendCallback([&calls] { ++calls; })
            .Append(Platform::Tweens::MoveX(node, 0.0f, 0.5))
            .SetLoops(-1, Platform::LoopType::Restart);
    }
    scene.Frame(kFrame);
    for (auto _ : state)
        scene.Frame(kFrame);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_HandWrittenPerFrame(benchmark::State& state) {
    Platform::Scene scene;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        scene.CreateObject("n").AddComponent<HandSwing>();
    scene.Frame(kFrame);
    for (auto _ : state)
        scene.Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_HandWrittenPerFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweensPerFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SequencesPerFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
