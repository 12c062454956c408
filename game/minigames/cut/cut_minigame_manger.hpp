#pragma once

#include <functional>

#include "game/minigames/cut/cut_minigam_stage_manager.hpp"
#include "game/minigames/cut/secateurs.hpp"
#include "game/minigames/minigame_base.hpp"
#include "game/minigames/staging.hpp"
#include "game/ui/emoji/emoji_manager_provider.hpp"
#include "game/ui/minigames/cut_minigame_ui_provider.hpp"
#include "platform/core/object.hpp"
#include "platform/scene_data/template_ref.hpp"

namespace Internal::Scripts::MiniGames::CutMinigame {

/// The cut minigame: a series of timing stages with the secateurs, one fruit each. It remembers
/// the camera before the first stage's move, and after the last stage flies it back and reports
/// the fruits won, then gives the farm back.
class CutMinigameManger : public MinigameBase {
public:
    void StartGame(UI::TimerInteractionButton* timerInteractionButton,
                   FinishCallback onMinigameFinish) override;
    /// The stage series' report: camera return (1 s), then the plant's callback and the base
    /// finish; the panel fades out at once.
    void FinishGame(int fruitCount) override;
    /// A fresh copy of the authored stage series replaces the one in use.
    void ResetMinigame() override;
    void MoveToStartPosition(std::function<void()> onComplete);

    CutMinigamStageManager* CurrentStageManager() const { return _currentStageManager.Get(); }
    const Staging::CameraView& CameraStart() const { return _cameraStart; }

    float winTopOffset = 0.0f;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        MinigameBase::DescribeFields(f);
        f.Add("_secateurs", &CutMinigameManger::_secateurs);
        f.Add("cutMinigameUi", &CutMinigameManger::cutMinigameUi);
        f.Add("_emojiManager", &CutMinigameManger::_emojiManager);
        f.Add("winTopOffset", &CutMinigameManger::winTopOffset);
        f.Add("_stageManagerTemplate", &CutMinigameManger::_stageManagerTemplate);
        f.Add("_currentStageManager", &CutMinigameManger::_currentStageManager);
    }

protected:
    /// Refuses an authored stage series (template or initial copy) without stages.
    void OnCreate() override;

private:
    ::CutMinigameUi& Panel() const;

    Platform::Ref<::Secateurs> _secateurs;
    UI::Minigames::Cut::CutMinigameUiProvider* cutMinigameUi = nullptr;
    UI::Emoji::EmojiManagerProvider* _emojiManager = nullptr;
    Platform::TemplateRef<CutMinigamStageManager> _stageManagerTemplate;
    Platform::Ref<CutMinigamStageManager> _currentStageManager;
    Staging::CameraView _cameraStart;
    FinishCallback _onMinigameFinish;
};

}  // namespace Internal::Scripts::MiniGames::CutMinigame
