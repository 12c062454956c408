// The game's executable as a user meets it: its command line, its exit codes and its messages.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.hpp"

namespace {

const std::string kAssets = std::string(KESTREL_SOURCE_DIR) + "/assets";

struct Outcome {
    int status = -1;
    std::string output;
};

Outcome Shell(const std::string& command) {
    Outcome outcome;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 256> chunk;
    while (std::fgets(chunk.data(), chunk.size(), pipe))
        outcome.output += chunk.data();
    int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

/// The game with `arguments`, started through `launcher` (a virtual display, say). In sanitizer
/// builds the GL driver's memory held at exit is not the program's leak.
std::string Game(const std::string& arguments, const std::string& launcher = "") {
    return "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " + launcher + "'" +
           std::string(ORCHARDLY_EXECUTABLE) + "' --assets '" + kAssets + "' " + arguments;
}

int Lines(const std::string& text) {
    int count = 0;
    for (char c : text)
        count += c == '\n';
    return count;
}

bool HasXvfb() {
    return Shell("command -v xvfb-run >/dev/null").status == 0;
}

}  // namespace

TEST(Program, AUsageErrorIsOneLineWithAHintAndExitsTwo) {
    for (const char* arguments : {"--fast", "--frames", "--frames 1x", "--hidden", "--data-dir ''"}) {
        Outcome outcome = Shell(Game(arguments));
        EXPECT_EQ(outcome.status, 2) << arguments;
        EXPECT_EQ(Lines(outcome.output), 1) << outcome.output;
        EXPECT_NE(outcome.output.find("(see orchardly --help)"), std::string::npos) << outcome.output;
    }
    Outcome help = Shell(Game("--help"));
    EXPECT_EQ(help.status, 0);
    for (const char* mentioned :
         {"--data-dir DIR", "0 done, 1 failed", "2 usage error", "4 a refused input script",
          "xvfb-run -a orchardly --frames N --screenshot FILE.png"})
        EXPECT_NE(help.output.find(mentioned), std::string::npos) << mentioned;
}

TEST(Program, WithoutADisplayItSaysSoAndNamesTheHeadlessOptions) {
    Outcome outcome = Shell(Game("--frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY "));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(Lines(outcome.output), 1) << outcome.output;
    EXPECT_NE(outcome.output.find("no display"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("--frames N --screenshot FILE.png"), std::string::npos) << outcome.output;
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
        {"--screenshot '" + temp.Path() + "'", 1, "'" + temp.Path() + "' is a folder"},
        {"--script '" + temp.File("none.txt") + "' --frames 1", 4, "cannot read script"},
    };
    for (const auto& c : cases) {
        Outcome outcome = Shell(Game(c.arguments, "env -u DISPLAY -u WAYLAND_DISPLAY "));
        EXPECT_EQ(outcome.status, c.status) << c.arguments;
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
        EXPECT_EQ(Lines(outcome.output), 1) << outcome.output;
    }
    EXPECT_FALSE(std::filesystem::exists(temp.File("missing")));
}

// The game hosts the player's profile in the data folder it is given; a refused script ends the
// run with exit code 4 and the line's number.
TEST(Program, TheProfileIsSavedInTheDataFolderAndARefusedScriptExitsFour) {
    if (!HasXvfb()) GTEST_SKIP() << "xvfb-run is not installed (tools/setup.sh installs xvfb)";
    KestrelTest::TempFolder temp;
    std::string run = Game("--data-dir '" + temp.Path() + "' --size 360x640 --frames 2 --screenshot '" +
                               temp.File("shot.png") + "' ",
                           "xvfb-run -a -s '-screen 0 360x640x24 -noreset' ");
    Outcome plain = Shell(run);
    if (plain.status != 0 && plain.output.find("Xvfb failed to start") != std::string::npos)
        GTEST_SKIP() << "No display server can be started: " << plain.output;
    ASSERT_EQ(plain.status, 0) << plain.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(temp.File("main.save")));
    EXPECT_TRUE(std::filesystem::is_regular_file(temp.File("shot.png")));

    std::ofstream(temp.File("bad.txt")) << "frames 1\njoystick Joystick 5 0 10\n";
    Outcome refused = Shell(run + "--script '" + temp.File("bad.txt") + "'");
    EXPECT_EQ(refused.status, 4);
    EXPECT_NE(refused.output.find("line 2: axis 5 is outside -1..1"), std::string::npos) << refused.output;
}
