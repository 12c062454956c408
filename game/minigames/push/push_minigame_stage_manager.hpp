#pragma once

#include "game/minigames/push/push_minigame_stage.hpp"
#include "game/minigames/stage_series.hpp"

namespace Internal::Scripts::MiniGames {

/// The root of one push game's stage series. Between stages the warning closes and the emoji
/// shows the last stage's outcome; every stage starts with an empty progress bar.
class PushMinigameStageManager : public StageSeries<CutMinigame::PushMinigameStage> {
public:
    /// The guard's blow on the stage in progress.
    void DestroyCurrentFruit();
    /// The guard's blow aimed at `stage`: it lands only while that stage is still the one in
    /// progress and hasn't reported; otherwise it is dropped.
    void DestroyFruitOf(const Stage* stage);

protected:
    void OnStageReported(bool win) override;
    void BeforeStage() override;
};

}  // namespace Internal::Scripts::MiniGames
