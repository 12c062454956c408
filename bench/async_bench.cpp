// Per-frame cost of N async sequences: all resuming every frame, and all waiting with none
// due; next to N components counting the same timer down by hand (the baseline).

#include <benchmark/benchmark.h>

#include "platform/async/task.hpp"
#include "platform/async/waits.hpp"
#include "platform/scene/scene.hpp"

namespace {

// Serves as frame length, wait length and timer period alike, so that each timer and each
// EveryFrame wait comes due about once per frame.
constexpr double kFrame = 1.0 / 60.0;

class Waiter : public Platform::Component {
public:
    // The loop never ends, so a sequence started once is there to resume in every measured frame.
    Platform::Task EveryFrame() {
        while (true)
            co_await Platform::Async::Wait(kFrame);
    }
    // At kFrame per frame this wait takes 6e10 frames, far more than a run gets through, so it
    // never comes due.
    Platform::Task Idle() { co_await Platform::Async::Wait(1e9); }
};

/// What a wait saves writing: a countdown checked every frame.
class HandTimer : public Platform::Component {
public:
    int fired = 0;

protected:
    void OnUpdate() override {
        _left -= GetScene().GetTime().DeltaTime();
        // Repeated subtraction can leave a tiny positive rest where zero is meant; the tolerance
        // keeps the timer from firing a frame late.
        if (_left <= 1e-6) {
            // Adding the period instead of assigning it carries the rest over, so rounding doesn't
            // build up into drift.
            _left += kFrame;
            ++fired;
        }
    }

private:
    double _left = kFrame;
};

void BM_HandTimersPerFrame(benchmark::State& state) {
    Platform::Scene scene;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        scene.CreateObject("t").AddComponent<HandTimer>();
    // One frame runs before timing starts, which keeps first-frame work out of the result.
    scene.Frame(kFrame);
    for (auto _ : state)
        scene.Frame(kFrame);
    // An item is one object in one frame: 1000 objects over 500 iterations make 500000 items, so
    // rates compare across sizes.
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_SequencesResumingPerFrame(benchmark::State& state) {
    Platform::Scene scene;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        scene.CreateObject("w").AddComponent<Waiter>().EveryFrame().Forget();
    scene.Frame(kFrame);
    for (auto _ : state)
        scene.Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_SequencesWaitingPerFrame(benchmark::State& state) {
    Platform::Scene scene;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        scene.CreateObject("w").AddComponent<Waiter>().Idle().Forget();
    scene.Frame(kFrame);
    for (auto _ : state)
        scene.Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_HandTimersPerFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SequencesResumingPerFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SequencesWaitingPerFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
