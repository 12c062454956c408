// The farm as played: the scripted player plays the whole loop (the first-run tutorial, the
// harvests with their minigames, the slicer, the pot, the experiment table, the shop) with every
// frame drawn at 720x1280 off screen, no multisampling, and each frame timed from the end of the
// one before (the game's frame, the player's input and the drawing, the GL waited for). Beside
// it, every tenth frame in the same run, the baseline of one lit cube drawn the same way: each
// figure is also given as a multiple of the cube's frame ("_x" counters), which holds better on
// a busy machine where the milliseconds waver.
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 720x1280x24 -noreset"
//       build/release/bench/play_bench
// Counters: over the whole loop `mean_ms`, `p95_ms`, `worst_ms` and `over_16.7ms` (the share of
// frames longer than a 60 fps frame); per step of the loop (walk, cut, push, slicer, pot, table,
// shop) its mean frame. The player only glances into the shop, so after the loop the shop is
// opened and looked at for 5 s: those frames are the shop's step, not the loop's. A table on
// stderr gives per step the mean, 95th percentile and worst frame and the mean time of each
// drawing pass. It plays the loop four times: without multisampling, into a target with 4x
// multisampling (samples:4), the world multisampled in the renderer's own framebuffer and
// resolved into a plain target (world:4, as the window draws), and the world's edges smoothed
// by the renderer's filter instead (edges:1). With ORCHARDLY_FINISH_EACH_PASS=1 the GL is waited for at each
// pass's end so each pass's drawing shows in its own column (the total then runs a little slower).
// With ORCHARDLY_PLAY_FRAMES=FILE each frame's number, step, milliseconds, draw calls, merged
// batches, culled draws, triangles and its prepare, opaque and decal passes' milliseconds go to
// FILE, a line each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/play_steps.hpp"
#include "app/autoplay/scripted_player.hpp"
#include "app/window/game_renderer.hpp"
#include "app/window/game_session.hpp"
#include "app/window/game_window.hpp"
#include "bench/bench_session.hpp"
#include "bench/lit_cube_scene.hpp"
#include "game/looks/game_looks.hpp"
#include "platform/core/files.hpp"
#include "platform/input/input_script.hpp"
#include "platform/random/random.hpp"
#include "platform/render_gl/font_atlas.hpp"
#include "platform/render_gl/gl_renderer.hpp"
#include "platform/render_gl/offscreen_target.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/ui_group.hpp"

namespace {

using Orchardly::Bench::Assets;
using Orchardly::Bench::FinishEachPass;
using Orchardly::Bench::UseScratchProfile;

constexpr double kFrameTime = 1.0 / 60.0;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr std::uint64_t kSeed = 20261225;
// The player looks into the shop only for a moment: after the loop the shop is opened and
// looked at this many frames, so its frames count as much as a step's.
constexpr int kShopFrames = 300;
const glm::ivec2 kSize{720, 1280};

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

using namespace Orchardly::Autoplay::PlaySteps;

constexpr int kPasses = 9;
const std::array<const char*, kPasses> kPassNames{"prepare", "opaque", "decals", "sky", "fading",
                                                  "partic",  "edges",  "ui",     "wait"};
std::array<double, kPasses> PassArray(const Platform::PassTimes& p) {
    return {p.prepare, p.opaque, p.decals, p.sky, p.fading, p.particles, p.edges, p.ui, p.wait};
}

struct Frames {
    std::vector<double> ms;
    std::array<double, kPasses> passes{};

    void Add(double frameMs, const Platform::PassTimes& p) {
        ms.push_back(frameMs);
        auto a = PassArray(p);
        for (int i = 0; i < kPasses; ++i)
            passes[i] += a[i];
    }
    double Mean() const {
        double sum = 0.0;
        for (double m : ms)
            sum += m;
        return ms.empty() ? 0.0 : sum / static_cast<double>(ms.size());
    }
    double Percentile(double share) const {
        if (ms.empty()) return 0.0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[std::min(at, sorted.size() - 1)];
    }
    double Worst() const { return ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()); }
    double OverBudget() const {
        if (ms.empty()) return 0.0;
        auto over = std::count_if(ms.begin(), ms.end(), [](double m) { return m > kBudgetMs; });
        return static_cast<double>(over) / static_cast<double>(ms.size());
    }
    double Pass(int i) const { return ms.empty() ? 0.0 : passes[i] / static_cast<double>(ms.size()); }
};

std::unique_ptr<Orchardly::GameWindow> OpenWindow(benchmark::State& state) {
    try {
        return std::make_unique<Orchardly::GameWindow>(kSize, false);
    } catch (const std::exception& error) {
        state.SkipWithError((std::string(error.what()) + " (run under xvfb-run -a)").c_str());
        return nullptr;
    }
}

Platform::RenderSettings Settings(bool smoothEdges = false, int worldSamples = 0) {
    Platform::RenderSettings settings;
    settings.finishEachPass = FinishEachPass();
    settings.smoothEdges = smoothEdges;
    settings.worldSamples = worldSamples;
    return settings;
}

// The baseline: one lit box filling a third of the picture, nothing else, drawn now and then
// between the loop's frames so that it sees the machine as busy as they do.
class Cube {
public:
    Cube() : _renderer(Platform::FontAtlas::FromFile(Assets() + "/fonts/DejaVuSans.ttf"), Settings()) {
        Orchardly::Bench::BuildLitCube(_scene, kSize);
        for (int i = 0; i < 10; ++i)
            Draw();  // its programs built
        _ms.clear();
    }
    ~Cube() { _scene.Teardown(); }
    Cube(const Cube&) = delete;
    Cube& operator=(const Cube&) = delete;

    /// Draws one frame of it into the bound framebuffer and times it.
    void Draw() {
        auto start = std::chrono::steady_clock::now();
        _scene.Frame(kFrameTime);
        _renderer.Render(_scene, kSize);
        Platform::GlRenderer::Finish();
        _ms.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    }
    double MeanMs() const {
        double sum = 0.0;
        for (double m : _ms)
            sum += m;
        return _ms.empty() ? 1.0 : sum / static_cast<double>(_ms.size());
    }

private:
    Platform::Scene _scene;
    Platform::GlRenderer _renderer;
    std::vector<double> _ms;
};

void PrintTable(const Frames& all, const std::array<Frames, kSteps>& steps, double cubeMs) {
    std::fprintf(stderr, "\nlit cube %.2f ms; per-pass times %s\n", cubeMs,
                 FinishEachPass() ? "with the GL finished at each pass" : "as the processor saw them");
    std::fprintf(stderr, "%-7s %6s %7s %7s %7s %6s %6s", "step", "frames", "mean", "p95", "worst", "over",
                 "x cube");
    for (const char* pass : kPassNames)
        std::fprintf(stderr, " %7s", pass);
    std::fprintf(stderr, "\n");
    auto row = [&](const char* name, const Frames& f) {
        std::fprintf(stderr, "%-7s %6zu %7.2f %7.2f %7.2f %5.0f%% %6.2f", name, f.ms.size(), f.Mean(),
                     f.Percentile(0.95), f.Worst(), 100.0 * f.OverBudget(), f.Mean() / cubeMs);
        for (int i = 0; i < kPasses; ++i)
            std::fprintf(stderr, " %7.2f", f.Pass(i));
        std::fprintf(stderr, "\n");
    };
    for (int s = 0; s < kSteps; ++s)
        row(kStepNames[s], steps[s]);
    row("loop", all);
}

void PlayedLoop(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window) return;
    std::string assets = Assets();
    Platform::OffscreenTarget target(kSize, static_cast<int>(state.range(0)));
    target.Bind();
    Cube cube;
    auto made =
        Orchardly::MakeGameRenderer(assets, Settings(state.range(1) != 0, static_cast<int>(state.range(2))));
    Platform::GlRenderer& renderer = *made;
    state.SetLabel(Platform::GlRenderer::DescribeContext());

    Frames all;
    std::array<Frames, kSteps> steps;
    const char* framesFile = std::getenv("ORCHARDLY_PLAY_FRAMES");
    auto close = [](FILE* file) {
        if (file) std::fclose(file);
    };
    std::unique_ptr<FILE, decltype(close)> framesOut(
        framesFile && *framesFile ? std::fopen(framesFile, "w") : nullptr, close);
    FILE* frames = framesOut.get();
    for (auto _ : state) {
        UseScratchProfile("play-bench");
        Platform::Random::SetSeed(kSeed);
        Orchardly::GameSession session(assets, "farm", true);
        Platform::Scene& scene = session.GetScene();
        Platform::Screen::Of(scene).SetSize(kSize.x, kSize.y);
        Platform::InputScript input(scene, kFrameTime);
        std::ostringstream said;
        Orchardly::Autoplay::ScriptedPlayer player(input, said);
        StepOf stepOf(scene);
        auto last = std::chrono::steady_clock::now();
        bool first = true;
        bool shopping = false;
        int frame = 0;
        input.SetFrameCallback([&] {
            renderer.Render(scene, kSize);
            Platform::GlRenderer::Finish();
            auto now = std::chrono::steady_clock::now();
            // The first frame builds the programs: a start, not play.
            if (!first) {
                double ms = Milliseconds(now - last);
                if (frames) {
                    // One line a frame: its number, step, milliseconds and what the world held.
                    const Platform::WorldStats& w = renderer.World();
                    const Platform::PassTimes& p = renderer.Passes();
                    std::fprintf(frames, "%d %s %.2f %d %d %d %d %.2f %.2f %.2f\n", frame,
                                 kStepNames[shopping ? kShop : stepOf(player.CurrentStep())], ms, w.drawCalls,
                                 w.staticBatches, w.culled, w.triangles, p.prepare, p.opaque, p.decals);
                }
                if (!shopping) all.Add(ms, renderer.Passes());
                steps[shopping ? kShop : stepOf(player.CurrentStep())].Add(ms, renderer.Passes());
            }
            first = false;
            // The baseline every tenth frame, outside the frames' own times.
            if (++frame % 10 == 0) {
                cube.Draw();
                now = std::chrono::steady_clock::now();
            }
            last = now;
        });
        if (player.Play() != 0) {
            state.SkipWithError(("the scripted player got stuck:\n" + said.str()).c_str());
            scene.ApplicationQuit();
            return;
        }
        Platform::SceneObject* cart = scene.Find("Canvas/ShopOverlay/Cart");
        auto* button = cart ? cart->GetComponent<Platform::Button>() : nullptr;
        if (!button || !input.Tap(*button)) {
            state.SkipWithError("the shop's cart didn't take the tap");
            scene.ApplicationQuit();
            return;
        }
        shopping = true;
        input.Frames(kShopFrames);
        scene.ApplicationQuit();
    }
    double cubeMs = cube.MeanMs();
    state.counters["cube_ms"] = cubeMs;
    state.counters["frames"] = static_cast<double>(all.ms.size());
    state.counters["mean_ms"] = all.Mean();
    state.counters["p95_ms"] = all.Percentile(0.95);
    state.counters["worst_ms"] = all.Worst();
    state.counters["over_16.7ms"] = all.OverBudget();
    state.counters["mean_x"] = all.Mean() / cubeMs;
    state.counters["p95_x"] = all.Percentile(0.95) / cubeMs;
    for (int s = 0; s < kSteps; ++s) {
        state.counters[std::string(kStepNames[s]) + "_ms"] = steps[s].Mean();
        state.counters[std::string(kStepNames[s]) + "_x"] = steps[s].Mean() / cubeMs;
    }
    PrintTable(all, steps, cubeMs);
}
BENCHMARK(PlayedLoop)
    ->ArgNames({"samples", "edges", "world"})
    ->Args({0, 0, 0})
    ->Args({4, 0, 0})
    ->Args({0, 0, 4})
    ->Args({0, 1, 0})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
