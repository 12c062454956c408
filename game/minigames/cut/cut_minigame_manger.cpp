/*
 * Runs one cut game from start to finish. StartGame checks its references, swaps in a fresh stage
 * series and hands it the data the stages share; the series later calls FinishGame with the fruit
 * count. The camera then flies back, and on its arrival the caller's callback runs, followed by
 * the base class's finish. Between start and finish the callback waits in _onMinigameFinish, and
 * _cameraStart holds the view to return to.
 */
#include "game/minigames/cut/cut_minigame_manger.hpp"

#include "platform/core/errors.hpp"
#include "platform/scene/scene.hpp"

namespace Internal::Scripts::MiniGames::CutMinigame {

namespace {

const CutMinigamStageManager& TemplateSeries(const Platform::TemplateRef<CutMinigamStageManager>& ref,
                                             const Platform::SceneObject& owner) {
    const Platform::SceneObject* root = ref.Root();
    // A template without a root and a root without the component both give null here and share one
    // error.
    const CutMinigamStageManager* series = root ? root->GetComponent<CutMinigamStageManager>() : nullptr;
    if (!series)
        throw Platform::NullReferenceException(
            "CutMinigameManger on '" + owner.Name() +
            "': field '_stageManagerTemplate' names no CutMinigamStageManager");
    return *series;
}

}  // namespace

void CutMinigameManger::OnCreate() {
    CutMinigamStageManager::CheckStages(TemplateSeries(_stageManagerTemplate, Owner()));
    if (!_secateurs)
        throw Platform::NullReferenceException("CutMinigameManger on '" + Owner().Name() +
                                               "': field '_secateurs' is not set");
}

::CutMinigameUi& CutMinigameManger::Panel() const {
    ::CutMinigameUi* panel = cutMinigameUi ? cutMinigameUi->Item().Get() : nullptr;
    if (!panel)
        throw Platform::NullReferenceException("CutMinigameManger on '" + Owner().Name() +
                                               "': no CutMinigameUi is provided");
    return *panel;
}

void CutMinigameManger::StartGame(UI::TimerInteractionButton* timerInteractionButton,
                                  FinishCallback onMinigameFinish) {
    // Checked before anything changes: a game that can't run must not take the farm away.
    ::CutMinigameUi& panel = Panel();
    (void)Staging::MainCameraNode(GetScene());
    CutMinigamStageManager::CheckStages(TemplateSeries(_stageManagerTemplate, Owner()));
    ::EmojiManager* emoji = _emojiManager ? _emojiManager->Item().Get() : nullptr;

    _onMinigameFinish = std::move(onMinigameFinish);
    // Has to come before Initialize, which runs on the new series this puts into
    // _currentStageManager.
    ResetMinigame();
    const CutMinigameStage::StageData data(_secateurs.Get(), &panel, emoji, winTopOffset);
    panel.ShowWinZone(winTopOffset);
    _currentStageManager->Initialize(data, [this](int fruitCount) { FinishGame(fruitCount); });
    panel.FadeIn();
    // The first stage's move has begun but not yet moved the camera: this is the view before.
    _cameraStart = Staging::RememberCamera(GetScene());
    // The base gets no callback, because FinishGame calls the stored one itself once the camera is
    // back.
    MinigameBase::StartGame(timerInteractionButton, nullptr);
}

void CutMinigameManger::FinishGame(int fruitCount) {
    // The camera flight outlasts this call, so its callback holds a reference and does nothing if
    // the game was destroyed meanwhile.
    Platform::Ref<CutMinigameManger> self(this);
    MoveToStartPosition([self, fruitCount] {
        CutMinigameManger* game = self.Get();
        if (!game) return;
        // Moved out and cleared before the call, so the field is already empty while the callback
        // runs. The explicit null is needed because a moved-from std::function has an unspecified
        // state.
        FinishCallback report = std::move(game->_onMinigameFinish);
        game->_onMinigameFinish = nullptr;
        if (report) report(fruitCount);
        game->MinigameBase::FinishGame(fruitCount);
    });
    Panel().FadeOut();
}

void CutMinigameManger::ResetMinigame() {
    // Destroys the object that carries the series, not just the component. In the first game this
    // can be a copy already set in the scene data.
    if (CutMinigamStageManager* current = _currentStageManager.Get()) GetScene().Destroy(current->Owner());
    _currentStageManager = &_stageManagerTemplate.Instantiate(GetScene(), &GetTransform());
}

void CutMinigameManger::MoveToStartPosition(std::function<void()> onComplete) {
    Staging::ReturnCamera(GetScene(), _cameraStart, Staging::kCameraMoveSeconds, std::move(onComplete));
}

}  // namespace Internal::Scripts::MiniGames::CutMinigame
