/*
 * Checks that a pulse reaches the installed handler when its length is above zero and haptics are
 * switched on; handler and switch are shared by the whole process, so tests must leave both as the
 * next one expects.
 */
#include "platform/input/haptics.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/haptics_recorder.hpp"

namespace {

TEST(Haptics, APulseReachesTheHandlerOnlyWithAPositiveLength) {
    KestrelTest::HapticsRecorder recorder;
    for (int milliseconds : {20, 0, -5, 60})
        Platform::Haptics::Pulse(milliseconds);
    EXPECT_EQ(recorder.pulses, (std::vector<int>{20, 60}));
}

TEST(Haptics, SwitchedOffNoPulseReachesTheHandlerUntilSwitchedOnAgain) {
    KestrelTest::HapticsRecorder recorder;
    Platform::Haptics::SetEnabled(false);
    EXPECT_FALSE(Platform::Haptics::Enabled());
    Platform::Haptics::Pulse(20);
    Platform::Haptics::SetEnabled(true);
    // The 20 sent while switched off is dropped, not kept for later, so 35 arrives alone.
    Platform::Haptics::Pulse(35);
    EXPECT_EQ(recorder.pulses, (std::vector<int>{35}));
}

TEST(Haptics, WithoutAHandlerAPulseDoesNothingAndAClearedHandlerHearsNoMore) {
    Platform::Haptics::Pulse(20);  // natively: no handler, nothing happens
    std::vector<int> heard;
    Platform::Haptics::SetHandler([&heard](int milliseconds) { heard.push_back(milliseconds); });
    Platform::Haptics::Pulse(35);
    Platform::Haptics::SetHandler({});
    Platform::Haptics::Pulse(35);
    EXPECT_EQ(heard, (std::vector<int>{35}));
}

}  // namespace
