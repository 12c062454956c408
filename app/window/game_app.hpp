#pragma once

#include <iosfwd>
#include <string>

namespace Platform {
class GlRenderer;
class Scene;
}  // namespace Platform

namespace Orchardly {

struct AppOptions;
class GameWindow;

/// Runs the game as the options say: loads the assets, the player's profile and the scene,
/// opens the window and drives the frames. Interactive runs measure each frame on the wall
/// clock (cut to 0.1 s, so a stall doesn't fling the game forward); scripted, counted and
/// screenshot runs use the fixed frame time. A script plays first, drawn frame by frame; then
/// the counted frames (or, without a count, the interactive game, written to a recording when
/// asked). A replay plays a recording from its start to its end. A screenshot is drawn off
/// screen at `size` (a replay's at the recorded screen's), only its last frame unless every
/// frame is asked for.
/// Problems go to `errors` as one line each; the result is one of `ExitCodes`.
int RunGame(const AppOptions& options, const std::string& programPath, std::ostream& errors);

/// Why a file (a screenshot, a recording) can't be written (its folder missing, not a folder or
/// not writable; the path a folder), or empty when it can.
std::string WriteProblem(const std::string& path);

/// Why no window can open here (no display to show one on), or empty when one may.
std::string DisplayProblem();

/// The interactive game, one frame at a time: the frame loop of the desktop window and of the
/// browser's animation frames.
class InteractiveLoop {
public:
    static constexpr double kLongestFrame = 0.1;

    InteractiveLoop(Platform::Scene& scene, GameWindow& window, Platform::GlRenderer& renderer);
    /// One frame: the time since the last one (cut to `kLongestFrame`), keys, the scene's
    /// frame, drawing, events.
    void Step();
    /// The application is paused (hidden) or goes on again: the scene is told (a pause saves
    /// the profile), fingers are let go, and after a resume the next frame's time is counted
    /// from then, so the hidden time is not one long frame.
    void Pause(bool paused);
    bool Paused() const { return _paused; }

private:
    Platform::Scene& _scene;
    GameWindow& _window;
    Platform::GlRenderer& _renderer;
    double _last;
    bool _paused = false;
};

}  // namespace Orchardly
