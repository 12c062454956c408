#include "app/window/game_app.hpp"

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/showcase/showcase_looks.hpp"
#include "app/window/app_options.hpp"
#include "app/window/game_session.hpp"
#include "app/window/game_window.hpp"
#include "app/window/png_file.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input_script.hpp"
#include "platform/input/key_axes.hpp"
#include "platform/render_gl/font_atlas.hpp"
#include "platform/render_gl/gl_renderer.hpp"
#include "platform/render_gl/offscreen_target.hpp"
#include "platform/ui/screen.hpp"

namespace Orchardly {
namespace {

constexpr double kLongestFrame = 0.1;

/// Thrown out of a script's frame when the window is closed, to end the run.
struct WindowClosed {};

std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int RunGame(const AppOptions& options, const std::string& programPath, std::ostream& errors) {
    std::string assets = GameSession::FindAssetsFolder(options.assets, programPath);
    if (assets.empty()) {
        errors << "orchardly: no assets folder found; give one with --assets DIR\n";
        return kExitData;
    }
    std::optional<std::string> script;
    if (!options.script.empty()) {
        script = ReadText(options.script);
        if (!script) {
            errors << "orchardly: cannot read script '" << options.script << "'\n";
            return kExitScript;
        }
    }

    std::unique_ptr<GameSession> session;
    try {
        session = std::make_unique<GameSession>(assets, options.scene);
    } catch (const std::exception& error) {
        errors << "orchardly: " << error.what() << "\n";
        return kExitData;
    }
    Platform::Scene& scene = session->GetScene();

    bool offscreen = !options.screenshot.empty();
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<Platform::GlRenderer> renderer;
    std::unique_ptr<Platform::OffscreenTarget> target;
    try {
        window = std::make_unique<GameWindow>(options.size, !offscreen && !options.hidden);
        renderer = std::make_unique<Platform::GlRenderer>(
            Platform::FontAtlas::FromFile(assets + "/fonts/DejaVuSans.ttf"));
        Showcase::RegisterShowcaseLooks(renderer->Looks());
        if (offscreen) target = std::make_unique<Platform::OffscreenTarget>(options.size, 4);
    } catch (const std::exception& error) {
        renderer.reset();
        errors << "orchardly: " << error.what() << "\n";
        return kExitWindow;
    }
    window->Attach(scene, !offscreen);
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
        window->PollEvents();
    };

    int status = kExitDone;
    try {
        if (script) {
            Platform::InputScript input(scene, options.frameTime);
            input.SetFrameCallback([&] {
                draw();
                if (window->ShouldClose()) throw WindowClosed{};
            });
            try {
                input.Run(*script);
            } catch (const Platform::ArgumentException& error) {
                errors << "orchardly: " << options.script << ": " << error.what() << "\n";
                status = kExitScript;
            } catch (const std::exception& error) {
                // A failure while the script played (not a bad line): still the script's run.
                errors << "orchardly: " << options.script << ": " << Platform::Log::Describe(error) << "\n";
                status = kExitScript;
            }
        }
        if (status == kExitDone && options.frames >= 0) {
            for (int frame = 0; frame < options.frames && !window->ShouldClose(); ++frame) {
                scene.Frame(options.frameTime);
                draw();
            }
            if (target) {
                if (!drawn) draw();  // --frames 0: the scene as loaded
                Picture picture{target->Size(), target->ReadPixels()};
                try {
                    WritePng(options.screenshot, picture);
                } catch (const std::exception& error) {
                    errors << "orchardly: " << error.what() << "\n";
                    status = kExitScreenshot;
                }
            }
        } else if (status == kExitDone) {
            double last = window->Now();
            while (!window->ShouldClose()) {
                double now = window->Now();
                double dt = std::clamp(now - last, 0.0, kLongestFrame);
                last = now;
                Platform::KeyAxes::Of(scene).Set(window->KeyAxes());
                scene.Frame(dt);
                draw();
            }
        }
    } catch (const WindowClosed&) {
    }
    scene.ApplicationQuit();
    // GL objects go while their context still exists.
    target.reset();
    renderer.reset();
    session.reset();
    window.reset();
    return status;
}

}  // namespace Orchardly
