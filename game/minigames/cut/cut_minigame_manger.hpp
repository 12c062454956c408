#pragma once

#include "game/minigames/cut/cut_minigam_stage_manager.hpp"
#include "game/minigames/cut/secateurs.hpp"
#include "game/minigames/staged_minigame.hpp"
#include "game/minigames/staging.hpp"
#include "game/ui/emoji/emoji_manager_provider.hpp"
#include "game/ui/minigames/cut_minigame_ui_provider.hpp"
#include "platform/core/object.hpp"
#include "platform/scene_data/template_ref.hpp"

namespace Internal::Scripts::MiniGames::CutMinigame {

/// The cut minigame: a series of timing stages with the secateurs, one fruit each. After the
/// last stage the panel fades out and the game finishes as every staged game does.
class CutMinigameManger : public StagedMinigame<CutMinigamStageManager> {
public:
    void StartGame(UI::TimerInteractionButton* timerInteractionButton,
                   FinishCallback onMinigameFinish) override;
    /// The stage series' report: camera return, then the plant's callback and the base finish;
    /// the panel fades out at once.
    void FinishGame(int fruitCount) override;

    float winTopOffset = 0.0f;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        MinigameBase::DescribeFields(f);
        f.Add("_secateurs", &CutMinigameManger::_secateurs).Required();
        f.Add("cutMinigameUi", &CutMinigameManger::cutMinigameUi);
        f.Add("_emojiManager", &CutMinigameManger::_emojiManager);
        f.Add("winTopOffset", &CutMinigameManger::winTopOffset);
        f.Add("_stageManagerTemplate", &CutMinigameManger::_stageManagerTemplate).Required();
        f.Add("_currentStageManager", &CutMinigameManger::_currentStageManager);
        f.Add("_resultKey", &CutMinigameManger::_resultKey);
    }

private:
    Platform::Ref<::Secateurs> _secateurs;
    UI::Minigames::Cut::CutMinigameUiProvider* cutMinigameUi = nullptr;
    UI::Emoji::EmojiManagerProvider* _emojiManager = nullptr;
};

}  // namespace Internal::Scripts::MiniGames::CutMinigame
