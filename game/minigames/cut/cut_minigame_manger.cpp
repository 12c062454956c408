#include "game/minigames/cut/cut_minigame_manger.hpp"

namespace Internal::Scripts::MiniGames::CutMinigame {

void CutMinigameManger::StartGame(UI::TimerInteractionButton* timerInteractionButton,
                                  FinishCallback onMinigameFinish) {
    ::EmojiManager* emoji = _emojiManager ? _emojiManager->Item().Get() : nullptr;
    ::CutMinigameUi& panel = BeginGame<::CutMinigameUi>(cutMinigameUi, std::move(onMinigameFinish));
    const CutMinigameStage::StageData data(_secateurs.Get(), &panel, emoji, winTopOffset);
    panel.ShowWinZone(winTopOffset);
    BeginScore(panel.Score());
    _currentStageManager->Initialize(data, [this](int fruitCount) { FinishGame(fruitCount); });
    panel.FadeIn();
    // The first stage's move has begun but not yet moved the camera: the base remembers the
    // view before it.
    MinigameBase::StartGame(timerInteractionButton, nullptr);
}

void CutMinigameManger::FinishGame(int fruitCount) {
    ReturnAndReport(fruitCount);
    ProvidedPanel<::CutMinigameUi>(cutMinigameUi).FadeOut();
}

}  // namespace Internal::Scripts::MiniGames::CutMinigame
