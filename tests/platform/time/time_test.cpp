/*
 * Drives scenes frame by frame and checks the game clock and the fixed steps against worked-out
 * totals, then checks how seconds and milliseconds convert to TimeSpan ticks. A Clock component
 * counts fixed updates and keeps the deltas it reads inside them, while the test reads the same
 * Time object between frames. Comparing the two shows that DeltaTime depends on where it is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/errors.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time_span.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using KestrelTest::SceneContext;

namespace {

class Clock : public Component {
public:
    std::vector<double> stepDeltas;
    std::vector<double> frameDeltas;
    int steps = 0;

protected:
    void OnFixedUpdate() override {
        ++steps;
        stepDeltas.push_back(GetScene().GetTime().DeltaTime());
        frameDeltas.push_back(GetScene().GetTime().FrameDeltaTime());
    }
};

}  // namespace

TEST(Time, FrameLoopAdvancesGameTimeAndFixedSteps) {
    struct Case {
        double frame;
        int frames;
        int expectedSteps;
    };
    // Steps come from accumulated time, not from the number of frames: 4 frames of 0.05 s make 0.2
    // s, so 10 steps of 0.02 s, while 7 frames of 0.01 s make 0.07 s, so 3 steps with 0.01 s left
    // over.
    for (Case c : {Case{0.02, 50, 50}, Case{0.05, 4, 10}, Case{0.01, 7, 3}, Case{1.0 / 60.0, 60, 50},
                   Case{0.25, 2, 25}}) {
        SceneContext context(c.frame);
        auto& clock = context.GetScene().CreateObject("clock").AddComponent<Clock>();
        context.Step(c.frames);
        const Time& time = context.GetScene().GetTime();
        EXPECT_EQ(clock.steps, c.expectedSteps) << c.frames << " frames of " << c.frame;
        EXPECT_NEAR(time.TimeSinceStart(), c.frame * c.frames, 1e-9);
        EXPECT_EQ(time.FrameCount(), static_cast<std::uint64_t>(c.frames));
        EXPECT_DOUBLE_EQ(time.DeltaTime(), c.frame);
        for (double delta : clock.stepDeltas)
            EXPECT_DOUBLE_EQ(delta, 0.02);  // inside a step: the step
        for (double delta : clock.frameDeltas)
            EXPECT_DOUBLE_EQ(delta, c.frame);
    }
}

TEST(Time, TheTimeScaleSlowsOrStopsGameTimeWhileFramesGoOn) {
    struct Case {
        double scale;
        double expected;  // the scale in use
    };
    // Negative and NaN scales are taken as 0, so game time stops in those cases just as for scale
    // 0.
    for (Case c :
         {Case{0.0, 0.0}, Case{0.5, 0.5}, Case{2.0, 2.0}, Case{-1.0, 0.0}, Case{std::nan(""), 0.0}}) {
        SceneContext context(0.02);
        auto& clock = context.GetScene().CreateObject("clock").AddComponent<Clock>();
        context.Step(10);
        Time& time = context.GetScene().GetTime();
        time.SetTimeScale(c.scale);
        EXPECT_DOUBLE_EQ(time.TimeScale(), c.expected);
        // Steps from the 10 unscaled frames are set aside, so the later difference covers the 100
        // scaled ones alone: at scale 0.5 they add 1 s, hence 50 steps.
        const int steps = clock.steps;
        context.Step(100);
        EXPECT_EQ(time.FrameCount(), 110u) << c.scale;
        EXPECT_NEAR(time.TimeSinceStart(), 0.2 + 2.0 * c.expected, 1e-9) << c.scale;
        EXPECT_DOUBLE_EQ(time.DeltaTime(), 0.02 * c.expected);
        EXPECT_DOUBLE_EQ(time.FrameDeltaTime(), 0.02);  // the frame itself, for saving and notices
        EXPECT_EQ(clock.steps - steps, static_cast<int>(std::lround(100 * c.expected))) << c.scale;
        // Back at scale 1, 5 frames add 0.1 s to whatever had accrued; time lost while slowed or
        // stopped isn't caught up.
        time.SetTimeScale(1.0);
        context.Step(5);
        EXPECT_NEAR(time.TimeSinceStart(), 0.3 + 2.0 * c.expected, 1e-9) << c.scale;
    }
}

TEST(Time, ReachedAllowsForSummedFrameTimes) {
    SceneContext context(0.1);
    context.Step(10);  // ten additions of 0.1 don't sum to exactly 1
    const Time& time = context.GetScene().GetTime();
    // Guards the test itself: if the sum were exactly 1, Reached would pass without any tolerance.
    EXPECT_NE(time.TimeSinceStart(), 1.0);
    EXPECT_TRUE(time.Reached(1.0));
    EXPECT_FALSE(time.Reached(1.0 + 1e-4));
}

TEST(Time, NegativeFrameTimeCountsAsZero) {
    Scene scene;
    scene.Frame(0.5);
    scene.Frame(-3.0);
    EXPECT_DOUBLE_EQ(scene.GetTime().TimeSinceStart(), 0.5);
    EXPECT_DOUBLE_EQ(scene.GetTime().DeltaTime(), 0.0);
}

TEST(TimeSpan, ConvertsToTheNearestTick) {
    EXPECT_EQ(TimeSpanFromSeconds(1.5).count(), 15'000'000);
    EXPECT_EQ(TimeSpanFromSeconds(70).count(), 700'000'000);
    EXPECT_EQ(TimeSpanFromMilliseconds(1900).count(), 19'000'000);
    // A tick is 100 ns: 4e-8 s is 0.4 of a tick and rounds to 0, 6e-8 s is 0.6 and rounds to 1.
    EXPECT_EQ(TimeSpanFromSeconds(4e-8).count(), 0);
    EXPECT_EQ(TimeSpanFromSeconds(6e-8).count(), 1);
    EXPECT_EQ(TimeSpanFromSeconds(-2.5).count(), -25'000'000);
    EXPECT_DOUBLE_EQ(TotalSeconds(TimeSpanFromMilliseconds(1900)), 1.9);
    EXPECT_DOUBLE_EQ(TotalMilliseconds(TimeSpanFromSeconds(0.33)), 330.0);
    EXPECT_EQ(TimeSpanFromSeconds(2), std::chrono::seconds(2));
}

TEST(TimeSpan, RefusesWhatItCannotHold) {
    try {
        TimeSpanFromSeconds(std::nan(""));
        ADD_FAILURE();
    } catch (const ArgumentException& error) {
        EXPECT_STREQ(error.what(), "TimeSpan does not accept floating point Not-a-Number values.");
    }
    try {
        // At 10,000,000 ticks a second this is 1e20 ticks, beyond a signed 64-bit count.
        TimeSpanFromSeconds(1e13);
        ADD_FAILURE();
    } catch (const ArgumentOutOfRangeException& error) {
        EXPECT_STREQ(error.what(), "TimeSpan overflowed because the duration is too long.");
    }
}
