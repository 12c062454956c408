#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/animation.hpp"
#include "platform/animation/animator.hpp"

#include "platform/random/random.hpp"
#include "tests/game/minigames/minigame_scene.hpp"

namespace OrchardlyTest {
namespace {

using Internal::Scripts::MiniGames::PushMinigameStageManager;
using SawType = Internal::Scripts::MiniGames::PushMinigame::SawType;

PushMinigameStageManager& Series(MinigameScene& s) {
    return *s.Push().CurrentStageManager();
}
SawType& TheSaw(MinigameScene& s) {
    return *s.Push().GetSaw();
}

/// The saw has reached one end of its stroke and waits for a tap.
bool SawStands(MinigameScene& s) {
    const SawType& saw = TheSaw(s);
    const float h = saw.GetTransform().LocalPosition().y;
    return saw.isActive && (saw.moveUp ? h <= saw.startPosition : h >= saw.finishPosition);
}

/// A careful player for one frame: reverses a standing saw unless the guard is awake.
void PlaySafely(MinigameScene& s) {
    if (SawStands(s) && !s.Push().IsWakeUp()) {
        EXPECT_TRUE(s.TapPush());
    }
    s.Step();
}

/// Plays carefully until the stage in progress has reported (or the game has).
void SawThroughStage(MinigameScene& s) {
    const int index = Series(s).CurrentIndex();
    for (int frame = 0; frame < 3000 && Series(s).CurrentIndex() == index && !Series(s).IsFinished(); ++frame)
        PlaySafely(s);
    ASSERT_TRUE(Series(s).CurrentIndex() != index || Series(s).IsFinished());
}

TEST(PushMinigame, ACarefulPlayerWinsEveryStageAndTheProgressBarRestartsEachStage) {
    Platform::Random::SetSeed(7);
    MinigameScene s;
    s.StartPush();
    for (int stage = 0; stage < 3; ++stage) {
        // Each stage starts with an empty bar, which then follows the saw's sideways progress.
        EXPECT_EQ(s.PushUi().ProgressBarValue(), 0.0f) << stage;
        float last = 0.0f;
        const int index = Series(s).CurrentIndex();
        while (TheSaw(s).isActive || Series(s).CurrentIndex() == index) {
            if (Series(s).IsFinished()) break;
            PlaySafely(s);
            const float now = s.PushUi().ProgressBarValue();
            if (Series(s).CurrentIndex() == index) {
                EXPECT_GE(now, last);
                last = now;
            }
            if (!TheSaw(s).isActive && last >= 1.0f) break;
        }
        EXPECT_GE(last, 1.0f) << stage;
        EXPECT_LT(last, 1.1f) << stage;
        SawThroughStage(s);
    }
    ASSERT_TRUE(s.StepUntil([&] { return !s.Reports().empty(); }, 5.0));
    EXPECT_EQ(s.Reports()[0].fruitCount, 3);
    EXPECT_EQ(s.HappyEmojis(), 3);
    EXPECT_EQ(s.CryEmojis(), 0);
}

TEST(PushMinigame, ATapDuringTheWarningReversesTheSaw) {
    Platform::Random::SetSeed(3);
    MinigameScene s;
    s.StartPush();
    ASSERT_TRUE(s.StepUntil([&] { return ::PushMinigameUi::IsWarning && !s.Push().IsWakeUp(); }, 10.0));
    const bool before = TheSaw(s).moveUp;
    ASSERT_TRUE(s.TapPush());
    EXPECT_EQ(TheSaw(s).moveUp, !before);
    EXPECT_FALSE(s.Push().IsDamage());
    // The warning pops (a punch of its scale that comes back to rest within 1 s) over the hint,
    // which pulses between its size and 1.1 times it.
    Platform::Transform& warning = s.PushUi().warning->GetTransform();
    Platform::Transform& hint = s.GetScene().Find("Canvas/PushMinigamePanel/Hint")->GetTransform();
    float widest = 1.0f;
    float hintMin = 2.0f;
    float hintMax = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        s.Step();
        widest = std::max(widest, warning.LocalScale().x);
        hintMin = std::min(hintMin, hint.LocalScale().x);
        hintMax = std::max(hintMax, hint.LocalScale().x);
    }
    EXPECT_GT(widest, 1.02f);
    EXPECT_NEAR(warning.LocalScale().x, 1.0f, 1e-4f);
    EXPECT_GE(hintMin, 1.0f - 1e-4f);
    EXPECT_NEAR(hintMax, 1.1f, 0.01f);
    EXPECT_GT(s.PushUi().warning->Color().a, 0.99f);
}

TEST(PushMinigame, ATapWhileAwakeStrikesOnceAndLosesTheStage) {
    Platform::Random::SetSeed(5);
    MinigameScene s;
    s.StartPush();
    Platform::SceneObject& body = *s.Push().Owner().FindChild("Guard/Body");
    const glm::quat asleep = body.GetTransform().LocalRotation();
    ASSERT_TRUE(s.StepUntil([&] { return s.Push().IsWakeUp(); }, 12.0));
    auto& guard = *s.Push().Owner().FindChild("Guard")->GetComponent<Platform::Animator>();
    auto& strike = *s.Push().Owner().FindChild("Guard/Body/Arm")->GetComponent<Platform::Animation>();
    s.RunFor(0.5);
    // The guard has risen: its body stands upright (the authored awake pose).
    EXPECT_GT(std::abs(glm::dot(body.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0))), 1.0f - 1e-5f);
    EXPECT_LT(std::abs(glm::dot(asleep, glm::quat(1, 0, 0, 0))), 0.99f);
    const bool direction = TheSaw(s).moveUp;
    ASSERT_TRUE(s.TapPush());
    EXPECT_TRUE(s.Push().IsDamage());
    for (int tap = 0; tap < 3; ++tap) {
        s.Step(15);
        EXPECT_TRUE(s.TapPush());  // the button clicks, the tap does nothing
    }
    EXPECT_EQ(TheSaw(s).moveUp, direction);
    ASSERT_TRUE(s.StepUntil([&] { return guard.TriggerCount("Attack") == 1; }, 3.0));
    s.Step();
    EXPECT_TRUE(strike.IsPlaying());
    ASSERT_TRUE(s.StepUntil([&] { return !s.Push().IsDamage(); }, 3.0));
    EXPECT_EQ(guard.TriggerCount("Attack"), 1);
    EXPECT_EQ(Series(s).CurrentIndex(), 2);
    EXPECT_EQ(Series(s).CurrentFruitCount(), 0);
    s.Step();
    EXPECT_EQ(s.CryEmojis(), 1);
}

TEST(PushMinigame, WithAnEmojiShowingTheGuardWakesWithoutAWarning) {
    Platform::Random::SetSeed(11);
    MinigameScene s;
    s.StartPush();
    bool warned = false;
    ASSERT_TRUE(s.StepUntil(
        [&] {
            if (!s.Emoji().EmojiShow) s.Emoji().ShowHappyEmoji();
            warned = warned || ::PushMinigameUi::IsWarning;
            return s.Push().IsWakeUp();
        },
        12.0));
    EXPECT_FALSE(warned);
}

TEST(PushMinigame, AGameWithoutTapsNeverEnds) {
    Platform::Random::SetSeed(13);
    MinigameScene s;
    auto& guard = *s.Push().Owner().FindChild("Guard")->GetComponent<Platform::Animator>();
    TheSaw(s).moveUp = false;
    s.StartPush();
    int wakes = 0;
    bool awake = false;
    float progress = -1.0f;
    for (int frame = 0; frame < 3000; ++frame) {  // a minute
        s.Step();
        if (guard.GetBool("WakeUp") && !awake) ++wakes;
        awake = guard.GetBool("WakeUp");
        if (frame == 1500) progress = s.PushUi().ProgressBarValue();
    }
    EXPECT_TRUE(s.Reports().empty());
    EXPECT_GE(wakes, 4);
    // One stroke out, then the saw stands.
    EXPECT_GT(progress, 0.0f);
    EXPECT_EQ(s.PushUi().ProgressBarValue(), progress);
}

TEST(PushMinigame, ThreeStagesWithTheSecondLostToABlowReportTwo) {
    Platform::Random::SetSeed(17);
    MinigameScene s;
    s.StartPush();
    SawThroughStage(s);
    s.Step();
    EXPECT_EQ(s.HappyEmojis(), 1);
    ASSERT_TRUE(s.StepUntil([&] { return s.Push().IsWakeUp() && !s.Push().IsDamage(); }, 15.0));
    ASSERT_TRUE(s.TapPush());
    ASSERT_TRUE(s.StepUntil([&] { return Series(s).CurrentIndex() == 3; }, 5.0));
    s.Step();
    EXPECT_EQ(s.CryEmojis(), 1);
    SawThroughStage(s);
    ASSERT_TRUE(s.StepUntil([&] { return !s.Reports().empty(); }, 5.0));
    s.RunFor(5.0);
    ASSERT_EQ(s.Reports().size(), 1u);
    EXPECT_EQ(s.Reports()[0].fruitCount, 2);
    EXPECT_EQ(s.HappyEmojis(), 2);
    EXPECT_EQ(s.CryEmojis(), 1);
    EXPECT_FALSE(s.Push().IsPlaying());
}

// A blow lands only on the stage in progress when its tap was made, and only while that stage
// hasn't reported; after the game has reported no tap starts anything. Each case taps while
// the guard is awake, at a moment measured from a stage's saw getting through or from the
// game's end; a seed is searched for which the guard is awake then.
TEST(PushMinigame, TapsStraddlingStageEndsAndTheGameEndReportOnce) {
    enum class Anchor { SawThrough, GameEnd };
    struct Case {
        Anchor anchor;
        int stage;       // the stage (0-based) whose saw gets through, for SawThrough
        double seconds;  // after the anchor
        int expected;
    };
    const Case cases[] = {
        {Anchor::SawThrough, 0, 0.02, 3},  // the stage is falling: it reports first, the blow is dropped
        {Anchor::SawThrough, 0, 0.96, 3},  // the last frames before its report: still dropped
        {Anchor::SawThrough, 0, 1.04, 2},  // the next stage is in progress (camera move): it is lost
        {Anchor::SawThrough, 0, 1.6, 2},
        {Anchor::SawThrough, 2, 0.5, 3},   // the last stage: the blow would
                                           // come after the game's end
        {Anchor::SawThrough, 2, 1.04, 3},  // the game has ended: the tap does nothing
        {Anchor::GameEnd, 2, 0.02, 3},
        {Anchor::GameEnd, 2, 0.5, 3},
        {Anchor::GameEnd, 2, 0.98, 3},
    };
    for (const Case& c : cases) {
        const std::string name =
            (c.anchor == Anchor::SawThrough ? "saw through stage " + std::to_string(c.stage)
                                            : std::string("game end")) +
            " +" + std::to_string(c.seconds);
        bool found = false;
        for (std::uint64_t seed = 1; seed <= 200 && !found; ++seed) {
            Platform::Random::SetSeed(seed);
            MinigameScene s;
            s.StartPush();
            const int stage = c.anchor == Anchor::SawThrough ? c.stage : 2;
            for (int played = 0; played < stage; ++played)
                SawThroughStage(s);
            // To the anchor: this stage's saw gets through, or the game ends.
            ASSERT_TRUE(s.StepUntil([&] { return TheSaw(s).isActive; }, 2.0)) << name;
            while (TheSaw(s).isActive)
                PlaySafely(s);
            if (c.anchor == Anchor::GameEnd) {
                ASSERT_TRUE(s.StepUntil([&] { return s.Push().IsFinish(); }, 3.0)) << name;
            }
            s.RunFor(c.seconds);
            if (!s.Push().IsWakeUp() || s.Push().IsDamage()) continue;
            found = true;
            const int before = Series(s).CurrentFruitCount();
            ASSERT_TRUE(s.TapPush()) << name;
            EXPECT_EQ(s.Push().IsDamage(), !s.Push().IsFinish()) << name;
            for (int frame = 0; frame < 4000 && s.Reports().empty(); ++frame)
                PlaySafely(s);
            s.RunFor(6.0);
            ASSERT_EQ(s.Reports().size(), 1u) << name << " seed " << seed;
            EXPECT_EQ(s.Reports()[0].fruitCount, c.expected)
                << name << " seed " << seed << " count before " << before;
        }
        EXPECT_TRUE(found) << "no seed has the guard awake at " << name;
    }
}

// Whatever the rhythm, a game reports exactly once, with 0 to 3 fruits; careless rhythms lose some.
TEST(PushMinigame, EveryGameReportsExactlyOnceWhateverTheTaps) {
    int losses = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        for (int rhythm : {4, 9, 17, 0}) {
            Platform::Random::SetSeed(seed);
            std::mt19937 taps(static_cast<std::uint32_t>(seed * 31 + static_cast<std::uint64_t>(rhythm)));
            std::bernoulli_distribution tapNow(0.12);
            MinigameScene s;
            s.StartPush();
            for (int frame = 0; frame < 9000 && s.Reports().empty(); ++frame) {
                const bool tap = rhythm > 0 ? frame % rhythm == 0 : tapNow(taps);
                if (tap) (void)s.TapPush();  // after the panel fades out, taps reach nothing
                s.Step();
            }
            // Keep tapping after the report: nothing may follow it.
            for (int frame = 0; frame < 400; ++frame) {
                if (frame % 5 == 0) (void)s.TapPush();
                s.Step();
            }
            ASSERT_EQ(s.Reports().size(), 1u) << "seed " << seed << " rhythm " << rhythm;
            const int count = s.Reports()[0].fruitCount;
            EXPECT_GE(count, 0);
            EXPECT_LE(count, 3);
            losses += 3 - count;
        }
    }
    EXPECT_GT(losses, 0);
}

}  // namespace
}  // namespace OrchardlyTest
