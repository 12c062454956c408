// The game's executable as a user meets it: its command line, its exit codes and its messages.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/input/input_script.hpp"
#include "tests/render/window/program_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using OrchardlyTest::GameCommand;
using OrchardlyTest::Outcome;
using OrchardlyTest::Shell;

// Counts newline characters, so text after the last newline adds nothing: "a\nb" gives 1 and "a"
// gives 0. Where a test expects 1, the message must also end its line.
int Lines(const std::string& text) {
    int count = 0;
    for (char c : text)
        count += c == '\n';
    return count;
}

// Guards the tests that run the game under a virtual display. The others expect the game to stop
// earlier, or unset the display variables on purpose.
bool HasXvfb() {
    return OrchardlyTest::Installed("xvfb-run");
}

}  // namespace

TEST(Program, AUsageErrorIsOneLineWithAHintAndExitsTwo) {
    // The command goes through a shell, so the quotes in `--data-dir ''` hand the game an empty
    // argument. Without them the option would have no value at all, which `--frames` alone already
    // covers.
    for (const char* arguments : {"--fast", "--frames", "--frames 1x", "--hidden", "--data-dir ''"}) {
        Outcome outcome = Shell(GameCommand(arguments));
        EXPECT_EQ(outcome.status, 2) << arguments;
        EXPECT_EQ(Lines(outcome.output), 1) << outcome.output;
        EXPECT_NE(outcome.output.find("(see orchardly --help)"), std::string::npos) << outcome.output;
    }
    Outcome help = Shell(GameCommand("--help"));
    EXPECT_EQ(help.status, 0);
    for (const char* mentioned :
         {"--data-dir DIR", "0 done, 1 failed", "2 usage error", "4 a refused input script",
          "xvfb-run -a orchardly --frames N --screenshot FILE.png"})
        EXPECT_NE(help.output.find(mentioned), std::string::npos) << mentioned;
}

// Options that can't mean what they say are refused before anything loads, with one line that
// says what is wrong (no display needed to be told).
TEST(Program, RefusesOptionsThatCantMeanWhatTheySay) {
    KestrelTest::TempFolder temp;
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    } cases[] = {
        {"--screenshot '" + temp.File("x.txt") + "'", 2,
         "orchardly: Bad value '" + temp.File("x.txt") +
             "' for '--screenshot': the picture is a PNG, its name must end in .png (see orchardly "
             "--help)\n"},
        {"--screenshot-every 2 '" + temp.Path() + "'", 2,
         "orchardly: '--screenshot-every' needs '--autoplay' (see orchardly --help)\n"},
        {"--assets '" + temp.File("missing") + "' --frames 1", 1,
         "orchardly: Asset folder '" + temp.File("missing") + "' does not exist\n"},
        {"--autoplay --assets '" + temp.File("missing") + "'", 1,
         "orchardly: Asset folder '" + temp.File("missing") + "' does not exist\n"},
    };
    for (const auto& c : cases) {
        // With both display variables unset, a game that tried to open its window first would end
        // with the "no display" message instead, and the exact comparison below would fail.
        Outcome outcome = Shell(GameCommand(c.arguments, "env -u DISPLAY -u WAYLAND_DISPLAY "));
        EXPECT_EQ(outcome.status, c.status) << c.arguments;
        // The whole output is compared, so even one extra log line before or after the message
        // fails the case.
        EXPECT_EQ(outcome.output, c.message) << c.arguments;
    }
    EXPECT_FALSE(std::filesystem::exists(temp.File("x.txt")));
}

// The help's description of --script names every command a script may use.
TEST(Program, HelpListsEveryScriptCommand) {
    Outcome help = Shell(GameCommand("--help"));
    ASSERT_EQ(help.status, 0);
    // The two spaces after each option are part of the search: they pick the option's own entry,
    // not a mention with other text behind it. `--script` has to be listed before `--hidden`,
    // since the slice between them is measured as `to - from`.
    auto from = help.output.find("--script FILE  "), to = help.output.find("--hidden  ");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    std::string script = help.output.substr(from, to - from);
    for (std::string_view command : Platform::InputScript::kCommands) {
        bool named = false;
        // A hit inside a longer word doesn't count, so the search goes on one character further
        // until a hit stands alone. For "key" in " keys/key," the hit at 1 is followed by 's' and
        // rejected; the one at 6 lies between '/' and ',' and is accepted.
        for (auto at = script.find(command); at != std::string::npos && !named;
             at = script.find(command, at + 1)) {
            // A hit that ends the slice reads `script[script.size()]`, which a std::string defines
            // as the null character; it is no separator, so such a hit is not accepted.
            char before = at > 0 ? script[at - 1] : ' ', after = script[at + command.size()];
            // A newline is not among the separators: a command that ends a line of the help needs
            // a comma or a slash after it.
            named = (before == ' ' || before == '/') && (after == ' ' || after == '/' || after == ',');
        }
        EXPECT_TRUE(named) << command << " is missing from:\n" << script;
    }
}

TEST(Program, WithoutADisplayItSaysSoAndNamesTheHeadlessOptions) {
    // `--frames 1` is a valid command line, so the run gets past the option checks and ends with 1
    // (failed), not 2 (usage error).
    Outcome outcome = Shell(GameCommand("--frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY "));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(Lines(outcome.output), 1) << outcome.output;
    EXPECT_NE(outcome.output.find("no display"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("--frames N --screenshot FILE.png"), std::string::npos) << outcome.output;
}

// A profile with nowhere to live would be lost: the game refuses to start, naming the variables.
TEST(Program, WithoutAHomeForTheProfileItRefusesNamingTheVariables) {
    if (!HasXvfb()) GTEST_SKIP() << "no xvfb-run";
    KestrelTest::TempFolder temp;
    // `env` comes after `xvfb-run`, so only the game loses the variables. The virtual display
    // matters because a missing one also ends with status 1 and could be mistaken for this
    // refusal.
    Outcome outcome = Shell(GameCommand("--frames 1 --screenshot " + temp.Path() + "/shot.png",
                                        "xvfb-run -a env -u HOME -u XDG_DATA_HOME -u ORCHARDLY_DATA_DIR "));
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    for (const char* named : {"HOME", "XDG_DATA_HOME", "ORCHARDLY_DATA_DIR", "--data-dir"})
        EXPECT_NE(outcome.output.find(named), std::string::npos) << outcome.output;
    // No picture means the game stopped before drawing its frame, not after it.
    EXPECT_FALSE(std::filesystem::exists(temp.Path() + "/shot.png"));
}

// The screenshot's path and the script are checked before anything loads or runs: no display is
// needed to be told.
TEST(Program, AnUnwritableScreenshotOrAnUnreadableScriptIsRefusedFirst) {
    KestrelTest::TempFolder temp;
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    } cases[] = {
        {"--screenshot '" + temp.File("missing/shot.png") + "'", 1,
         "its folder '" + temp.File("missing") + "' does not exist"},
        {"--screenshot '" + temp.File("taken.png") + "'", 1, "'" + temp.File("taken.png") + "' is a folder"},
        {"--script '" + temp.File("none.txt") + "' --frames 1", 4, "cannot read script"},
        {"--record '" + temp.File("missing/game.rec") + "'", 1,
         "cannot write the recording: its folder '" + temp.File("missing") + "' does not exist"},
        {"--replay '" + temp.File("none.rec") + "'", 4,
         "cannot read recording '" + temp.File("none.rec") + "'"},
        {"--replay '" + temp.File("bad.rec") + "'", 4,
         temp.File("bad.rec") + ": line 2: a recording starts with the lines scene, profile, seed and clock; "
                                "'profile' is missing"},
        {"--replay '" + temp.File("long.rec") + "'", 4,
         temp.File("long.rec") + ": line 6: the script's frames add up to more than 1000000"},
    };
    // The folder's name ends in .png so that it passes the check of the name, which would exit
    // with 2, and reaches the check for a folder, which exits with 1.
    std::filesystem::create_directory(temp.File("taken.png"));
    std::ofstream(temp.File("bad.rec")) << "scene farm\nframes 2\n";
    std::ofstream(temp.File("long.rec"))
        << "scene farm\nprofile none\nseed 1\nclock 0\nframes 1000000\nframe 0.1\n";
    for (const auto& c : cases) {
        Outcome outcome = Shell(GameCommand(c.arguments, "env -u DISPLAY -u WAYLAND_DISPLAY "));
        // Bad output paths end with 1, while a script or recording that can't be read or is
        // refused ends with 4.
        EXPECT_EQ(outcome.status, c.status) << c.arguments;
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
        EXPECT_EQ(Lines(outcome.output), 1) << outcome.output;
    }
    // The game must not create the folder it reported as missing.
    EXPECT_FALSE(std::filesystem::exists(temp.File("missing")));
}

// The game hosts the player's profile in the data folder it is given; a refused script ends the
// run with exit code 4 and the line's number.
TEST(Program, TheProfileIsSavedInTheDataFolderAndARefusedScriptExitsFour) {
    if (!HasXvfb()) GTEST_SKIP() << "xvfb-run is not installed (tools/setup.sh installs xvfb)";
    KestrelTest::TempFolder temp;
    // The arguments end with a space so that the second run can append `--script` to the same
    // command.
    std::string run =
        GameCommand("--data-dir '" + temp.Path() + "' --size 360x640 --frames 2 --screenshot '" +
                        temp.File("shot.png") + "' ",
                    "xvfb-run -a -s '-screen 0 360x640x24 -noreset' ");
    Outcome plain = Shell(run);
    // Only a display server that fails to start skips the test; any other failure reaches the
    // assertion below with its output.
    if (plain.status != 0 && plain.output.find("Xvfb failed to start") != std::string::npos)
        GTEST_SKIP() << "No display server can be started: " << plain.output;
    ASSERT_EQ(plain.status, 0) << plain.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(temp.File("main.save")));
    EXPECT_TRUE(std::filesystem::is_regular_file(temp.File("shot.png")));

    std::ofstream(temp.File("bad.txt")) << "frames 1\njoystick Joystick 5 0 10\n";
    Outcome refused = Shell(run + "--script '" + temp.File("bad.txt") + "'");
    EXPECT_EQ(refused.status, 4);
    EXPECT_NE(refused.output.find("line 2: axis 5 is outside -1..1"), std::string::npos) << refused.output;

    // A replay starts from the recording's own profile: it never overwrites one that is there.
    std::string saved = Shell("cat '" + temp.File("main.save") + "'").output;
    // The header is complete and its profile is `none`, so nothing in the recording itself is
    // refused. The `main.save` left by the first run is what stops the replay, hence status 1 and
    // not 4.
    std::ofstream(temp.File("game.rec"))
        << "scene farm\nprofile none\nseed 1\nclock 0\nscreen 360 640\nframe 0.02\n";
    Outcome kept = Shell(
        GameCommand("--data-dir '" + temp.Path() + "' --replay '" + temp.File("game.rec") + "' --hidden",
                    "xvfb-run -a -s '-screen 0 360x640x24 -noreset' "));
    EXPECT_EQ(kept.status, 1);
    EXPECT_NE(
        kept.output.find("the replay starts from the recording's own profile, and '" +
                         temp.File("main.save") + "' would be overwritten: give --data-dir an empty folder"),
        std::string::npos)
        << kept.output;
    // The refusal has to come before any write: the save's content is the same as before the
    // replay was tried.
    EXPECT_EQ(Shell("cat '" + temp.File("main.save") + "'").output, saved);
}
