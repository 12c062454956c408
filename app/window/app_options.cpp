/*
 * Turns the command line into one AppOptions value, or throws Platform::ArgumentException with a
 * message naming the offending option. ParseOptions works in two stages: a single pass over the
 * arguments fills the fields and checks each value by itself, then checks after the loop refuse
 * combinations that cannot run together, so the order in which options are typed does not matter
 * to those rules. Whether the asset folder exists is a separate question, answered by
 * AssetsProblem from the finished options and the environment. Usage holds the text that describes
 * all this to the player.
 */
#include "app/window/app_options.hpp"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/core/errors.hpp"

namespace Orchardly {
namespace {

// Accepts a whole decimal number from least to 1000000. The number must use up the text: "12a"
// leaves end at 'a' and is refused, and "abc" leaves end at its first character. Empty text has to
// be tested by itself, because there end already points at the terminating zero. A number too big
// for long comes back from strtol as its largest or smallest value, which the range test refuses
// as well.
int ParseCount(const std::string& option, const std::string& text, int least) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < least || value > 1000000)
        throw Platform::ArgumentException("Bad value '" + text + "' for '" + option + "'");
    // The upper limit of 1000000 is what keeps this narrowing from losing digits.
    return static_cast<int>(value);
}

/// A name a PNG picture is written under: something, then ".png" in any case.
bool IsPngName(const std::string& path) {
    // Only the last path component counts, so "shots.png/" has an empty name and is refused.
    std::string name = std::filesystem::path(path).filename().string();
    // Requires at least one character before the suffix: "a.png" has five and goes on, a bare
    // ".png" has four and does not. It also keeps the subtraction in the next line from wrapping
    // below zero.
    if (name.size() <= 4) return false;
    std::string suffix = name.substr(name.size() - 4);
    for (char& c : suffix)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The cast to unsigned char above matters because tolower is undefined for negative values,
    // which bytes outside ASCII can be where char is signed.
    return suffix == ".png";
}

}  // namespace

// An empty result means there is nothing to report, which covers both a usable folder and no
// folder being named. The option wins over the environment variable, and the variable is read only
// when the option is empty.
std::string AssetsProblem(const AppOptions& options) {
    std::string folder = options.assets;
    if (folder.empty()) {
        const char* fromEnvironment = std::getenv("ORCHARDLY_ASSETS");
        // A variable that is set but empty counts the same as one that is not set.
        if (!fromEnvironment || !*fromEnvironment) return {};
        folder = fromEnvironment;
    }
    // Passing an error code picks the overloads that do not throw. A lookup that fails, for
    // instance for lack of permission on a parent folder, makes exists return false and so ends in
    // the "does not exist" message.
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) return "Asset folder '" + folder + "' does not exist";
    if (!std::filesystem::is_directory(folder, error)) return "Asset folder '" + folder + "' is not a folder";
    return {};
}

// Options may be repeated, and the later value replaces the earlier one. On any error the
// half-filled options are lost with the exception, so a caller never sees a partial result.
AppOptions ParseOptions(const std::vector<std::string>& arguments) {
    AppOptions options;
    // These flags record that an option was typed where the value alone can't tell: "--loops 1" or
    // "--scene farm" leaves the field equal to its default. Text fields whose parser refuses an
    // empty value need no flag, since being non-empty already means given.
    bool framesGiven = false;
    bool loopsGiven = false;
    bool sceneGiven = false, sizeGiven = false, frameTimeGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A reference to the element, not to the index, so it still names the option after value()
        // has moved i on.
        const std::string& option = arguments[i];
        // Takes the next argument as the value of the current option and steps i past it, so the
        // loop does not read it as an option. Each call consumes one argument, so call it once per
        // expected value and keep the result. The argument is taken whatever it looks like: in
        // "--frames -3" the "-3" reaches ParseCount and is reported as a bad value.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw Platform::ArgumentException("Option '" + option + "' needs a value");
            return arguments[++i];
        };
        if (option == "--help" || option == "-h") {
            // Does not end the parsing: a later bad option, or a refused combination, still throws
            // even when help was asked for.
            options.help = true;
        } else if (option == "--hidden") {
            options.hidden = true;
        } else if (option == "--scene") {
            options.scene = value();
            sceneGiven = true;
            if (options.scene.empty()) throw Platform::ArgumentException("Bad value '' for '--scene'");
        } else if (option == "--assets") {
            // An empty value is let through and then means the same as no option at all, so
            // AssetsProblem goes on to the environment variable.
            options.assets = value();
        } else if (option == "--frames") {
            // Zero is the least allowed, so a negative count can only be the default of -1,
            // meaning no limit. The check on hidden windows below relies on that.
            options.frames = ParseCount(option, value(), 0);
            framesGiven = true;
        } else if (option == "--frame-time") {
            const std::string& text = value();
            char* end = nullptr;
            double seconds = std::strtod(text.c_str(), &end);
            // Written as !(seconds > 0.0) rather than seconds <= 0.0 so that "nan", which strtod
            // accepts, is refused too: every ordered comparison with it is false. "inf" falls to
            // the upper limit.
            if (text.empty() || *end != '\0' || !(seconds > 0.0) || seconds > 1.0)
                throw Platform::ArgumentException("Bad value '" + text + "' for '--frame-time'");
            options.frameTime = seconds;
            frameTimeGiven = true;
        } else if (option == "--size") {
            const std::string& text = value();
            // Splits at the first 'x': "720x1280" gives "720" and "1280". In "720x1280x2" the
            // second half is "1280x2", which ParseCount refuses. With nothing after the 'x',
            // substr yields an empty string, refused likewise.
            auto x = text.find('x');
            if (x == std::string::npos)
                throw Platform::ArgumentException("Bad value '" + text + "' for '--size'");
            // ParseCount's message would quote just one half, so it is caught and replaced by one
            // that shows the whole size as typed.
            try {
                options.size = {ParseCount(option, text.substr(0, x), 16),
                                ParseCount(option, text.substr(x + 1), 16)};
            } catch (const Platform::ArgumentException&) {
                throw Platform::ArgumentException("Bad value '" + text + "' for '--size'");
            }
            // ParseCount has already ensured at least 16 for each side but allows up to 1000000,
            // so the tighter upper limit is applied here.
            if (options.size.x > 8192 || options.size.y > 8192)
                throw Platform::ArgumentException("Bad value '" + text + "' for '--size'");
            sizeGiven = true;
        } else if (option == "--screenshot") {
            options.screenshot = value();
            if (!IsPngName(options.screenshot))
                throw Platform::ArgumentException(
                    "Bad value '" + options.screenshot +
                    "' for '--screenshot': the picture is a PNG, its name must end in .png");
        } else if (option == "--autoplay") {
            options.autoplay = true;
        } else if (option == "--loops") {
            options.loops = ParseCount(option, value(), 1);
            loopsGiven = true;
        } else if (option == "--report-counts") {
            options.reportCounts = true;
        } else if (option == "--goal") {
            // Only emptiness is checked at this point; the KIND:N form is not parsed in this
            // function.
            options.goal = value();
            if (options.goal.empty()) throw Platform::ArgumentException("Bad value '' for '--goal'");
        } else if (option == "--screenshot-every") {
            const std::string& text = value();
            char* end = nullptr;
            // Follows the same pattern as the frame time, with an upper limit of 3600 seconds.
            // Since zero is refused, a value above 0.0 later serves as the sign that the option
            // was given.
            double seconds = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0' || !(seconds > 0.0) || seconds > 3600.0)
                throw Platform::ArgumentException("Bad value '" + text + "' for '--screenshot-every'");
            options.screenshotEvery = seconds;
            // A second call to value(), because this option takes two arguments, the seconds first
            // and then the folder.
            options.screenshotDir = value();
            if (options.screenshotDir.empty())
                throw Platform::ArgumentException("Bad value '' for '--screenshot-every'");
        } else if (option == "--script") {
            options.script = value();
            if (options.script.empty()) throw Platform::ArgumentException("Bad value '' for '--script'");
        } else if (option == "--record" || option == "--replay") {
            // Both options store a file name under the same rule, so a reference picks the field.
            // Refusing the empty name lets the checks below use a non-empty field to mean that the
            // mode is on.
            std::string& file = option == "--record" ? options.record : options.replay;
            file = value();
            if (file.empty()) throw Platform::ArgumentException("Bad value '' for '" + option + "'");
        } else if (option == "--data-dir") {
            options.dataDir = value();
            if (options.dataDir.empty()) throw Platform::ArgumentException("Bad value '' for '--data-dir'");
        } else if (option == "--draw-every-frame") {
            options.drawEveryFrame = true;
        } else {
            throw Platform::ArgumentException("Unknown option '" + option + "'");
        }
    }
    // A recording is of the game a player plays; a replay is the recorded game, which names its
    // scene, screen and frames and ends where the recording does.
    auto refuse = [](const char* mode, const char* why, const char* other) {
        // Always throws, so the first conflict in list order is the one reported, not the first
        // one typed.
        throw Platform::ArgumentException("'" + std::string(mode) + "' " + why + ": not with '" + other +
                                          "'");
    };
    // The scene, the size and the two folders stay allowed with a recording. Options that belong
    // to the scripted player need no entry of their own: autoplay is refused here, and without it
    // they are refused further down.
    if (!options.record.empty()) {
        for (const auto& [given, name] :
             {std::pair{!options.replay.empty(), "--replay"}, std::pair{framesGiven, "--frames"},
              std::pair{!options.screenshot.empty(), "--screenshot"},
              std::pair{!options.script.empty(), "--script"}, std::pair{options.hidden, "--hidden"},
              std::pair{options.autoplay, "--autoplay"}, std::pair{frameTimeGiven, "--frame-time"},
              std::pair{options.drawEveryFrame, "--draw-every-frame"}})
            if (given) refuse("--record", "records a live game", name);
    }
    // Recording and replaying together has already been refused above, so that pair is not listed
    // again. A screenshot and a hidden window remain allowed here.
    if (!options.replay.empty()) {
        for (const auto& [given, name] :
             {std::pair{framesGiven, "--frames"}, std::pair{!options.script.empty(), "--script"},
              std::pair{options.autoplay, "--autoplay"}, std::pair{sceneGiven, "--scene"},
              std::pair{sizeGiven, "--size"}, std::pair{frameTimeGiven, "--frame-time"}})
            if (given) refuse("--replay", "plays the recording's own game", name);
    }
    // A screenshot needs the frames to end somewhere: one second of them by default (the
    // scripted player ends by itself).
    if (!options.screenshot.empty() && !framesGiven && !options.autoplay && options.replay.empty())
        options.frames = 60;
    // These options have a meaning only for the scripted player, so giving one without it is an
    // error rather than being silently ignored.
    if (!options.autoplay) {
        for (const auto& [given, name] :
             {std::pair{loopsGiven, "--loops"},
              std::pair{options.screenshotEvery > 0.0, "--screenshot-every"},
              std::pair{options.reportCounts, "--report-counts"}, std::pair{!options.goal.empty(), "--goal"}})
            if (given) throw Platform::ArgumentException("'" + std::string(name) + "' needs '--autoplay'");
    }
    // Has to come after the screenshot default: "--hidden --screenshot a.png" has 60 frames by now
    // and passes, while "--hidden" alone still has -1 and is refused. A replay is exempt because
    // it ends with its recording.
    if (options.hidden && options.frames < 0 && options.replay.empty())
        throw Platform::ArgumentException("'--hidden' needs '--frames N' (a hidden window would never end)");
    return options;
}

// A raw string, so line breaks, quotes and indentation print exactly as they stand. The defaults
// it quotes, such as 720x1280, 1/60 and 60 frames, are typed in by hand; a change to AppOptions or
// ParseOptions has to be repeated here.
std::string Usage() {
    return R"(orchardly: the farming game (the farm; the showcase with --scene showcase)

  orchardly [--scene NAME] [--assets DIR] [--data-dir DIR] [--size WxH]
            [--frames N] [--frame-time SECONDS] [--screenshot FILE.png] [--draw-every-frame]
            [--script FILE] [--hidden]
  orchardly --record FILE [--scene NAME] [--assets DIR] [--data-dir DIR] [--size WxH]
  orchardly --replay FILE [--screenshot FILE.png] [--hidden] [--assets DIR] [--data-dir DIR]
  orchardly --autoplay [--goal KIND:N] [--loops N] [--frames N] [--screenshot-every SECONDS DIR] [--report-counts]

  --scene NAME         the scene assets/scenes/NAME.scene.json, or a path to a scene file
                       (default: farm)
  --assets DIR         the authored data (default: $ORCHARDLY_ASSETS, else the assets folder
                       next to the program, else the source tree's)
  --data-dir DIR       the persistent data folder holding the profile "main.save" (default:
                       $ORCHARDLY_DATA_DIR, else $XDG_DATA_HOME/orchardly, else
                       ~/.local/share/orchardly)
  --size WxH           window (and screenshot) size in pixels (default: 720x1280)
  --frames N           run N frames at the fixed frame time, then quit (after the script)
  --frame-time S       seconds per frame when frames are fixed (default: 1/60)
  --screenshot F.png   draw off screen and write the last frame to F.png (60 frames by
                       default); the name ends in .png, the folder must exist and be writable
  --draw-every-frame   in a screenshot run, draw every frame, not only the last
  --script FILE        play recorded input first, frame by frame, one command a line ('#'
                       starts a comment): frames N, tap NAME, joystick NAME H V FRAMES (held
                       for FRAMES frames), grab NAME H V (held until let-go), let-go,
                       press/move/release FINGER X Y, keys H V, screen W H; X Y are in the
                       1080x1920 design layout, y from the top, so a script does the same at
                       any window size; axes are -1..1; at most 1000000 frames in all; also
                       frame SECONDS (one frame of that time, 0..1), cancel [FINGER] (fingers
                       lifted without a click), pause, resume (the application pauses, goes
                       on), key backspace/enter, type TEXT (typed; %XX for '%', '#', spaces
                       and non-ASCII bytes), seed N (the random generator restarts), clock MS
                       (the wall clock reads MS since 1970, then moves with the frames)
  --record FILE        play the game and write what it does to FILE as an input script: its
                       start (scene, the profile it starts from, seed, wall clock), then each
                       frame's time and every pointer, key and text event, in window pixels;
                       written as the game goes
  --replay FILE        play a recording back to the same state: the same frames, the same
                       final picture (--screenshot) and the same saved profile; it plays on
                       the recorded profile in a scratch folder, or in --data-dir DIR, which
                       must hold no profile yet; then the game quits
  --hidden             don't show the window (needs --frames or --replay)
  --autoplay           a scripted player plays the farm's loop headless (joystick and taps
                       only) in the tutorial's order, buying the walking speed's next level
                       when the coins cover it, one line per step; exit 0 once the golden pear
                       tree and the strawberry bush are harvested, 1 with the step it got
                       stuck on; it plays on a fresh profile in a scratch folder unless
                       --data-dir is given
  --loops N            with --autoplay: play the loop N times, each on a freshly loaded farm
  --goal KIND:N        with --autoplay: after the tutorial play on until the goal is met
                       (orders:N: N orders filled at the order board; level:N: the
                       farm's level N, buying a bed, a new plant and an upgrade on the way)
  --report-counts      with --autoplay: after each loop a line of what is alive in the scene
                       (objects, components, tweens, waits, colliders, bodies), the log lines
                       of the loop, and one of the resident memory
  --screenshot-every S DIR
                       with --autoplay: a picture every S game seconds into DIR (needs a
                       display or xvfb-run); --frames N stops the run after N frames
  --help               print this text

In a window: the mouse is a finger, arrow keys or WASD push the joystick, Escape pauses.
Without a display (no DISPLAY or WAYLAND_DISPLAY) run headless under a virtual one:
  xvfb-run -a orchardly --frames N --screenshot FILE.png [--script FILE]

Exit codes: 0 done, 1 failed (data that can't be loaded, no window or GL, a screenshot that
can't be written), 2 usage error, 4 a refused input script or recording (unreadable, or a
line that can't run).
)";
}

}  // namespace Orchardly
