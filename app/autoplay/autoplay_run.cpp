#include "app/autoplay/autoplay_run.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>

#include "app/autoplay/scene_counts.hpp"
#include "app/autoplay/scripted_player.hpp"
#include "app/exit_codes.hpp"
#include "app/window/app_options.hpp"
#include "app/window/game_renderer.hpp"
#include "app/window/game_session.hpp"
#include "app/window/game_window.hpp"
#include "app/window/png_file.hpp"
#include "app/window/scratch_folder.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "backbone/users/user_manager.hpp"
#include "game/farm/farm_component.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input_script.hpp"
#include "platform/random/random.hpp"
#include "platform/render_gl/gl_renderer.hpp"
#include "platform/render_gl/offscreen_target.hpp"
#include "platform/time/wall_clock.hpp"
#include "platform/ui/screen.hpp"

namespace Orchardly::Autoplay {
namespace {

constexpr std::uint64_t kSeed = 20261225;
// The wall clock of a scripted run: it starts here and moves with game time, so that a run on
// a kept farm plays alike every time.
constexpr std::int64_t kWallClockStart = 1'800'000'000'000;

/// A loop after the first replays on the farm as the scene gives it; the rest of the profile
/// stays as the last loop left it.
void ForgetTheFarm(Platform::Scene& scene) {
    auto* manager = scene.FindComponent<Tavrin::Kestrel::Backbone::Users::UserManager>(true);
    auto* carrier = manager ? manager->Carrier() : nullptr;
    if (!carrier || !carrier->Current()) return;
    for (const auto& component : carrier->Current()->Components())
        if (auto* farm = dynamic_cast<Internal::Scripts::Farm::FarmComponent*>(component.get()))
            farm->Forget();
}

/// Thrown out of a frame when the frame budget of `--frames` is spent.
struct FramesSpent {};

/// Off-screen pictures of the run: every `every` game seconds into a folder, and the last frame.
class Pictures {
public:
    Pictures(const AppOptions& options, const std::string& assets) : _options(options) {
        _window = std::make_unique<GameWindow>(options.size, false);
        _renderer = MakeGameRenderer(assets);
        _target = std::make_unique<Platform::OffscreenTarget>(options.size, 4);
    }
    ~Pictures() {
        _target.reset();
        _renderer.reset();
        _window.reset();
    }

    void AfterFrame(Platform::Scene& scene, int loop) {
        if (_options.screenshotEvery <= 0.0) return;
        double now = scene.GetTime().TimeSinceStart();
        // The small slack makes up for rounding in the clock: with a picture due at 0.5, a frame
        // at 0.4999999999 still counts.
        if (now + 1e-9 < _next) return;
        // Counted from this frame, not from the old due time, so a late picture moves the later
        // ones along: every 1.0 s, a picture at 1.02 puts the next at 2.02.
        _next = now + _options.screenshotEvery;
        char name[64];
        // The loop number keeps the loops apart, since the count starts again in each: the fourth
        // picture of loop 2 is autoplay-2-0003.png.
        std::snprintf(name, sizeof name, "autoplay-%d-%04d.png", loop, _count++);
        Write(scene, (std::filesystem::path(_options.screenshotDir) / name).string());
    }
    // Needed for each new scene: a due time left from the last loop would hold pictures back until
    // the new clock had caught up.
    void Restart() {
        _next = 0.0;
        _count = 0;
    }
    void Write(Platform::Scene& scene, const std::string& path) {
        _target->Bind();
        _renderer->Render(scene, _target->Size());
        WritePng(path, Picture{_target->Size(), _target->ReadPixels()});
        _window->PollEvents();
    }

private:
    const AppOptions& _options;
    std::unique_ptr<GameWindow> _window;
    std::unique_ptr<Platform::GlRenderer> _renderer;
    std::unique_ptr<Platform::OffscreenTarget> _target;
    double _next = 0.0;
    int _count = 0;
};

/// Counts the log's lines per level while alive, passing them on to where they went before
/// (stderr, with the log's own prefixes, when nothing else took them).
class LogCounter {
public:
    LogCounter() {
        // The sink holds `this`, which is why the class can't be copied and the destructor puts
        // the former sink back.
        _previous = Platform::Log::SetSink([this](const Platform::LogEntry& entry) {
            bool error = entry.level == Platform::LogLevel::Error;
            ++(error ? _errors : _infos);
            if (_previous)
                _previous(entry);
            else
                std::fprintf(stderr, "%s %s\n", error ? "[error]" : "[info]", entry.message.c_str());
        });
    }
    ~LogCounter() { Platform::Log::SetSink(_previous); }
    LogCounter(const LogCounter&) = delete;
    LogCounter& operator=(const LogCounter&) = delete;

    /// The lines counted since the last call, as "log errors 0, log infos 0".
    std::string TakeText() {
        std::string text = "log errors " + std::to_string(_errors) + ", log infos " + std::to_string(_infos);
        _errors = _infos = 0;
        return text;
    }

private:
    Platform::Log::Sink _previous;
    int _errors = 0;
    int _infos = 0;
};

}  // namespace

int RunAutoplay(const AppOptions& options, const std::string& programPath, std::ostream& out,
                std::ostream& errors) {
    // A goal is a kind the player knows and a count: "orders:3".
    AutoplaySettings settings;
    if (!options.goal.empty()) {
        const auto colon = options.goal.find(':');
        const std::string kind = options.goal.substr(0, colon);
        const std::string count = colon == std::string::npos ? std::string() : options.goal.substr(colon + 1);
        char* end = nullptr;
        const long n = count.empty() ? 0 : std::strtol(count.c_str(), &end, 10);
        if (!ScriptedPlayer::KnowsGoal(kind) || count.empty() || *end != '\0' || n < 1 || n > 1000) {
            errors << "orchardly: Bad value '" << options.goal
                   << "' for '--goal' (goals: " << ScriptedPlayer::GoalKinds() << ")\n";
            return ExitCodes::Usage;
        }
        settings.goalKind = kind;
        settings.goalCount = static_cast<int>(n);
        // The long run plays on after the loop: time for it, about two minutes a goal step.
        settings.timeLimitSeconds += 150.0 * static_cast<double>(n);
    }
    std::string assets = GameSession::FindAssetsFolder(options.assets, programPath);
    if (assets.empty()) {
        errors << "orchardly: no assets folder found; give one with --assets DIR\n";
        return ExitCodes::Failed;
    }
    // A scripted run keeps away from the player's own profile: without --data-dir it plays on
    // a fresh one in a scratch folder, removed at the end (and every run starts alike).
    ScratchFolder scratch;
    if (!options.dataDir.empty()) {
        Platform::PersistentData::SetOverride(options.dataDir);
    } else {
        std::string folder = scratch.Make("autoplay");
        if (folder.empty()) {
            errors
                << "orchardly: cannot make a scratch folder for the profile; give one with --data-dir DIR\n";
            return ExitCodes::Failed;
        }
        Platform::PersistentData::SetOverride(folder);
    }
    if (!options.screenshotDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.screenshotDir, error);
        if (error || !std::filesystem::is_directory(options.screenshotDir)) {
            errors << "orchardly: cannot make the picture folder '" << options.screenshotDir << "'\n";
            return ExitCodes::Failed;
        }
    }
    std::unique_ptr<Pictures> pictures;
    bool drawing = options.screenshotEvery > 0.0 || !options.screenshot.empty();
    int framesLeft = options.frames;
    LogCounter logLines;
    int status = ExitCodes::Done;
    Platform::WallClock::Set(kWallClockStart);
    std::int64_t framesPlayed = 0;
    for (int loop = 1; loop <= options.loops && status == ExitCodes::Done; ++loop) {
        // The same seed every loop: a loop on a fresh farm plays as the first one did.
        Platform::Random::SetSeed(kSeed);
        std::unique_ptr<GameSession> session;
        try {
            session = std::make_unique<GameSession>(assets, options.scene, true);
            if (drawing && !pictures) pictures = std::make_unique<Pictures>(options, assets);
        } catch (const std::exception& error) {
            errors << "orchardly: " << error.what() << "\n";
            return ExitCodes::Failed;
        }
        Platform::Scene& scene = session->GetScene();
        if (loop > 1) ForgetTheFarm(scene);
        Platform::Screen::Of(scene).SetSize(options.size.x, options.size.y);
        if (pictures) pictures->Restart();
        if (options.loops > 1) out << "loop " << loop << std::endl;
        Platform::InputScript input(scene, options.frameTime);
        input.SetFrameCallback([&] {
            ++framesPlayed;
            Platform::WallClock::Set(kWallClockStart + std::llround(static_cast<double>(framesPlayed) *
                                                                    options.frameTime * 1000.0));
            if (pictures) pictures->AfterFrame(scene, loop);
            if (framesLeft >= 0 && --framesLeft < 0) throw FramesSpent{};
        });
        ScriptedPlayer player(input, out, settings);
        try {
            if (player.Play() != 0) status = ExitCodes::Failed;
        } catch (const FramesSpent&) {
            out << "stopped after " << options.frames << " frames at: " << player.CurrentStep() << std::endl;
            status = ExitCodes::Failed;
        } catch (const std::exception& error) {
            errors << "orchardly: " << error.what() << "\n";
            status = ExitCodes::Failed;
        }
        try {
            if (pictures && !options.screenshot.empty()) pictures->Write(scene, options.screenshot);
        } catch (const std::exception& error) {
            errors << "orchardly: " << error.what() << "\n";
            status = ExitCodes::Failed;
        }
        if (options.reportCounts)
            out << "counts after loop " << loop << ": " << SceneCounts::Of(scene).Text() << ", "
                << logLines.TakeText() << std::endl;
        scene.ApplicationQuit();
        session.reset();
        if (options.reportCounts)
            out << "memory after loop " << loop << ": " << ResidentKilobytes() << " kB resident" << std::endl;
    }
    return status;
}

}  // namespace Orchardly::Autoplay
