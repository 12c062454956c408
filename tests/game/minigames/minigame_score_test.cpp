/*
 * Plays whole cut and push minigames in a MinigameScene and checks the score a player reads: the
 * running count, the verdict on each try and the final result. ScoreView finds the labels by path
 * under one panel at each call, so the tests read the text and alpha of that moment. The cut tests
 * go stage by stage through CutStage; the push test steps frame by frame and taps while the saw
 * stands and the guard sleeps. The tests that run on to the report compare its time with the
 * moment the result was seen, since the result must come a full camera move earlier.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/minigames/minigame_score.hpp"
#include "game/minigames/timings.hpp"
#include "platform/localization/localization_settings.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_group.hpp"
#include "tests/game/minigames/minigame_scene.hpp"
#include "tests/support/haptics_recorder.hpp"

namespace OrchardlyTest {
namespace {

using Internal::Scripts::MiniGames::MinigameScore;

/// The score's parts on one panel, read as a player sees them.
struct ScoreView {
    MinigameScene& s;
    std::string panel;

    // The name may itself hold slashes: "Verdict/Text" on the cut panel becomes
    // "Canvas/CutMinigamePanel/Verdict/Text".
    Platform::SceneObject& Part(const std::string& name) const {
        Platform::SceneObject* part = s.GetScene().Find("Canvas/" + panel + "/" + name);
        EXPECT_NE(part, nullptr) << name;
        return *part;
    }
    std::string Text(const std::string& name) const {
        return Part(name).GetComponent<Platform::TextLabel>()->Text();
    }
    std::string Count() const { return Text("Count"); }
    std::string Verdict() const { return Text("Verdict/Text"); }
    std::string Result() const { return Text("Result/Text"); }
    float VerdictAlpha() const { return Platform::UiGroup::EffectiveAlpha(Part("Verdict/Text")); }
    float ResultAlpha() const { return Platform::UiGroup::EffectiveAlpha(Part("Result/Text")); }
};

// One listener on the touch button marks the play phase. Returns void because gtest's ASSERT
// macros need that.
void AwaitCutPlayPhase(MinigameScene& s) {
    ASSERT_TRUE(s.StepUntil([&] { return s.CutUi().Touch->ListenerCount() == 1; }, 5.0));
}

// A win waits until the point's top offset drops below winTopOffset; a miss taps as soon as play
// opens. One frame follows the tap, and callers read the labels straight after it.
void CutStage(MinigameScene& s, bool win) {
    AwaitCutPlayPhase(s);
    if (win) {
        ASSERT_TRUE(s.StepUntil([&] { return s.CutUi().GetPointTopOffset() < s.Cut().winTopOffset; }, 3.0));
    }
    ASSERT_TRUE(s.TapCut());
    s.Step();
}

// Each cut updates the count and says whether it won, at once; the verdict goes again; the
// last cut's result shows (and stays) before the camera leaves, which the report then follows.
TEST(MinigameScore, TheCutGameCountsJudgesEachCutAndShowsItsResultBeforeTheCameraReturns) {
    MinigameScene s;
    ScoreView view{s, "CutMinigamePanel"};
    s.StartCut();
    s.Step();
    EXPECT_EQ(view.Count(), "0 / 3");
    EXPECT_EQ(view.ResultAlpha(), 0.0f);

    struct Cut {
        bool win;
        const char* count;
        const char* verdict;
    };
    // The middle miss leaves "1 / 3" standing: the first number counts wins, not stages played.
    const Cut cuts[] = {{true, "1 / 3", "Nice!"}, {false, "1 / 3", "Missed"}, {true, "2 / 3", "Nice!"}};
    KestrelTest::HapticsRecorder haptics;
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.count);
        CutStage(s, cut.win);
        EXPECT_EQ(view.Count(), cut.count);
        EXPECT_EQ(view.Verdict(), cut.verdict);
        EXPECT_GT(view.VerdictAlpha(), 0.5f);
        // The loop variable refers into the array, so its address tells the last cut. After that
        // cut the result comes up, so only the first two wait for a bare panel.
        if (&cut != &cuts[2]) {
            EXPECT_EQ(view.ResultAlpha(), 0.0f);
            ASSERT_TRUE(s.StepUntil([&] { return view.VerdictAlpha() == 0.0f; }, 1.5));
        }
    }
    ASSERT_TRUE(s.StepUntil([&] { return view.ResultAlpha() > 0.99f; }, 1.0));
    // A hit and a miss are felt apart, once per cut.
    using namespace Platform::Haptics;
    EXPECT_EQ(haptics.pulses, (std::vector<int>{kHitMilliseconds, kMissMilliseconds, kHitMilliseconds}));
    const double resultShownAt = s.Now();
    // The two escaped bytes are a no-break space in UTF-8; '+' is no hex digit, so the escape ends
    // before it.
    EXPECT_EQ(view.Result(), "Fruits\xc2\xa0+2");
    EXPECT_TRUE(s.Reports().empty());
    ASSERT_TRUE(s.StepUntil([&] { return !s.Reports().empty(); }, 5.0));
    // The camera's return took its whole beat after the result had shown.
    EXPECT_GE(s.Reports().front().time - resultShownAt,
              Internal::Scripts::MiniGames::Timings::kCameraMoveSeconds);
    EXPECT_EQ(s.Reports().front().fruitCount, 2);

    // The next game starts from nothing.
    s.StartCut();
    s.Step();
    EXPECT_EQ(view.Count(), "0 / 3");
    EXPECT_EQ(view.ResultAlpha(), 0.0f);
}

TEST(MinigameScore, AGameThatWinsNothingSaysSoInTheSelectedLocale) {
    MinigameScene s;
    Platform::LocalizationSettings& settings = *Platform::LocalizationSettings::Active();
    settings.SetSelectedLocale(settings.GetLocale("de"));
    ScoreView view{s, "CutMinigamePanel"};
    s.StartCut();
    for (int stage = 0; stage < 3; ++stage)
        CutStage(s, false);
    EXPECT_EQ(view.Count(), "0 / 3");
    EXPECT_EQ(view.Verdict(), "Daneben");
    EXPECT_EQ(view.Result(), "Diesmal keine Frucht");
    settings.SetSelectedLocale(settings.GetLocale("en"));
    // The result already on screen changes language with the setting, without a new game or even a
    // frame.
    EXPECT_EQ(view.Result(), "No fruit this time");
}

TEST(MinigameScore, ThePushGameCountsEachFruitAndShowsItsResultBeforeTheCameraReturns) {
    MinigameScene s;
    ScoreView view{s, "PushMinigamePanel"};
    s.StartPush();
    s.Step();
    EXPECT_EQ(view.Count(), "0 / 3");
    // The count follows the stages' reports.
    int lastReported = 0;
    auto* saw = s.Push().GetSaw();
    // At 0.02 s a frame the cap is 400 s of play; the assertion after the loop turns running out
    // of frames into a failure.
    for (int frame = 0; frame < 20000 && !s.Push().CurrentStageManager()->IsFinished(); ++frame) {
        const float h = saw->GetTransform().LocalPosition().y;
        // With moveUp set the stroke ends at or below startPosition, otherwise at or above
        // finishPosition.
        const bool stands =
            saw->isActive && (saw->moveUp ? h <= saw->startPosition : h >= saw->finishPosition);
        if (stands && !s.Push().IsWakeUp()) {
            EXPECT_TRUE(s.TapPush());
        }
        s.Step();
        const int won = s.Push().CurrentStageManager()->CurrentFruitCount();
        // Labels are compared just in the frame where the count changes, so a lost stage isn't
        // checked here.
        if (won != lastReported) {
            EXPECT_EQ(view.Count(), std::to_string(won) + " / 3");
            EXPECT_EQ(view.Verdict(), "Nice!");
            lastReported = won;
        }
    }
    ASSERT_TRUE(s.Push().CurrentStageManager()->IsFinished());
    const int won = s.Push().CurrentStageManager()->CurrentFruitCount();
    EXPECT_GT(view.ResultAlpha(), 0.5f);
    // The expected text is built from the count this game reached, so the test holds for any
    // number of wins, zero included.
    EXPECT_EQ(view.Result(), won == 0 ? "No fruit this time" : "Fruits\xc2\xa0+" + std::to_string(won));
    const double shownAt = s.Now();
    ASSERT_TRUE(s.StepUntil([&] { return !s.Reports().empty(); }, 5.0));
    EXPECT_GE(s.Reports().front().time - shownAt, Internal::Scripts::MiniGames::Timings::kCameraMoveSeconds);
    EXPECT_EQ(s.Reports().front().fruitCount, won);
}

}  // namespace
}  // namespace OrchardlyTest
