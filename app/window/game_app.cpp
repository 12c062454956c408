#include "app/window/game_app.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/exit_codes.hpp"
#include "app/window/app_options.hpp"
#include "app/window/game_input.hpp"
#include "app/window/game_renderer.hpp"
#include "app/window/game_script.hpp"
#include "app/window/game_session.hpp"
#include "app/window/game_window.hpp"
#include "app/window/png_file.hpp"
#include "app/window/recording.hpp"
#include "app/window/scratch_folder.hpp"
#include "backbone/serializer/state_saver.hpp"
#include "platform/audio_al/openal_audio_backend.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input_script.hpp"
#include "platform/render_gl/gl_renderer.hpp"
#include "platform/render_gl/offscreen_target.hpp"
#include "platform/ui/screen.hpp"

namespace Orchardly {
namespace fs = std::filesystem;
namespace {

/// Thrown out of a script's frame when the window is closed, to end the run.
struct WindowClosed {};

// Gives the whole file, or nullopt if it can't be read. Folders are refused by name because
// opening one as a stream can succeed on Linux. An empty file gives an empty string, so an empty
// script counts as read.
std::optional<std::string> ReadText(const std::string& path) {
    std::error_code error;
    if (fs::is_directory(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace

std::string WriteProblem(const std::string& path) {
    std::error_code error;
    if (fs::is_directory(path, error)) return "'" + path + "' is a folder";
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) folder = ".";
    if (!fs::exists(folder, error)) return "its folder '" + folder.string() + "' does not exist";
    if (!fs::is_directory(folder, error)) return "'" + folder.string() + "' is not a folder";
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return "its folder '" + folder.string() + "' is not writable";
    if (fs::exists(path, error) && access(path.c_str(), W_OK) != 0) return "'" + path + "' is not writable";
    return {};
}

// Asked for every run, screenshots included, since those also open a (hidden) window for its GL
// context. Outside desktop Linux it gives an empty answer and leaves a failure to the window's
// constructor.
std::string DisplayProblem() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    auto set = [](const char* name) {
        // A variable that is set but empty counts as not set.
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY"))
        return "no display (DISPLAY and WAYLAND_DISPLAY are not set); run headless with "
               "xvfb-run -a orchardly --frames N --screenshot FILE.png [--script FILE]";
#endif
    return {};
}

// The clock starts here, so the first `Step` counts from the loop's construction.
InteractiveLoop::InteractiveLoop(Platform::Scene& scene, GameWindow& window, Platform::GlRenderer& renderer)
    : _scene(scene), _window(window), _renderer(renderer), _last(window.Now()) {}

void InteractiveLoop::Step() {
    double now = _window.Now();
    double dt = std::clamp(now - _last, 0.0, kLongestFrame);
    _last = now;
    _window.Input().Keys(_window.KeyAxes());
    _window.Input().Frame(dt);
    glm::ivec2 size = _window.FramebufferSize();
    if (size.x > 0 && size.y > 0) _renderer.Render(_scene, size);
    _window.SwapBuffers();
    _window.PollEvents();
}

void InteractiveLoop::Pause(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    _window.Input().Pause(paused);
    _last = _window.Now();
}

namespace {

/// What a run reads and opens, in the order it is set up; GL objects go while their context
/// still exists.
struct Run {
    std::string assets;
    std::optional<std::string> script;
    std::optional<RecordingStart> replay;
    std::string replayBody;
    ScratchFolder scratch;
    std::unique_ptr<std::ofstream> recording;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<Platform::GlRenderer> renderer;
    std::unique_ptr<Platform::OffscreenTarget> target;
    bool offscreen = false;
    bool drawn = false;

    ~Run() {
        target.reset();
        renderer.reset();
        session.reset();
        window.reset();
    }
    Platform::Scene& GetScene() { return session->GetScene(); }

    void Draw() {
        drawn = true;
        if (offscreen) {
            // A replay's picture is as large as its recorded screen.
            if (!target) {
                const Platform::Screen& screen = Platform::Screen::Of(GetScene());
                target = std::make_unique<Platform::OffscreenTarget>(
                    glm::ivec2(screen.Width(), screen.Height()), 4);
            }
            target->Bind();
            renderer->Render(GetScene(), target->Size());
        } else {
            glm::ivec2 size = window->FramebufferSize();
            if (size.x > 0 && size.y > 0) renderer->Render(GetScene(), size);
            window->SwapBuffers();
        }
    }
    /// After a frame: a screenshot shows only the last frame, the frames before it need no drawing.
    void FrameDone(bool drawEveryFrame) {
        if (!offscreen || drawEveryFrame) Draw();
        window->PollEvents();
    }
};

/// "orchardly: <message>" and the status.
int Fail(std::ostream& errors, const std::string& message, int status = ExitCodes::Failed) {
    errors << "orchardly: " << message << "\n";
    return status;
}

/// Everything that can be checked before a frame runs: the files to write and read, the display,
/// the assets and the profile's folder.
int Check(const AppOptions& options, const std::string& programPath, std::ostream& errors, Run& run) {
    for (const auto& [path, what] :
         {std::pair{options.screenshot, "the screenshot"}, std::pair{options.record, "the recording"}}) {
        if (path.empty()) continue;
        if (std::string problem = WriteProblem(path); !problem.empty())
            return Fail(errors, std::string("cannot write ") + what + ": " + problem);
    }
    if (!options.script.empty()) {
        run.script = ReadText(options.script);
        if (!run.script)
            return Fail(errors, "cannot read script '" + options.script + "'", ExitCodes::Script);
    }
    if (!options.replay.empty()) {
        std::optional<std::string> text = ReadText(options.replay);
        if (!text) return Fail(errors, "cannot read recording '" + options.replay + "'", ExitCodes::Script);
        try {
            run.replay = RecordingStart::Read(*text, run.replayBody);
            Platform::InputScript::CheckFrames(run.replayBody);
        } catch (const Platform::ArgumentException& error) {
            return Fail(errors, options.replay + ": " + error.what(), ExitCodes::Script);
        }
    }
    if (std::string problem = DisplayProblem(); !problem.empty()) return Fail(errors, problem);
    run.assets = GameSession::FindAssetsFolder(options.assets, programPath);
    if (run.assets.empty()) return Fail(errors, "no assets folder found; give one with --assets DIR");
    // A replay keeps away from the player's own profile, as the scripted player does.
    if (run.replay && options.dataDir.empty()) {
        std::string folder = run.scratch.Make("replay");
        if (folder.empty())
            return Fail(errors, "cannot make a scratch folder for the profile; give one with --data-dir DIR");
        Platform::PersistentData::SetOverride(folder);
    } else if (!options.dataDir.empty()) {
        Platform::PersistentData::SetOverride(options.dataDir);
    }
    // Without a home for the profile the game would play on and lose it: say so and stop.
    try {
        std::string profile = Platform::Files::Combine(Platform::PersistentData::Path(),
                                                       Tavrin::Kestrel::StateSaver::kMainStateFile);
        if (run.replay && Platform::Files::Exists(profile))
            return Fail(errors, "the replay starts from the recording's own profile, and '" + profile +
                                    "' would be overwritten: give --data-dir an empty folder");
    } catch (const std::exception& error) {
        return Fail(errors, error.what());
    }
    return ExitCodes::Done;
}

/// The game loaded (a replay's and a recording's from their start), the window, the renderer
/// and the screenshot's target.
int SetUp(const AppOptions& options, std::ostream& errors, Run& run) {
    std::optional<RecordingStart> start = run.replay;
    try {
        if (!options.record.empty()) {
            start = RecordingStart::Now(options.scene);
            run.recording =
                std::make_unique<std::ofstream>(options.record, std::ios::binary | std::ios::trunc);
            if (!*run.recording) return Fail(errors, "cannot write the recording '" + options.record + "'");
            *run.recording << start->Text();
        }
        if (run.replay && run.replay->profile) {
            Platform::Files::CreateDirectories(Platform::PersistentData::Path());
            Platform::Files::WriteAllBytesAtomic(
                Platform::Files::Combine(Platform::PersistentData::Path(),
                                         Tavrin::Kestrel::StateSaver::kMainStateFile),
                *run.replay->profile);
        }
        if (start) start->BeforeLoad();
        run.session = std::make_unique<GameSession>(run.assets, start ? start->scene : options.scene, true);
    } catch (const std::exception& error) {
        return Fail(errors, error.what());
    }
    run.offscreen = !options.screenshot.empty();
    glm::ivec2 size = run.replay ? run.replay->screen.value_or(options.size) : options.size;
    try {
        run.window = std::make_unique<GameWindow>(size, !run.offscreen && !options.hidden);
        run.renderer = MakeGameRenderer(run.assets);
        if (!run.offscreen && !options.hidden) {
            // The window has no multisampling of its own (it opens quicker): the world is
            // multisampled in the renderer's framebuffer and resolved into it.
            run.renderer->Settings().worldSamples = 4;
            // The window has no multisampling: the world's edges are smoothed after drawing.
            run.renderer->Settings().smoothEdges = true;
            // Seen at once, before the first frame builds its programs (on a software GL with
            // no shader cache that takes most of a second).
            run.renderer->DrawSplash(run.window->FramebufferSize(), "Orchardly");
            run.window->SwapBuffers();
        }
        if (run.offscreen && !run.replay) run.target = std::make_unique<Platform::OffscreenTarget>(size, 4);
    } catch (const std::exception& error) {
        run.renderer.reset();
        return Fail(errors, error.what());
    }
    Platform::Scene& scene = run.GetScene();
    // A replay's input and screen are the recording's: the window's own input goes nowhere.
    if (!run.replay) run.window->Attach(scene, !run.offscreen);
    // Sound only where a player listens; with no device the game runs silent.
    if (!run.offscreen && !options.hidden) Platform::OpenAudioOutput(scene);
    if (run.offscreen && !run.replay) Platform::Screen::Of(scene).SetSize(size.x, size.y);
    if (run.recording) {
        start->AfterLoad(run.window->Input().Script());
        std::ofstream& file = *run.recording;
        // Flushed after every frame, so a game that ends badly leaves its recording behind.
        run.window->Input().RecordInto([&file](std::string_view lines) {
            file.write(lines.data(), static_cast<std::streamsize>(lines.size()));
            file.flush();
        });
    }
    return ExitCodes::Done;
}

/// Draws the last frame off screen, at the scene's screen size, and writes it.
int WriteScreenshot(const AppOptions& options, std::ostream& errors, Run& run) {
    try {
        if (!run.drawn || !options.drawEveryFrame) run.Draw();
        WritePng(options.screenshot, Picture{run.target->Size(), run.target->ReadPixels()});
    } catch (const std::exception& error) {
        return Fail(errors, error.what());
    }
    return ExitCodes::Done;
}

/// Plays an input script (`--script`, or a recording's body) frame by frame, drawn as it goes.
/// `translate`: the script's points are in the design layout (`GameScript`), not pixels.
int PlayScript(const AppOptions& options, std::ostream& errors, Run& run, Platform::InputScript& input,
               const std::string& file, const std::string& text, bool translate) {
    input.SetFrameCallback([&] {
        run.FrameDone(options.drawEveryFrame);
        if (run.window->ShouldClose()) throw WindowClosed{};
    });
    try {
        if (translate)
            GameScript::Run(input, text);
        else
            input.Run(text);
    } catch (const Platform::ArgumentException& error) {
        return Fail(errors, file + ": " + error.what(), ExitCodes::Script);
    } catch (const std::exception& error) {
        // A failure while the script played (not a bad line): still the script's run.
        return Fail(
            errors,
            file + ": " + GameScript::Excerpt(Platform::Log::Describe(error), 2 * GameScript::kExcerpt),
            ExitCodes::Script);
    }
    return ExitCodes::Done;
}

/// `--frames N` at the fixed frame time, then the screenshot when one is asked for.
int PlayFrames(const AppOptions& options, std::ostream& errors, Run& run) {
    for (int frame = 0; frame < options.frames && !run.window->ShouldClose(); ++frame) {
        run.GetScene().Frame(options.frameTime);
        run.FrameDone(options.drawEveryFrame);
    }
    return run.offscreen ? WriteScreenshot(options, errors, run) : ExitCodes::Done;
}

/// The game a player plays, until the window closes (recorded when asked).
int PlayInteractive(Run& run) {
    InteractiveLoop loop(run.GetScene(), *run.window, *run.renderer);
    while (!run.window->ShouldClose())
        loop.Step();
    return ExitCodes::Done;
}

/// A recording from its start to its end, then its final picture when one is asked for.
int PlayReplay(const AppOptions& options, std::ostream& errors, Run& run) {
    Platform::InputScript input(run.GetScene());
    run.replay->AfterLoad(input);
    int status = PlayScript(options, errors, run, input, options.replay, run.replayBody, false);
    if (status == ExitCodes::Done && run.offscreen) status = WriteScreenshot(options, errors, run);
    return status;
}

}  // namespace

int RunGame(const AppOptions& options, const std::string& programPath, std::ostream& errors) {
    Run run;
    if (int status = Check(options, programPath, errors, run); status != ExitCodes::Done) return status;
    if (int status = SetUp(options, errors, run); status != ExitCodes::Done) return status;
    int status = ExitCodes::Done;
    try {
        if (run.replay) {
            status = PlayReplay(options, errors, run);
        } else {
            if (run.script) {
                Platform::InputScript input(run.GetScene(), options.frameTime);
                status = PlayScript(options, errors, run, input, options.script, *run.script, true);
            }
            if (status == ExitCodes::Done)
                status = options.frames >= 0 ? PlayFrames(options, errors, run) : PlayInteractive(run);
        }
    } catch (const WindowClosed&) {
    }
    run.GetScene().ApplicationQuit();
    if (run.recording) {
        run.window->Input().RecordInto(nullptr);  // the lines after the last frame
        run.recording->flush();
        if (!*run.recording) status = Fail(errors, "cannot write the recording '" + options.record + "'");
    }
    return status;
}

}  // namespace Orchardly
