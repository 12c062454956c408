/*
 * Evaluates easing curves at their ends, outside their range and at chosen points between.
 */
#include <gtest/gtest.h>

#include "platform/tween/ease.hpp"

using namespace Platform;

TEST(Ease, EveryCurveStartsAndEndsExactly) {
    for (Ease ease : {Ease::Default, Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad,
                      Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
                      Ease::InBack, Ease::OutBack, Ease::InOutBack, Ease::Flash}) {
        SCOPED_TRACE(static_cast<int>(ease));
        // The ends are compared exactly because a finished tween has to land on its end value;
        // progress outside 0 to 1 is clamped.
        EXPECT_EQ(Evaluate(ease, 0.0), 0.0);
        EXPECT_EQ(Evaluate(ease, 1.0), 1.0);
        EXPECT_EQ(Evaluate(ease, -0.5), 0.0);
        EXPECT_EQ(Evaluate(ease, 1.5), 1.0);
        // Continuous at both ends: no jump in the first or last instant.
        EXPECT_NEAR(Evaluate(ease, 1e-9), 0.0, 1e-6);
        EXPECT_NEAR(Evaluate(ease, 1.0 - 1e-9), 1.0, 1e-6);
    }
}

TEST(Ease, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        double t;
        double expected;
    };
    // OutQuad is 1 - (1 - t)², so 0.5 gives 0.75, and Default gives the same. OutCubic gives 1 -
    // 0.125 = 0.875.
    for (Case c :
         {Case{Ease::Linear, 0.25, 0.25}, Case{Ease::Default, 0.5, 0.75}, Case{Ease::OutQuad, 0.5, 0.75},
          Case{Ease::InQuad, 0.5, 0.25}, Case{Ease::InOutQuad, 0.5, 0.5}, Case{Ease::InCubic, 0.5, 0.125},
          Case{Ease::OutCubic, 0.5, 0.875}, Case{Ease::InOutSine, 0.5, 0.5},
          Case{Ease::Flash, 1.0 / 3.0, 0.9009}}) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-3) << static_cast<int>(c.ease) << " at " << c.t;
    }
    // The Back curves leave the 0 to 1 range on purpose, so callers can't rely on it between the
    // ends.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8), 1.0);  // overshoots, then settles
    EXPECT_LT(Evaluate(Ease::InBack, 0.2), 0.0);
}
