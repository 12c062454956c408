// `orchardly --autoplay`: the scripted player plays the shipped farm's loop through the joystick
// and taps, headless, and reports one line per step.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.hpp"

namespace {

const std::string kAssets = std::string(KESTREL_SOURCE_DIR) + "/assets";

struct Outcome {
    int status = -1;
    std::string out;
};

/// The game with `arguments`, its profile in `dataDir` (given with --data-dir, or as the
/// player's own folder through ORCHARDLY_DATA_DIR when `asPlayersFolder`).
Outcome Autoplay(const std::string& arguments, const std::string& dataDir, bool asPlayersFolder = false) {
    std::string folder = asPlayersFolder ? "" : "--data-dir '" + dataDir + "' ";
    std::string environment = asPlayersFolder ? "ORCHARDLY_DATA_DIR='" + dataDir + "' " : "";
    std::string command = environment + "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" '" +
                          std::string(ORCHARDLY_EXECUTABLE) + "' --assets '" + kAssets + "' " + folder +
                          arguments + " 2>/dev/null";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
        outcome.out.append(buffer, read);
    int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

struct Step {
    double time;
    std::string text;
};

/// "12.4 s  harvested apple tree: 3 fruits" lines; other lines ("loop 2") keep time -1.
std::vector<Step> Steps(const std::string& out) {
    std::vector<Step> steps;
    static const std::regex line(R"(^(\d+\.\d) s  (.+)$)");
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        std::string text = out.substr(start, end - start);
        std::smatch match;
        if (std::regex_match(text, match, line))
            steps.push_back({std::stod(match[1]), match[2]});
        else
            steps.push_back({-1.0, text});
        start = end + 1;
    }
    return steps;
}

// The loop in the order it is played, each step with the least game time it can take after
// the step before: a harvest's minigame and its drops 0.5 s apart (three fruits: 1 s after the
// report), the slicing machine's scene of 9 s, the pot's 14 stirring turns and the pipette, the
// table's scene. Taking and putting may happen where the character already stands.
struct Expected {
    const char* pattern;
    double least;
};
const Expected kLoop[] = {
    {R"(harvested apple tree: 3 fruits)", 3.0},
    {R"(harvested orange tree: [1-3] fruits?)", 3.0},
    {R"(took orange)", 0.0},
    {R"(sliced orange)", 9.0},
    {R"(sliced orange in the pot)", 0.0},
    {R"(took apple)", 0.0},
    {R"(apple in the pot)", 0.0},
    {R"(stirred: pipette in hand)", 4.0},
    {R"(experiment won: golden pear seedling)", 3.0},
    {R"(planted golden pear tree)", 0.0},
    {R"(harvested golden pear tree: 3 fruits)", 3.0},
};

void ExpectTheLoop(const std::vector<Step>& steps, std::size_t first) {
    ASSERT_GE(steps.size(), first + std::size(kLoop));
    double before = 0.0;
    for (std::size_t i = 0; i < std::size(kLoop); ++i) {
        const Step& step = steps[first + i];
        SCOPED_TRACE(step.text);
        EXPECT_TRUE(std::regex_match(step.text, std::regex(kLoop[i].pattern)))
            << "expected " << kLoop[i].pattern;
        EXPECT_GE(step.time, before + kLoop[i].least - 0.05);
        before = step.time;
    }
    // A new player's five minutes; the scripted one is quicker, but not by magic.
    EXPECT_LT(before, 300.0);
}

TEST(Autoplay, PlaysTheWholeLoopThroughTheJoystickAndTaps) {
    KestrelTest::TempFolder data;
    Outcome run = Autoplay("--autoplay", data.Path());
    ASSERT_EQ(run.status, 0) << run.out;
    std::vector<Step> steps = Steps(run.out);
    ExpectTheLoop(steps, 0);
    EXPECT_EQ(steps.size(), std::size(kLoop)) << run.out;
}

TEST(Autoplay, LoopsReplayTheSameLoopOnAFreshFarm) {
    KestrelTest::TempFolder data;
    Outcome run = Autoplay("--autoplay --loops 2", data.Path());
    ASSERT_EQ(run.status, 0) << run.out;
    std::vector<Step> steps = Steps(run.out);
    std::size_t loop = std::size(kLoop) + 1;
    ASSERT_EQ(steps.size(), 2 * loop) << run.out;
    EXPECT_EQ(steps[0].text, "loop 1");
    EXPECT_EQ(steps[loop].text, "loop 2");
    ExpectTheLoop(steps, 1);
    // Fixed seed and frame time: the second loop is the first one again, to the tenth second.
    for (std::size_t i = 1; i < loop; ++i) {
        EXPECT_EQ(steps[i].text, steps[loop + i].text);
        EXPECT_EQ(steps[i].time, steps[loop + i].time);
    }
}

TEST(Autoplay, KeepsAwayFromThePlayersOwnProfile) {
    KestrelTest::TempFolder data;
    Outcome run = Autoplay("--autoplay --frames 600", data.Path(), true);
    EXPECT_EQ(run.status, 1) << run.out;  // stopped by the frame budget
    EXPECT_FALSE(std::filesystem::exists(data.File("main.save")));
    // With --data-dir the run saves there, as the game does.
    Autoplay("--autoplay --frames 600", data.Path());
    EXPECT_TRUE(std::filesystem::exists(data.File("main.save")));
}

TEST(Autoplay, SaysWhereItGotStuckAndFails) {
    KestrelTest::TempFolder data;
    // A scene without the farm: the first step can't be played.
    Outcome run = Autoplay("--autoplay --scene example", data.Path());
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("stuck: harvest apple tree"), std::string::npos) << run.out;
}

TEST(Autoplay, AFrameBudgetStopsTheRun) {
    KestrelTest::TempFolder data;
    Outcome run = Autoplay("--autoplay --frames 60", data.Path());
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("stopped after 60 frames"), std::string::npos) << run.out;
}

TEST(Autoplay, ItsOptionsNeedIt) {
    KestrelTest::TempFolder data;
    EXPECT_EQ(Autoplay("--loops 2 --frames 1", data.Path()).status, 2);
    EXPECT_EQ(Autoplay("--autoplay --loops 0", data.Path()).status, 2);
    EXPECT_EQ(Autoplay("--autoplay --screenshot-every 0 out", data.Path()).status, 2);
}

}  // namespace
