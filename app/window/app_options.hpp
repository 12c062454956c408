#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Orchardly {

/// How `orchardly` was asked to run (see `Usage()`).
struct AppOptions {
    std::string scene = "farm";
    std::string assets;  // empty: found next to the program
    glm::ivec2 size{720, 1280};
    int frames = -1;  // -1: until the window closes
    double frameTime = 1.0 / 60.0;
    std::string screenshot;
    std::string script;
    std::string record;   // the live game written as an input script
    std::string replay;   // a recording played back
    std::string dataDir;  // empty: the persistent data folder's own default
    bool hidden = false;
    bool drawEveryFrame = false;  // a screenshot run draws only its last frame unless asked
    bool help = false;
    // The scripted player (app/autoplay).
    bool autoplay = false;
    int loops = 1;
    bool reportCounts = false;     // a line of live counts (and the resident memory) after each loop
    double screenshotEvery = 0.0;  // game seconds between pictures; 0: none
    std::string screenshotDir;
    std::string goal;  // "orders:3": what the scripted player plays for after the tutorial
};

/// Reads the command line (without the program name). An argument error names what is wrong:
/// "Unknown option '--x'", "Option '--frames' needs a value", "Bad value '-3' for '--frames'",
/// "'--hidden' needs '--frames N'" (a hidden window would never end), "'--loops' needs
/// '--autoplay'", a screenshot name that doesn't end in ".png", "'--record' records a live game:
/// not with '--frames'", "'--replay' plays the recording's own game: not with '--scene'".
AppOptions ParseOptions(const std::vector<std::string>& arguments);
/// What is wrong with the asset folder the options name (`--assets`, else `$ORCHARDLY_ASSETS`),
/// as "Asset folder 'X' does not exist"; empty when nothing is, or none is named.
std::string AssetsProblem(const AppOptions& options);
/// The help text.
std::string Usage();

}  // namespace Orchardly
