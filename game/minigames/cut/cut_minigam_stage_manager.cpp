/*
 * Walks a list of stages in order, each stage's report starting the next one, and hands the number
 * of wins to a callback after the last.
 */
#include "game/minigames/cut/cut_minigam_stage_manager.hpp"

#include "game/minigames/cut/stage_series_check.hpp"

namespace Internal::Scripts::MiniGames::CutMinigame {

void CutMinigamStageManager::CheckStages(const CutMinigamStageManager& series) {
    RequireStages(series.Owner(), "CutMinigamStageManager", series._stages);
}

void CutMinigamStageManager::OnCreate() {
    CheckStages(*this);
}

void CutMinigamStageManager::Initialize(const CutMinigameStage::StageData& stageData,
                                        FinishGameCallback finishGame) {
    _stageData = stageData;
    _finishGame = std::move(finishGame);
    // The stage index is not reset here, so an instance plays its series once; a new game needs a
    // new instance.
    _currentFruitCount = 0;
    StartNextStage(false);
}

void CutMinigamStageManager::StartNextStage(bool win) {
    // Two stages, the first won and the second lost: the start moves the index to 1, the win makes
    // the count 1 and the index 2, and the loss finds 2 >= 2 and reports 1.
    if (win) ++_currentFruitCount;
    if (_currentIndex >= static_cast<std::int32_t>(_stages.size())) {
        if (_finishGame) _finishGame(_currentFruitCount);
        return;
    }
    CutMinigameStage& stage = *_stages[static_cast<std::size_t>(_currentIndex)].Get();
    stage.StartStage(_stageData, [this](bool won) { StartNextStage(won); });
    ++_currentIndex;
}

}  // namespace Internal::Scripts::MiniGames::CutMinigame
