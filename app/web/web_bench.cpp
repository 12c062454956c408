// The browser benchmark's page (tools/web-bench.sh, tests/web/bench.mjs; never served to
// players): the farm as it is played, drawn in the page. Reaching a station by a finger on the
// page's joystick lands differently each run (the frames take the time they take), so the
// scripted player (app/autoplay) plays the loop here first, headless and at once, at the fixed
// frame time, and its fingers are written down frame by frame; then a fresh farm is played the
// same fingers back on the page's canvas, one frame of the loop per animation frame, drawn as
// the game draws, and each animation frame is timed and counted to the step of the loop it
// shows (walking, cut, push, slicer, pot, table, the shop looked at after the loop, as
// bench/play_bench counts them). The farmer's place in every frame is checked against the
// recorded one: a replay that went its own way says so.
//
// The page's wake lock is the game's (app/web/minigame_watch.cpp, shell.html), so its test
// plays the loop here too.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/play_steps.hpp"
#include "app/autoplay/scripted_player.hpp"
#include "app/data_folder.hpp"
#include "app/web/minigame_watch.hpp"
#include "app/window/game_renderer.hpp"
#include "app/window/game_session.hpp"
#include "app/window/game_window.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input_script.hpp"
#include "platform/input/pointer_input.hpp"
#include "platform/random/random.hpp"
#include "platform/render_gl/gl_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/wall_clock.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/ui_group.hpp"

namespace {

constexpr const char* kAssets = "/assets";
constexpr const char* kScene = "farm";
// As the scripted runs play: the frame time, the random seed and the wall clock's start.
constexpr double kFrameTime = 1.0 / 60.0;
constexpr std::uint64_t kSeed = 20261225;
constexpr std::int64_t kClockStart = 1'800'000'000'000;
// After the loop the shop is opened and looked at this many frames (the player only glances).
constexpr int kShopFrames = 300;
// A recording that stops after a minigame goes on this many frames past its end.
constexpr long kAfterMinigame = 60;

using namespace Orchardly::Autoplay::PlaySteps;

/// A finger as the scripted player moved it, between two frames.
struct Touch {
    enum Kind : std::uint8_t { kPress, kMove, kRelease } kind;
    int finger;
    glm::vec2 at;
};

struct RecordedFrame {
    std::vector<Touch> before;  // the fingers before this frame
    Step step = kWalk;
    glm::vec3 farmer{0.0f};  // where the farmer stands after it
};

struct StepTimes {
    std::vector<double> ms;  // each animation frame's time, to the next one
};

struct Bench {
    std::unique_ptr<Orchardly::GameWindow> window;
    std::unique_ptr<Platform::GlRenderer> renderer;
    // The recording.
    std::vector<RecordedFrame> frames;
    std::string said;  // the scripted player's lines
    int played = -1;   // its result: 0 the loop played, 1 stuck; -1 not yet
    // The replay.
    std::unique_ptr<Orchardly::GameSession> session;
    Orchardly::Web::MinigameWatch minigames;
    std::size_t next = 0;
    int speed = 1;
    bool replaying = false;
    bool done = false;
    long diverged = -1;
    double workMs = 0.0;  // in the animation frames' own callbacks
    double last = 0.0;
    Step shown = kWalk;
    long drawn = 0;
    std::array<StepTimes, kSteps> steps;
};

Bench* bench = nullptr;

struct Enough {};

glm::vec3 FarmerAt(Platform::Scene& scene) {
    Platform::SceneObject* farmer = scene.Find("Character");
    return farmer ? farmer->GetTransform().Position() : glm::vec3(0.0f);
}

/// A fresh profile in a folder of its own, and the clock and the random generator as at every
/// scripted start.
void FreshStart(const std::string& folder) {
    Platform::Files::CreateDirectories(folder);
    std::remove((folder + "/main.save").c_str());
    Platform::PersistentData::SetOverride(folder);
    Platform::WallClock::Set(kClockStart);
    Platform::Random::SetSeed(kSeed);
}

void SetClock(long frame) {
    Platform::WallClock::Set(kClockStart + std::llround(static_cast<double>(frame) * kFrameTime * 1000.0));
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    auto at = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size()))) - 1;
    return values[std::min(at, values.size() - 1)];
}

void Finish() {
    bench->replaying = false;
    bench->done = true;
    emscripten_cancel_main_loop();
}

/// One animation frame: the time since the last one goes to the step it showed; then `speed`
/// frames of the loop, the last of them drawn.
void ReplayFrame() {
    Bench& b = *bench;
    const double now = emscripten_get_now();
    // The first drawn frame builds the programs: a start, not play.
    if (b.drawn > 1) b.steps[b.shown].ms.push_back(now - b.last);
    b.last = now;
    if (b.next >= b.frames.size()) {
        Finish();
        return;
    }
    Platform::Scene& scene = b.session->GetScene();
    auto& fingers = Platform::PointerInput::Of(scene);
    for (int i = 0; i < b.speed && b.next < b.frames.size(); ++i) {
        const RecordedFrame& frame = b.frames[b.next];
        for (const Touch& touch : frame.before) {
            if (touch.kind == Touch::kPress)
                fingers.Press(touch.finger, touch.at);
            else if (touch.kind == Touch::kMove)
                fingers.Move(touch.finger, touch.at);
            else
                fingers.Release(touch.finger, touch.at);
        }
        scene.Frame(kFrameTime);
        ++b.next;
        SetClock(static_cast<long>(b.next));
        if (b.diverged < 0 && FarmerAt(scene) != frame.farmer) b.diverged = static_cast<long>(b.next);
        b.shown = frame.step;
        b.minigames.AfterFrame(scene);
    }
    b.renderer->Render(scene, b.window->FramebufferSize());
    if (++b.drawn == 1)
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    b.workMs += emscripten_get_now() - now;
}

void AddNumber(std::string& text, const char* name, double value) {
    char field[96];
    std::snprintf(field, sizeof field, ",\"%s\":%.6g", name, value);
    text += field;
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            out += c;
        }
    }
    return out;
}

}  // namespace

extern "C" {

/// The scripted player plays the farm's loop headless, its fingers written down frame by frame;
/// then the shop is looked at. With `untilMinigameEnds` it stops a second after the first
/// minigame ends; with `mostFrames` > 0 after that many frames. Returns the frames recorded,
/// or -1 when the loop could not be played (`orchardly_bench_result` says why).
EMSCRIPTEN_KEEPALIVE int orchardly_bench_record(int mostFrames, int untilMinigameEnds) {
    if (!bench || bench->replaying) return -1;
    Bench& b = *bench;
    b.frames.clear();
    b.said.clear();
    b.played = -1;
    std::ostringstream said;
    try {
        FreshStart("/bench/record");
        Orchardly::GameSession session(kAssets, kScene, true);
        Platform::Scene& scene = session.GetScene();
        glm::ivec2 size = b.window->FramebufferSize();
        Platform::Screen::Of(scene).SetSize(size.x, size.y);
        Platform::InputScript input(scene, kFrameTime);
        Orchardly::Autoplay::ScriptedPlayer player(input, said);
        StepOf stepOf(scene);
        std::vector<Touch> pending;
        auto& fingers = Platform::PointerInput::Of(scene);
        auto pressed = fingers.Pressed.Connect([&](const Platform::PointerEvent& event, bool) {
            pending.push_back({Touch::kPress, event.pointerId, event.position});
        });
        auto moved = fingers.Moved.Connect([&](const Platform::PointerEvent& event) {
            pending.push_back({Touch::kMove, event.pointerId, event.position});
        });
        auto released = fingers.Released.Connect([&](const Platform::PointerEvent& event) {
            pending.push_back({Touch::kRelease, event.pointerId, event.position});
        });
        bool shopping = false;
        bool minigameSeen = false;
        long endedAt = -1;
        input.SetFrameCallback([&] {
            RecordedFrame frame;
            frame.before = std::move(pending);
            pending.clear();
            frame.step = shopping ? kShop : stepOf(player.CurrentStep());
            frame.farmer = FarmerAt(scene);
            b.frames.push_back(std::move(frame));
            SetClock(static_cast<long>(b.frames.size()));
            const long count = static_cast<long>(b.frames.size());
            if (untilMinigameEnds) {
                const bool playing = Orchardly::Web::MinigamePlaying(scene);
                if (playing) minigameSeen = true;
                if (minigameSeen && !playing && endedAt < 0) endedAt = count;
                if (endedAt >= 0 && count >= endedAt + kAfterMinigame) throw Enough{};
            }
            if (mostFrames > 0 && count >= mostFrames) throw Enough{};
        });
        try {
            b.played = player.Play();
            if (b.played == 0) {
                Platform::SceneObject* cart = scene.Find("Canvas/ShopOverlay/Cart");
                auto* button = cart ? cart->GetComponent<Platform::Button>() : nullptr;
                if (button && input.Tap(*button)) {
                    shopping = true;
                    input.Frames(kShopFrames);
                } else {
                    said << "the shop's cart didn't take the tap\n";
                    b.played = 1;
                }
            }
        } catch (const Enough&) {
            b.played = 0;
        }
        scene.ApplicationQuit();
    } catch (const std::exception& error) {
        said << "orchardly: " << error.what() << "\n";
        b.played = 1;
    }
    b.said = said.str();
    return b.played == 0 ? static_cast<int>(b.frames.size()) : -1;
}

/// Plays the recording back on a fresh farm, `speed` frames of it per animation frame (the
/// last drawn); `orchardly_bench_result` tells when it is done.
EMSCRIPTEN_KEEPALIVE int orchardly_bench_play(int speed) {
    if (!bench || bench->replaying || bench->played != 0 || bench->frames.empty()) return 0;
    Bench& b = *bench;
    b.session.reset();
    try {
        FreshStart("/bench/replay");
        b.session = std::make_unique<Orchardly::GameSession>(kAssets, kScene, true);
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("orchardly: ") + error.what());
        return 0;
    }
    glm::ivec2 size = b.window->FramebufferSize();
    Platform::Screen::Of(b.session->GetScene()).SetSize(size.x, size.y);
    b.next = 0;
    b.speed = std::max(1, speed);
    b.diverged = -1;
    b.workMs = 0.0;
    b.drawn = 0;
    b.shown = kWalk;
    b.steps = {};
    b.minigames = {};
    b.done = false;
    b.replaying = true;
    emscripten_set_main_loop(ReplayFrame, 0, 0);
    return 1;
}

/// Where the bench is, as JSON: the recording (frames, the player's result and lines), the
/// replay (frames played, done, the first frame where the farmer stood elsewhere than recorded
/// or -1, whether the page was last told a minigame plays), and per step of the loop the
/// animation frames, their frames per second, mean, 95th percentile and worst time (ms).
EMSCRIPTEN_KEEPALIVE const char* orchardly_bench_result() {
    static std::string text;
    text = "{\"ready\":" + std::string(bench ? "true" : "false");
    if (bench) {
        Bench& b = *bench;
        AddNumber(text, "recorded", static_cast<double>(b.frames.size()));
        AddNumber(text, "played", b.played);
        AddNumber(text, "replayed", static_cast<double>(b.next));
        text += std::string(",\"done\":") + (b.done ? "true" : "false");
        AddNumber(text, "diverged", static_cast<double>(b.diverged));
        text += std::string(",\"minigame\":") + (b.minigames.Playing() ? "true" : "false");
        AddNumber(text, "drawn", static_cast<double>(b.drawn));
        AddNumber(text, "workMs", b.workMs);
        glm::ivec2 size = b.window->FramebufferSize();
        text += ",\"screen\":[" + std::to_string(size.x) + "," + std::to_string(size.y) + "]";
        text += ",\"said\":\"" + Escaped(b.said) + "\",\"steps\":{";
        for (int s = 0; s < kSteps; ++s) {
            const std::vector<double>& ms = b.steps[s].ms;
            double sum = 0.0;
            for (double m : ms)
                sum += m;
            text += std::string(s ? "," : "") + "\"" + kStepNames[s] +
                    "\":{\"frames\":" + std::to_string(ms.size());
            AddNumber(text, "fps", sum > 0.0 ? 1000.0 * static_cast<double>(ms.size()) / sum : 0.0);
            AddNumber(text, "mean", ms.empty() ? 0.0 : sum / static_cast<double>(ms.size()));
            AddNumber(text, "p95", Percentile(ms, 0.95));
            AddNumber(text, "worst", ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()));
            text += "}";
        }
        text += "}";
    }
    text += "}";
    return text.c_str();
}

}  // extern "C"

int main() {
    Orchardly::NameDataFolder();
    try {
        auto made = std::make_unique<Bench>();
        made->window = std::make_unique<Orchardly::GameWindow>(glm::ivec2(0), true);
        made->renderer = Orchardly::MakeGameRenderer(kAssets);
        bench = made.release();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("orchardly: ") + error.what());
        EM_ASM({
            if (Module.onFailure) Module.onFailure();
        });
    }
    return 0;
}
