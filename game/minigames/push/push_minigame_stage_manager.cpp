/*
 * Turns each stage's report into feedback on the panel and the emoji, and passes a guard's blow
 * only to the stage in progress.
 */
#include "game/minigames/push/push_minigame_stage_manager.hpp"

namespace Internal::Scripts::MiniGames {

void PushMinigameStageManager::OnStageReported(bool win) {
    if (auto* panel = Data().PushMinigameUi()) {
        panel->CloseWarning();
        if (auto* score = panel->Score()) {
            // Read now, before the next stage mounts the saw elsewhere.
            if (auto* saw = Data().Saw()) score->PlaceVerdictAt(saw->GetTransform().Position());
            score->Judge(win);
        }
    }
    if (auto* emoji = Data().EmojiManager()) {
        if (win)
            emoji->ShowHappyEmoji();
        else
            emoji->ShowCryEmoji();
    }
}

void PushMinigameStageManager::BeforeStage() {
    // Also runs after the last stage: three stages make four calls.
    if (auto* panel = Data().PushMinigameUi()) panel->Initialize();
}

void PushMinigameStageManager::DestroyCurrentFruit() {
    DestroyFruitOf(CurrentStage());
}

void PushMinigameStageManager::DestroyFruitOf(const Stage* stage) {
    Stage* current = CurrentStage();
    // A blow aimed at an earlier stage fails the pointer comparison.
    if (IsFinished() || !stage || stage != current || current->HasReported()) return;
    current->DestroyFruit();
}

}  // namespace Internal::Scripts::MiniGames
