// Frames of the farm and the showcase: the engine's frame alone (no drawing), and the frame drawn
// at 720x1280 off screen with the GL at hand (under Xvfb, Mesa's llvmpipe software rasteriser),
// with 4x multisampling as screenshots are drawn and without, next to the baseline of one lit
// cube drawn the same way, and the start: loading the farm, making the renderer and drawing the
// first frame. In one run:
//   xvfb-run -a -s "-screen 0 720x1280x24 -noreset" build/release/bench/render_bench
// and as on a small phone-like machine, two software cores:
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 720x1280x24 -noreset"
//       build/release/bench/render_bench
// Beside the mean time, "best_ms" is the fastest frame and "cpu_ms" the processor time of all
// the process's threads per frame (the rasteriser's included): on a machine busy with other
// work the mean wavers, the best frame much less. "pass_*_ms" are the mean times of the drawing
// passes; with ORCHARDLY_FINISH_EACH_PASS=1 each holds its own pass's drawing. The whole played
// loop, step by step, is measured by play_bench.
// (-noreset: each benchmark run opens its own window, and a server that resets when the last
// one closes refuses the next for a moment.)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/window/game_renderer.hpp"
#include "app/window/game_session.hpp"
#include "app/window/game_window.hpp"
#include "bench/bench_session.hpp"
#include "bench/lit_cube_scene.hpp"
#include "platform/core/files.hpp"
#include "platform/input/key_axes.hpp"
#include "platform/render_gl/font_atlas.hpp"
#include "platform/render_gl/gl_renderer.hpp"
#include "platform/render_gl/offscreen_target.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/screen.hpp"

namespace {

using Orchardly::Bench::Assets;
using Orchardly::Bench::FinishEachPass;
using Orchardly::Bench::UseScratchProfile;

constexpr double kFrameTime = 1.0 / 60.0;
const glm::ivec2 kSize{720, 1280};

std::unique_ptr<Orchardly::GameSession> Showcase() {
    auto session = std::make_unique<Orchardly::GameSession>(Assets(), "showcase");
    Platform::Screen::Of(session->GetScene()).SetSize(kSize.x, kSize.y);
    // The stand-in walks the whole time, so the frames do what a played frame does.
    Platform::KeyAxes::Of(session->GetScene()).Set({0.3f, 0.2f});
    return session;
}

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Times each frame of a drawing benchmark; the fastest goes into the "best_ms" counter.
class FrameClock {
public:
    void Lap() {
        auto now = std::chrono::steady_clock::now();
        if (_started) _best = std::min(_best, std::chrono::duration<double, std::milli>(now - _last).count());
        _started = true;
        _last = now;
    }
    void Report(benchmark::State& state, double processStart) const {
        state.counters["best_ms"] = _best;
        state.counters["cpu_ms"] = (ProcessSeconds() - processStart) * 1e3 /
                                   static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    }

private:
    std::chrono::steady_clock::time_point _last;
    bool _started = false;
    double _best = 1e9;
};

// The farm as the game plays it, with a fresh profile in a folder of its own.
std::unique_ptr<Orchardly::GameSession> Farm() {
    UseScratchProfile("render-bench");
    auto session = std::make_unique<Orchardly::GameSession>(Assets(), "farm", true);
    Platform::Screen::Of(session->GetScene()).SetSize(kSize.x, kSize.y);
    return session;
}

// The farmer walks slow circles, so the follow camera moves as in play.
void Walk(Orchardly::GameSession& session, int frame) {
    float angle = static_cast<float>(frame) * 0.01f;
    Platform::KeyAxes::Of(session.GetScene()).Set({0.5f * std::cos(angle), 0.5f * std::sin(angle)});
}

void EngineFrame(benchmark::State& state) {
    auto session = Showcase();
    for (auto _ : state)
        session->GetScene().Frame(kFrameTime);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);

std::unique_ptr<Orchardly::GameWindow> OpenWindow(benchmark::State& state);

// Draws `session` frame after frame into an offscreen target of `state.range(0)` samples;
// with `walk` the farmer moves before each frame.
void DrawFrames(benchmark::State& state, Orchardly::GameSession& session, bool walk) {
    // With ORCHARDLY_FINISH_EACH_PASS=1 the GL is waited for at each pass's end, so the pass
    // times ("pass_*_ms") hold each pass's drawing.
    Platform::RenderSettings settings;
    settings.finishEachPass = FinishEachPass();
    auto made = Orchardly::MakeGameRenderer(Assets(), settings);
    Platform::GlRenderer& renderer = *made;
    Platform::OffscreenTarget target(kSize, static_cast<int>(state.range(0)));
    target.Bind();
    state.SetLabel(Platform::GlRenderer::DescribeContext());
    int frame = 0;
    FrameClock clock;
    Platform::PassTimes passes;
    double start = ProcessSeconds();
    for (auto _ : state) {
        clock.Lap();
        if (walk) Walk(session, frame++);
        session.GetScene().Frame(kFrameTime);
        renderer.Render(session.GetScene(), kSize);
        Platform::GlRenderer::Finish();
        const Platform::PassTimes& p = renderer.Passes();
        passes.prepare += p.prepare;
        passes.opaque += p.opaque;
        passes.decals += p.decals;
        passes.sky += p.sky;
        passes.fading += p.fading;
        passes.particles += p.particles;
        passes.ui += p.ui;
    }
    clock.Lap();
    clock.Report(state, start);
    double frames = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["pass_prepare_ms"] = passes.prepare / frames;
    state.counters["pass_opaque_ms"] = passes.opaque / frames;
    state.counters["pass_decals_ms"] = passes.decals / frames;
    state.counters["pass_sky_ms"] = passes.sky / frames;
    state.counters["pass_fading_ms"] = passes.fading / frames;
    state.counters["pass_particles_ms"] = passes.particles / frames;
    state.counters["pass_ui_ms"] = passes.ui / frames;
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = renderer.World().opaque + renderer.World().transparent;
    state.counters["draws"] = renderer.World().drawCalls;
    state.counters["triangles"] = renderer.World().triangles;
    state.counters["ui"] = renderer.UiElementCount();
}

void DrawnFrame(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window) return;
    auto session = Showcase();
    DrawFrames(state, *session, false);
}
void FarmDrawnFrame(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window) return;
    auto session = Farm();
    DrawFrames(state, *session, true);
}
BENCHMARK(FarmDrawnFrame)
    ->ArgName("samples")
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

void FarmEngineFrame(benchmark::State& state) {
    auto session = Farm();
    int frame = 0;
    for (auto _ : state) {
        Walk(*session, frame++);
        session->GetScene().Frame(kFrameTime);
    }
}
BENCHMARK(FarmEngineFrame)->Unit(benchmark::kMicrosecond);

std::unique_ptr<Orchardly::GameWindow> OpenWindow(benchmark::State& state) {
    try {
        return std::make_unique<Orchardly::GameWindow>(kSize, false);
    } catch (const std::exception& error) {
        state.SkipWithError((std::string(error.what()) + " (run under xvfb-run -a)").c_str());
        return nullptr;
    }
}

// The baseline: one lit box filling a third of the picture, nothing else.
void DrawnCube(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window) return;
    Platform::Scene scene;
    Orchardly::Bench::BuildLitCube(scene, kSize);
    Platform::GlRenderer renderer(Platform::FontAtlas::FromFile(Assets() + "/fonts/DejaVuSans.ttf"));
    Platform::OffscreenTarget target(kSize, static_cast<int>(state.range(0)));
    target.Bind();
    FrameClock clock;
    double start = ProcessSeconds();
    for (auto _ : state) {
        clock.Lap();
        scene.Frame(kFrameTime);
        renderer.Render(scene, kSize);
        Platform::GlRenderer::Finish();
    }
    clock.Lap();
    clock.Report(state, start);
    scene.Teardown();
}
BENCHMARK(DrawnCube)->ArgName("samples")->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// From nothing to the first frame drawn: the farm loaded, the renderer made, one frame. (Each
// run has a fresh renderer, but the driver's own shader cache may remember earlier runs: for a
// cold start run it with MESA_SHADER_CACHE_DISABLE=true.)
void StartToFirstFrame(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window) return;
    for (auto _ : state) {
        auto session = Farm();
        auto renderer = Orchardly::MakeGameRenderer(Assets());
        Platform::OffscreenTarget target(kSize, 4);
        target.Bind();
        renderer->Render(session->GetScene(), kSize);
        Platform::GlRenderer::Finish();
    }
}
BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

BENCHMARK(DrawnFrame)
    ->ArgName("samples")
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
