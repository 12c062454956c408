#pragma once

#include <iosfwd>
#include <string>

namespace Orchardly {

struct AppOptions;

/// Exit codes of `orchardly`.
enum ExitCode : int {
    kExitDone = 0,
    kExitUsage = 1,
    kExitData = 2,
    kExitWindow = 3,
    kExitScript = 4,
    kExitScreenshot = 5,
};

/// Runs the game as the options say: loads the assets and the scene, opens the window and
/// drives the frames. Interactive runs measure each frame on the wall clock (cut to 0.1 s,
/// so a stall doesn't fling the game forward); scripted, counted and screenshot runs use the
/// fixed frame time. A script plays first, drawn frame by frame; then the counted frames (or,
/// without a count, the interactive game). A screenshot is drawn off screen at `size`.
/// Problems go to `errors` as one line each; the result is an `ExitCode`.
int RunGame(const AppOptions& options, const std::string& programPath, std::ostream& errors);

}  // namespace Orchardly
