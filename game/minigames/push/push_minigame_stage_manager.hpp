#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/minigames/push/push_minigame_stage.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Internal::Scripts::MiniGames {

/// The root of one push game's stage series: plays its stages first to last and reports the
/// number won, once. A fresh copy of the authored series is made for every game.
class PushMinigameStageManager : public Platform::Component {
public:
    using Stage = CutMinigame::PushMinigameStage;
    using FinishGameCallback = std::function<void(int fruitCount)>;

    /// Stores both, counts from 0 and starts the first stage.
    void Initialize(const Stage::StageData& stageData, FinishGameCallback finishGame);
    /// A stage's report (and the start): closes the warning, shows the emoji and counts a win,
    /// then starts the next stage, or reports the count once the last stage is done.
    void StartNextStage(bool win);
    /// The guard's blow on the stage in progress.
    void DestroyCurrentFruit();
    /// The guard's blow aimed at `stage`: it lands only while that stage is still the one in
    /// progress and hasn't reported; otherwise it is dropped.
    void DestroyFruitOf(const Stage* stage);

    Stage* CurrentStage() const { return _currentStages.Get(); }
    bool IsFinished() const { return _finished; }
    std::int32_t CurrentIndex() const { return _currentIndex; }
    std::int32_t CurrentFruitCount() const { return _currentFruitCount; }
    const std::vector<Platform::Ref<Stage>>& Stages() const { return _stages; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_stages", &PushMinigameStageManager::_stages);
    }

    /// Refuses a series without stages (authoring error); shared with the minigame's load check.
    static void CheckStages(const PushMinigameStageManager& series);

protected:
    void OnCreate() override;

private:
    std::vector<Platform::Ref<Stage>> _stages;
    std::int32_t _currentIndex = 0;
    Stage::StageData _stageData;
    FinishGameCallback _finishGame;
    std::int32_t _currentFruitCount = 0;
    Platform::Ref<Stage> _currentStages;
    bool _finished = false;
};

}  // namespace Internal::Scripts::MiniGames
