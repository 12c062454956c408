/*
 * Takes the game from parsed options to an exit code. Files, display and folders are checked
 * first; then the session is loaded, the window opens with its GL context, and the renderer and
 * any off-screen target are made in that context. They all work on the session's one scene. A
 * script plays first if there is one, then either the counted frames or `InteractiveLoop`. The
 * scene hears of the quit before teardown, which goes from the GL objects to the session and then
 * the window.
 */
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
#include "app/window/game_script.hpp"
#include "app/window/game_session.hpp"
#include "app/window/game_window.hpp"
#include "app/window/png_file.hpp"
#include "game/looks/game_looks.hpp"
#include "platform/audio_al/openal_audio_backend.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input_script.hpp"
#include "platform/input/key_axes.hpp"
#include "platform/input/pointer_input.hpp"
#include "platform/render_gl/font_atlas.hpp"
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

std::string ScreenshotProblem(const std::string& path) {
    std::error_code error;
    if (fs::is_directory(path, error)) return "'" + path + "' is a folder";
    // A bare file name has no parent: "shot.png" gives an empty path, which stands for the working
    // folder.
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) folder = ".";
    if (!fs::exists(folder, error)) return "its folder '" + folder.string() + "' does not exist";
    if (!fs::is_directory(folder, error)) return "'" + folder.string() + "' is not a folder";
    // Making a new file in a folder needs both write and search permission on it.
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return "its folder '" + folder.string() + "' is not writable";
    // An existing picture is overwritten in place, so the file's own permission counts as well as
    // the folder's.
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
    // A stall of 2.5 s becomes a frame of 0.1 s, and the rest of that time is dropped rather than
    // caught up. The lower bound keeps time from running backwards.
    double dt = std::clamp(now - _last, 0.0, kLongestFrame);
    _last = now;
    // The keys are set before the scene's frame so that this frame already moves by them; the
    // events behind them were polled at the end of the previous step.
    Platform::KeyAxes::Of(_scene).Set(_window.KeyAxes());
    _scene.Frame(dt);
    glm::ivec2 size = _window.FramebufferSize();
    // A minimised window can have a framebuffer of 0x0. The scene still advances then, only the
    // drawing is left out.
    if (size.x > 0 && size.y > 0) _renderer.Render(_scene, size);
    _window.SwapBuffers();
    _window.PollEvents();
}

void InteractiveLoop::Pause(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    // Touches are cancelled only on the way into a pause, and before the scene hears of it.
    if (paused) Platform::PointerInput::Of(_scene).CancelAll();
    _scene.ApplicationPause(paused);
    _last = _window.Now();
}

int RunGame(const AppOptions& options, const std::string& programPath, std::ostream& errors) {
    // Everything that can be checked before a frame runs is checked first.
    if (!options.screenshot.empty()) {
        if (std::string problem = ScreenshotProblem(options.screenshot); !problem.empty()) {
            errors << "orchardly: cannot write the screenshot: " << problem << "\n";
            return ExitCodes::Failed;
        }
    }
    std::optional<std::string> script;
    if (!options.script.empty()) {
        // Read whole before anything opens, so a wrong path fails at once. With no script option
        // `script` stays nullopt, which is what later decides whether one is played.
        script = ReadText(options.script);
        if (!script) {
            errors << "orchardly: cannot read script '" << options.script << "'\n";
            return ExitCodes::Script;
        }
    }
    if (std::string problem = DisplayProblem(); !problem.empty()) {
        errors << "orchardly: " << problem << "\n";
        return ExitCodes::Failed;
    }
    std::string assets = GameSession::FindAssetsFolder(options.assets, programPath);
    if (assets.empty()) {
        errors << "orchardly: no assets folder found; give one with --assets DIR\n";
        return ExitCodes::Failed;
    }
    // Has to come before `Path()` below and before the session, whose profile is restored from
    // this folder.
    if (!options.dataDir.empty()) Platform::PersistentData::SetOverride(options.dataDir);
    // Without a home for the profile the game would play on and lose it: say so and stop.
    try {
        (void)Platform::PersistentData::Path();
    } catch (const std::exception& error) {
        errors << "orchardly: " << error.what() << "\n";
        return ExitCodes::Failed;
    }

    std::unique_ptr<GameSession> session;
    try {
        session = std::make_unique<GameSession>(assets, options.scene, true);
    } catch (const std::exception& error) {
        errors << "orchardly: " << error.what() << "\n";
        return ExitCodes::Failed;
    }
    Platform::Scene& scene = session->GetScene();

    bool offscreen = !options.screenshot.empty();
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<Platform::GlRenderer> renderer;
    std::unique_ptr<Platform::OffscreenTarget> target;
    try {
        // A screenshot run gets a hidden window too: the renderer and the off-screen target need
        // its GL context, so the window is made first.
        window = std::make_unique<GameWindow>(options.size, !offscreen && !options.hidden);
        renderer = std::make_unique<Platform::GlRenderer>(
            Platform::FontAtlas::FromFile(assets + "/fonts/DejaVuSans.ttf"));
        Orchardly::Game::RegisterGameLooks(renderer->Looks());
        if (offscreen) target = std::make_unique<Platform::OffscreenTarget>(options.size, 4);
    } catch (const std::exception& error) {
        // The renderer's GL objects are released while the window, and with it the context, is
        // still there.
        renderer.reset();
        errors << "orchardly: " << error.what() << "\n";
        return ExitCodes::Failed;
    }
    window->Attach(scene, !offscreen);
    // Sound only where a player listens; with no device the game runs silent.
    if (!offscreen && !options.hidden) Platform::OpenAudioOutput(scene);
    // Off screen the layout follows the requested size, because `Attach` was told not to follow
    // the window's.
    if (offscreen) Platform::Screen::Of(scene).SetSize(options.size.x, options.size.y);

    bool drawn = false;
    auto draw = [&] {
        drawn = true;
        if (target) {
            target->Bind();
            renderer->Render(scene, target->Size());
        } else {
            glm::ivec2 size = window->FramebufferSize();
            if (size.x > 0 && size.y > 0) renderer->Render(scene, size);
            window->SwapBuffers();
        }
    };
    // A screenshot shows only the last frame: the frames before it need no drawing.
    auto frameDrawn = [&] {
        if (!target || options.drawEveryFrame) draw();
        // Polled even when nothing is drawn, so a request to close still arrives.
        window->PollEvents();
    };

    int status = ExitCodes::Done;
    try {
        if (script) {
            Platform::InputScript input(scene, options.frameTime);
            input.SetFrameCallback([&] {
                frameDrawn();
                // `WindowClosed` is no `std::exception`, so the handlers around the script let it
                // through to the outer catch. That skips the counted frames, the screenshot and
                // the interactive loop, and leaves the status at `Done`.
                if (window->ShouldClose()) throw WindowClosed{};
            });
            try {
                GameScript::Run(input, *script);
            } catch (const Platform::ArgumentException& error) {
                errors << "orchardly: " << options.script << ": " << error.what() << "\n";
                status = ExitCodes::Script;
            } catch (const std::exception& error) {
                // A failure while the script played (not a bad line): still the script's run.
                errors << "orchardly: " << options.script << ": "
                       << GameScript::Excerpt(Platform::Log::Describe(error), 2 * GameScript::kExcerpt)
                       << "\n";
                status = ExitCodes::Script;
            }
        }
        // A failed script ends the run here, without frames or picture. A count of 0 is still a
        // counted run: no frame is advanced, but a screenshot is drawn.
        if (status == ExitCodes::Done && options.frames >= 0) {
            for (int frame = 0; frame < options.frames && !window->ShouldClose(); ++frame) {
                scene.Frame(options.frameTime);
                frameDrawn();
            }
            if (target) {
                // With `drawEveryFrame` the target already holds the last frame, so it is drawn
                // again only if no frame ran at all. For 3 frames that makes 3 draws with the
                // option and 1 without it.
                if (!drawn || !options.drawEveryFrame) draw();
                Picture picture{target->Size(), target->ReadPixels()};
                try {
                    WritePng(options.screenshot, picture);
                } catch (const std::exception& error) {
                    errors << "orchardly: " << error.what() << "\n";
                    status = ExitCodes::Failed;
                }
            }
        } else if (status == ExitCodes::Done) {
            // Made only after the script has played, so the script's time isn't counted into the
            // first frame.
            InteractiveLoop loop(scene, *window, *renderer);
            while (!window->ShouldClose())
                loop.Step();
        }
    } catch (const WindowClosed&) {
    }
    // Reached after a failed script or a closed window as well, so the profile is saved in those
    // runs too.
    scene.ApplicationQuit();
    // GL objects go while their context still exists.
    target.reset();
    renderer.reset();
    session.reset();
    window.reset();
    return status;
}

}  // namespace Orchardly
