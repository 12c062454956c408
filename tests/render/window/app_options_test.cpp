/*
 * Checks how ParseOptions turns a list of command-line words into an AppOptions, and the full text
 * of the ArgumentException it throws for words it cannot use. The lists hold no program name: the
 * first word is already read as an option. The accepting tests compare fields of the returned
 * value, while the last test runs a table of refused lists. Some rules concern one value and
 * others a combination of options, so whether a word is accepted can depend on the rest of the
 * list.
 */
#include <gtest/gtest.h>

#include "app/window/app_options.hpp"
#include "platform/core/errors.hpp"

using Orchardly::AppOptions;
using Orchardly::ParseOptions;

// An empty list is valid. A frame count of -1 means none was given; 0 could not serve as that
// mark, because it is a count a caller may ask for.
TEST(AppOptions, DefaultsOpenTheFarmInAPortraitWindow) {
    AppOptions options = ParseOptions({});
    EXPECT_EQ(options.scene, "farm");
    EXPECT_EQ(options.size, glm::ivec2(720, 1280));
    EXPECT_EQ(options.frames, -1);
    EXPECT_FALSE(options.hidden);
}

// These options can all stand in one list. `--record` and `--replay` cannot join them, since both
// refuse `--frames` and `--script`, so they have a test of their own.
TEST(AppOptions, ReadsEveryOption) {
    AppOptions options =
        ParseOptions({"--scene", "farm", "--assets", "/data", "--size", "360x640", "--frames", "12",
                      "--frame-time", "0.02", "--screenshot", "out.png", "--script", "taps.txt", "--hidden",
                      "--data-dir", "/saves", "--draw-every-frame"});
    EXPECT_EQ(options.scene, "farm");
    EXPECT_EQ(options.assets, "/data");
    // Width comes first: "360x640" gives x = 360 and y = 640.
    EXPECT_EQ(options.size, glm::ivec2(360, 640));
    EXPECT_EQ(options.frames, 12);
    EXPECT_DOUBLE_EQ(options.frameTime, 0.02);
    EXPECT_EQ(options.screenshot, "out.png");
    EXPECT_EQ(options.script, "taps.txt");
    // Accepted because `--frames 12` gives the run an end; `--hidden` with nothing to end it is
    // refused.
    EXPECT_TRUE(options.hidden);
    EXPECT_EQ(options.dataDir, "/saves");
    EXPECT_TRUE(options.drawEveryFrame);
    EXPECT_TRUE(ParseOptions({"--help"}).help);
    // A screenshot run ends by itself, so it may be hidden without a frame count.
    EXPECT_TRUE(ParseOptions({"--hidden", "--screenshot", "a.png"}).hidden);
}

// A recording is of a live game (its scene and window size as asked); a replay ends where its
// recording does, so it may be hidden and its screenshot waits for the end.
TEST(AppOptions, ReadsARecordingAndAReplay) {
    AppOptions record = ParseOptions({"--record", "a.rec", "--scene", "showcase", "--size", "360x640"});
    EXPECT_EQ(record.record, "a.rec");
    EXPECT_EQ(record.scene, "showcase");
    EXPECT_EQ(record.frames, -1);
    AppOptions replay =
        ParseOptions({"--replay", "a.rec", "--hidden", "--screenshot", "a.png", "--data-dir", "d"});
    EXPECT_EQ(replay.replay, "a.rec");
    EXPECT_TRUE(replay.hidden);
    // The 60 frames that a screenshot otherwise brings are not filled in beside `--replay`, so the
    // count stays unset.
    EXPECT_EQ(replay.frames, -1);
    EXPECT_EQ(replay.screenshot, "a.png");
}

// The 60 is filled in only where no count was given. An explicit 0 must survive, so the test for a
// missing count cannot be "not positive", and a given count holds whether it stands before or
// after `--screenshot`.
TEST(AppOptions, AScreenshotWithoutAFrameCountTakesOneSecondOfFrames) {
    EXPECT_EQ(ParseOptions({"--screenshot", "a.png"}).frames, 60);
    EXPECT_EQ(ParseOptions({"--frames", "0", "--screenshot", "a.png"}).frames, 0);
    EXPECT_EQ(ParseOptions({"--screenshot", "a.png", "--frames", "5"}).frames, 5);
    // Any case of the suffix names a PNG.
    for (const char* name : {"shots/a.png", "A.PNG", "./b.Png"})
        EXPECT_EQ(ParseOptions({"--screenshot", name}).screenshot, name);
}

// Each row pairs a list with its whole message, so rewording an error means changing its row too.
// A missing value and an empty one are told apart: `--data-dir` as the last word "needs a value",
// while `--data-dir` followed by "" is a "Bad value". The size rows cover a missing half, a size
// too small (8x8) and one too large (9000x100). Options that exclude each other appear in either
// order, as in `--script` before `--record`, so the check cannot rely on which was read first.
TEST(AppOptions, RefusesWhatItCannotUseWithTheReason) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--fast"}, "Unknown option '--fast'"},
        {{"showcase"}, "Unknown option 'showcase'"},
        {{"--frames"}, "Option '--frames' needs a value"},
        {{"--frames", "-3"}, "Bad value '-3' for '--frames'"},
        {{"--frames", "12x"}, "Bad value '12x' for '--frames'"},
        {{"--frame-time", "0"}, "Bad value '0' for '--frame-time'"},
        {{"--frame-time", "2"}, "Bad value '2' for '--frame-time'"},
        {{"--size", "720"}, "Bad value '720' for '--size'"},
        {{"--size", "8x8"}, "Bad value '8x8' for '--size'"},
        {{"--size", "9000x100"}, "Bad value '9000x100' for '--size'"},
        {{"--scene", ""}, "Bad value '' for '--scene'"},
        {{"--screenshot", ""},
         "Bad value '' for '--screenshot': the picture is a PNG, its name must end in .png"},
        {{"--screenshot", "x.txt"},
         "Bad value 'x.txt' for '--screenshot': the picture is a PNG, its name must end in .png"},
        {{"--screenshot", "shots/.png"},
         "Bad value 'shots/.png' for '--screenshot': the picture is a PNG, its name must end in .png"},
        {{"--screenshot", "shot.png/"},
         "Bad value 'shot.png/' for '--screenshot': the picture is a PNG, its name must end in .png"},
        {{"--screenshot-every", "2", "pictures"}, "'--screenshot-every' needs '--autoplay'"},
        {{"--loops", "3"}, "'--loops' needs '--autoplay'"},
        {{"--frames", "9", "--report-counts"}, "'--report-counts' needs '--autoplay'"},
        {{"--data-dir", ""}, "Bad value '' for '--data-dir'"},
        {{"--data-dir"}, "Option '--data-dir' needs a value"},
        {{"--hidden"}, "'--hidden' needs '--frames N' (a hidden window would never end)"},
        {{"--hidden", "--script", "a.txt"},
         "'--hidden' needs '--frames N' (a hidden window would never end)"},
        {{"--record", ""}, "Bad value '' for '--record'"},
        {{"--replay"}, "Option '--replay' needs a value"},
        {{"--record", "a.rec", "--frames", "5"}, "'--record' records a live game: not with '--frames'"},
        {{"--record", "a.rec", "--screenshot", "a.png"},
         "'--record' records a live game: not with '--screenshot'"},
        {{"--script", "a.txt", "--record", "a.rec"}, "'--record' records a live game: not with '--script'"},
        {{"--record", "a.rec", "--replay", "b.rec"}, "'--record' records a live game: not with '--replay'"},
        {{"--record", "a.rec", "--autoplay"}, "'--record' records a live game: not with '--autoplay'"},
        {{"--replay", "a.rec", "--frames", "5"},
         "'--replay' plays the recording's own game: not with '--frames'"},
        {{"--replay", "a.rec", "--scene", "showcase"},
         "'--replay' plays the recording's own game: not with '--scene'"},
        {{"--size", "360x640", "--replay", "a.rec"},
         "'--replay' plays the recording's own game: not with '--size'"},
        {{"--replay", "a.rec", "--script", "a.txt"},
         "'--replay' plays the recording's own game: not with '--script'"},
    };
    for (const auto& c : cases) {
        try {
            ParseOptions(c.arguments);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // rows still run; `front()` needs each row to hold at least one word.
            ADD_FAILURE() << "no error for " << c.arguments.front();
        } catch (const Platform::ArgumentException& error) {
            // Compares the characters, as `what()` and the expected message are both C strings and
            // a plain equality would compare their addresses.
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}
