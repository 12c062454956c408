#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "tests/game/minigames/minigame_scene.hpp"

namespace OrchardlyTest {
namespace {

using Internal::Scripts::MiniGames::CutMinigame::CutMinigamStageManager;

CutMinigamStageManager& Series(MinigameScene& s) {
    return *s.Cut().CurrentStageManager();
}

/// Steps until the stage in progress takes taps (its camera move is over).
void AwaitPlayPhase(MinigameScene& s) {
    ASSERT_TRUE(s.StepUntil([&] { return s.CutUi().Touch->ListenerCount() == 1; }, 5.0));
}

/// A perfect player: taps in the first frame the marker is inside the win zone.
void TapPerfectly(MinigameScene& s) {
    AwaitPlayPhase(s);
    ASSERT_TRUE(s.StepUntil([&] { return s.CutUi().GetPointTopOffset() < s.Cut().winTopOffset; }, 3.0));
    ASSERT_TRUE(s.TapCut());
}

/// A careless player: taps as soon as the stage can be played (marker at the bottom).
void TapCarelessly(MinigameScene& s) {
    AwaitPlayPhase(s);
    ASSERT_TRUE(s.TapCut());
}

/// Taps at the highest point the marker reaches: the best any tap can do.
void TapAtTheTop(MinigameScene& s) {
    AwaitPlayPhase(s);
    float last = s.CutUi().GetPointTopOffset();
    for (;;) {
        s.Step();
        const float now = s.CutUi().GetPointTopOffset();
        if (now > last) break;  // turned back down: one frame past the top
        last = now;
    }
    ASSERT_TRUE(s.TapCut());
}

TEST(CutMinigame, WinsTheFirstAndThirdStageAndReportsTwoWithTheCameraBack) {
    MinigameScene s;
    const glm::vec3 before = s.CameraNode().Position();
    s.StartCut();
    EXPECT_TRUE(s.Cut().IsPlaying());
    // The win zone shows the threshold: its height is the win test's top offset.
    EXPECT_EQ(s.GetScene()
                  .Find("Canvas/CutMinigamePanel/Bar/WinZone")
                  ->GetComponent<Platform::RectTransform>()
                  ->Height(),
              s.Cut().winTopOffset);
    TapPerfectly(s);
    TapCarelessly(s);
    TapPerfectly(s);
    ASSERT_TRUE(s.StepUntil([&] { return !s.Reports().empty(); }, 5.0));
    s.RunFor(3.0);
    ASSERT_EQ(s.Reports().size(), 1u);
    EXPECT_EQ(s.Reports()[0].fruitCount, 2);
    EXPECT_EQ(s.HappyEmojis(), 2);
    EXPECT_EQ(s.CryEmojis(), 1);
    EXPECT_LT(glm::distance(s.CameraNode().Position(), before), 1e-4f);
    EXPECT_FALSE(s.Cut().IsPlaying());
}

TEST(CutMinigame, PerfectPlayerWinsEveryStageCarelessOneWinsNone) {
    for (bool perfect : {true, false}) {
        MinigameScene s;
        s.StartCut();
        for (int stage = 0; stage < 3; ++stage)
            perfect ? TapPerfectly(s) : TapCarelessly(s);
        ASSERT_TRUE(s.StepUntil([&] { return !s.Reports().empty(); }, 5.0));
        EXPECT_EQ(s.Reports()[0].fruitCount, perfect ? 3 : 0) << (perfect ? "perfect" : "careless");
    }
}

// The win test is strictly below the threshold: the same tap wins just above its own offset
// and misses at it.
TEST(CutMinigame, ATapAtTopOffsetEqualToTheThresholdMisses) {
    float offset = 0.0f;
    {
        MinigameScene probe;
        probe.StartCut();
        TapPerfectly(probe);
        offset = probe.CutUi().GetPointTopOffset();  // the sweep stopped where the tap read it
    }
    struct Case {
        float winTopOffset;
        int won;
    };
    for (const Case& c : {Case{offset, 0}, Case{std::nextafter(offset, std::numeric_limits<float>::max()), 1},
                          Case{offset - 1.0f, 0}}) {
        MinigameScene t;  // the same frames as the probe, another threshold
        t.Cut().winTopOffset = c.winTopOffset;
        t.StartCut();
        AwaitPlayPhase(t);
        ASSERT_TRUE(t.StepUntil([&] { return t.CutUi().GetPointTopOffset() <= offset; }, 3.0));
        ASSERT_EQ(t.CutUi().GetPointTopOffset(), offset);
        ASSERT_TRUE(t.TapCut());
        t.RunFor(1.5);
        EXPECT_EQ(Series(t).CurrentFruitCount(), c.won)
            << "threshold " << c.winTopOffset << " offset " << offset;
    }
}

TEST(CutMinigame, AThresholdNotAboveTheMarkersHeightNeverWins) {
    for (float threshold : {60.0f, 30.0f}) {
        MinigameScene s;
        s.Cut().winTopOffset = threshold;
        s.StartCut();
        for (int stage = 0; stage < 3; ++stage)
            TapAtTheTop(s);
        ASSERT_TRUE(s.StepUntil([&] { return !s.Reports().empty(); }, 5.0));
        EXPECT_EQ(s.Reports()[0].fruitCount, 0) << threshold;
    }
}

TEST(CutMinigame, ReportsAStage1Point43SecondsAfterTheTapAndIgnoresTapsMeanwhile) {
    MinigameScene s;
    s.StartCut();
    // A tap during the first camera move does nothing.
    s.Step(10);
    EXPECT_TRUE(s.TapCut());
    EXPECT_EQ(Series(s).CurrentIndex(), 1);
    TapPerfectly(s);
    const double tapped = s.Now();
    const float stoppedAt = s.CutUi().GetPointTopOffset();
    // A second tap during the cut does nothing: the marker stays, the count stays.
    s.Step(20);
    EXPECT_TRUE(s.TapCut());
    EXPECT_EQ(s.CutUi().GetPointTopOffset(), stoppedAt);
    ASSERT_TRUE(s.StepUntil([&] { return Series(s).CurrentIndex() == 2; }, 3.0));
    EXPECT_NEAR(s.Now() - tapped, 1.43, MinigameScene::kFrame + 1e-9);
    EXPECT_EQ(Series(s).CurrentFruitCount(), 1);
    // A tap during the next stage's camera move does nothing either.
    s.Step(10);
    EXPECT_TRUE(s.TapCut());
    EXPECT_EQ(s.CutUi().Touch->ListenerCount(), 0u);
    AwaitPlayPhase(s);
    EXPECT_EQ(Series(s).CurrentFruitCount(), 1);
    EXPECT_TRUE(s.Reports().empty());
}

TEST(CutMinigame, RemembersTheViewFromBeforeTheGame) {
    MinigameScene s;
    const glm::vec3 position = s.CameraNode().Position();
    const glm::quat rotation = s.CameraNode().Rotation();
    s.StartCut();
    EXPECT_LT(glm::distance(s.Cut().CameraStart().position, position), 1e-5f);
    EXPECT_GT(std::abs(glm::dot(s.Cut().CameraStart().rotation, rotation)), 1.0f - 1e-6f);
    s.RunFor(1.1);  // the first stage's view
    EXPECT_GT(glm::distance(s.CameraNode().Position(), position), 1.0f);
    for (int stage = 0; stage < 3; ++stage)
        TapCarelessly(s);
    ASSERT_TRUE(s.StepUntil([&] { return !s.Reports().empty(); }, 5.0));
    EXPECT_LT(glm::distance(s.CameraNode().Position(), position), 1e-4f);
    EXPECT_GT(std::abs(glm::dot(s.CameraNode().Rotation(), rotation)), 1.0f - 1e-5f);
}

TEST(CutMinigame, EveryGamePlaysAFreshStageSeries) {
    MinigameScene s;
    s.StartCut();
    for (int stage = 0; stage < 3; ++stage)
        TapCarelessly(s);
    ASSERT_TRUE(s.StepUntil([&] { return s.Reports().size() == 1; }, 5.0));
    s.Step();
    CutMinigamStageManager* first = s.Cut().CurrentStageManager();
    s.StartCut();
    EXPECT_NE(s.Cut().CurrentStageManager(), first);
    EXPECT_EQ(Series(s).CurrentIndex(), 1);
    for (int stage = 0; stage < 3; ++stage)
        TapPerfectly(s);
    ASSERT_TRUE(s.StepUntil([&] { return s.Reports().size() == 2; }, 5.0));
    EXPECT_EQ(s.Reports()[1].fruitCount, 3);
}

}  // namespace
}  // namespace OrchardlyTest
