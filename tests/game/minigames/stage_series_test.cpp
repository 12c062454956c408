#include <gtest/gtest.h>

#include "platform/core/errors.hpp"
#include "tests/game/minigames/minigame_scene.hpp"

namespace OrchardlyTest {
namespace {

// A stage series without stages would end its game before the camera was remembered and
// report at once: the scene that authors one says so when it loads, naming object and field,
// and neither game starts (the farm stays as it is).
TEST(StageSeries, WithoutStagesIsRefusedWhenTheSceneLoadsAndNoGameStarts) {
    MinigameScene s("tests/game/fixtures/minigames_empty_stages.scene.json", "tests/game/fixtures/minigames");
    s.ExpectErrors();
    EXPECT_TRUE(
        s.Logs().HasError("CutMinigamStageManager on 'EmptyCutStages': field '_stages' holds no stage"));
    EXPECT_TRUE(
        s.Logs().HasError("PushMinigameStageManager on 'EmptyPushStages': field '_stages' holds no stage"));
    EXPECT_TRUE(s.Logs().HasError("CutMinigamStageManager on 'LooseSeries': field '_stages' holds no stage"));

    EXPECT_THROW(s.StartCut(), Platform::InvalidOperationException);
    EXPECT_THROW(s.StartPush(), Platform::InvalidOperationException);
    s.RunFor(3.0);
    EXPECT_FALSE(s.Cut().IsPlaying());
    EXPECT_FALSE(s.Push().IsPlaying());
    EXPECT_TRUE(s.Reports().empty());
    EXPECT_TRUE(s.GetScene().Find("Canvas/Joystick")->ActiveSelf());
}

}  // namespace
}  // namespace OrchardlyTest
