#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/minigames/cut/cut_minigame_stage.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Internal::Scripts::MiniGames::CutMinigame {

/// The root of one cut game's stage series: plays its stages first to last and reports the
/// number won. A fresh copy of the authored series is made for every game.
class CutMinigamStageManager : public Platform::Component {
public:
    using FinishGameCallback = std::function<void(int fruitCount)>;

    /// Stores both, counts from 0 and starts the first stage.
    void Initialize(const CutMinigameStage::StageData& stageData, FinishGameCallback finishGame);
    /// A stage's report (and the start): counts a win, then starts the next stage, or reports
    /// the count once the last stage is done.
    void StartNextStage(bool win);

    std::int32_t CurrentIndex() const { return _currentIndex; }
    std::int32_t CurrentFruitCount() const { return _currentFruitCount; }
    const std::vector<Platform::Ref<CutMinigameStage>>& Stages() const { return _stages; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_stages", &CutMinigamStageManager::_stages);
    }

    /// Refuses a series without stages (authoring error); shared with the minigame's load check.
    static void CheckStages(const CutMinigamStageManager& series);

protected:
    void OnCreate() override;

private:
    std::vector<Platform::Ref<CutMinigameStage>> _stages;
    std::int32_t _currentIndex = 0;
    CutMinigameStage::StageData _stageData;
    FinishGameCallback _finishGame;
    std::int32_t _currentFruitCount = 0;
};

}  // namespace Internal::Scripts::MiniGames::CutMinigame
