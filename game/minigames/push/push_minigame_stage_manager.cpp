/*
 * Steps through the stages by passing each one a callback that leads back into `StartNextStage`,
 * until the index reaches the end and the count is reported. `_currentStages` names the stage in
 * progress, and both reports and blows are checked against it, so late ones from or for an earlier
 * stage have no effect.
 */
#include "game/minigames/push/push_minigame_stage_manager.hpp"

#include "game/minigames/cut/stage_series_check.hpp"

namespace Internal::Scripts::MiniGames {

void PushMinigameStageManager::CheckStages(const PushMinigameStageManager& series) {
    RequireStages(series.Owner(), "PushMinigameStageManager", series._stages);
}

void PushMinigameStageManager::OnCreate() {
    CheckStages(*this);
}

void PushMinigameStageManager::Initialize(const Stage::StageData& stageData, FinishGameCallback finishGame) {
    _stageData = stageData;
    _finishGame = std::move(finishGame);
    // `_currentIndex` and `_finished` aren't reset here, so an instance plays through once and a
    // new game needs a new copy.
    _currentFruitCount = 0;
    StartNextStage(false);
}

void PushMinigameStageManager::StartNextStage(bool win) {
    if (_finished) return;
    // An index of 0 means the call from `Initialize`, whose `false` is no lost stage. With three
    // stages and win, loss, win, the count goes 1, 1, 2, and the third report finds index 3 and
    // finishes with 2.
    if (_currentIndex > 0) {
        if (auto* panel = _stageData.PushMinigameUi()) panel->CloseWarning();
        if (auto* emoji = _stageData.EmojiManager()) {
            if (win)
                emoji->ShowHappyEmoji();
            else
                emoji->ShowCryEmoji();
        }
        if (win) ++_currentFruitCount;
    }
    if (auto* panel = _stageData.PushMinigameUi()) panel->Initialize();
    if (_currentIndex < static_cast<std::int32_t>(_stages.size())) {
        Stage* stage = _stages[static_cast<std::size_t>(_currentIndex)].Get();
        _currentStages = stage;
        ++_currentIndex;
        // Only the stage in progress may move the series on.
        Platform::Ref<Stage> reporter(stage);
        stage->StartStage(_stageData, [this, reporter](bool won) {
            if (reporter.Get() == _currentStages.Get()) StartNextStage(won);
        });
        return;
    }
    _finished = true;
    _currentStages = nullptr;
    if (_finishGame) _finishGame(_currentFruitCount);
}

void PushMinigameStageManager::DestroyCurrentFruit() {
    DestroyFruitOf(_currentStages.Get());
}

void PushMinigameStageManager::DestroyFruitOf(const Stage* stage) {
    Stage* current = _currentStages.Get();
    // The null test matters: a null target would equal an empty `_currentStages` and be
    // dereferenced.
    if (_finished || !stage || stage != current || current->HasReported()) return;
    current->DestroyFruit();
}

}  // namespace Internal::Scripts::MiniGames
