// The farm's level on the HUD of the shipped game.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/support/progress_game.hpp"
#include "tests/support/temp_folder.hpp"

using namespace OrchardlyTest;

TEST(FarmLevel, ExperienceCrossingAThresholdRaisesTheLevelOnceAndTellsWhatItUnlocked) {
    KestrelTest::TempFolder data;
    ProgressGame run(data.Path());
    ASSERT_EQ(run.Hud().Level(), 1u);
    run.Pay(run.Experience(), 29);
    run.Step();
    EXPECT_EQ(run.Hud().Level(), 1u);
    EXPECT_EQ(run.Hud().NoticesShown(), 0);
    EXPECT_NEAR(run.Hud().Progress(), 29.0f / 30.0f, 1e-4f);
    // One more crosses the first threshold (30): level 2, which unlocks the golden pear seedling.
    run.Pay(run.Experience(), 1);
    run.Pay(run.Experience(), 5);
    run.Step();
    EXPECT_EQ(run.Hud().Level(), 2u);
    EXPECT_EQ(run.Hud().NoticesShown(), 1);
    auto* line = run.Scene().Find("Canvas/NextGoal");
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->ActiveSelf()) << "the notice shows during the tutorial too";
    auto* label = line->GetComponentInChildren<Platform::LocalizedLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Key(), LevelHud::kLevelUpKey);
    EXPECT_EQ(label->Arguments(), (std::vector<std::string>{"2", "Golden pear seedling, New beds"}));
    // More experience within the level is no news; the notice goes after its time.
    run.Pay(run.Experience(), 10);
    run.Step(5 * 60);
    EXPECT_EQ(run.Hud().NoticesShown(), 1);
    EXPECT_FALSE(line->ActiveSelf()) << "the next goal waits for the end of the tutorial";
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}
