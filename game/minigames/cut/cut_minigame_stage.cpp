/*
 * Carries one stage from camera flight to reported result, each phase started by the end of the
 * one before. Starting the stage stores the shared data and the callback, then sends the camera
 * off; its arrival starts both sweeps and binds the button. A tap stops the sweeps, judges the
 * marker and starts the cut, and the end of the cut hands the result to the stored callback.
 */
#include "game/minigames/cut/cut_minigame_stage.hpp"

#include "game/minigames/staging.hpp"
#include "platform/core/errors.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"

namespace Internal::Scripts::MiniGames::CutMinigame {

// Checks in declaration order and names just the first unset node, so a stage with several gaps
// reports them one at a time.
void CutMinigameStage::OnCreate() {
    const char* missing = !_cameraPosition  ? "_cameraPosition"
                          : !_startPosition ? "_startPosition"
                          : !_endPosition   ? "_endPosition"
                                            : nullptr;
    if (missing)
        throw Platform::NullReferenceException("CutMinigameStage on '" + Owner().Name() + "': field '" +
                                               missing + "' is not set");
}

// The touch handler captures a bare `this`, so its connection must not outlive the stage.
void CutMinigameStage::OnDestroy() {
    Unbind();
}

void CutMinigameStage::StartStage(const StageData& stageData, FinishCallback startNextStage) {
    _stageData = stageData;
    _onFinish = std::move(startNextStage);
    // The flight can outlast the stage, so the callback holds a `Ref` and does nothing if the
    // stage is gone on arrival.
    Platform::Ref<CutMinigameStage> self(this);
    MoveToPoint(_cameraPosition->GetTransform(), [self] {
        if (CutMinigameStage* stage = self.Get()) stage->BeginPlayPhase();
    });
}

void CutMinigameStage::BeginPlayPhase() {
    ::Secateurs* secateurs = _stageData.Secateurs();
    ::CutMinigameUi* ui = _stageData.CutMinigameUi();
    // Looked up only now, since either object may have been destroyed during the flight.
    if (!secateurs || !ui)
        throw Platform::NullReferenceException("CutMinigameStage on '" + Owner().Name() +
                                               "': the secateurs or the cut panel are gone");
    // The start goes in as a whole transform, the end only as a world height.
    secateurs->StartMove(_startPosition->GetTransform(), _endPosition->GetTransform().Position().y);
    ui->StartMoveProgressBar();
    if (Platform::Button* touch = ui->Touch.Get()) _touch = touch->Connect([this] { FinishStage(); });
}

void CutMinigameStage::Unbind() {
    _touch.Reset();
}

void CutMinigameStage::FinishStage() {
    // Ignores further calls until the cut has ended and been reported.
    if (_isFinishing) return;
    _isFinishing = true;
    Unbind();
    ::Secateurs* secateurs = _stageData.Secateurs();
    ::CutMinigameUi* ui = _stageData.CutMinigameUi();
    if (!secateurs || !ui)
        throw Platform::NullReferenceException("CutMinigameStage on '" + Owner().Name() +
                                               "': the secateurs or the cut panel are gone");
    // Both sweeps stop before the offset is read, so the verdict matches the marker as it stands.
    // With a threshold of 40, an offset of 39.9 wins and 40 loses.
    secateurs->KillAnimation();
    ui->KillAnimation();
    const bool win = CheckWin(ui->GetPointTopOffset());
    // Judged now, so the last stage's result shows during its cut, before the camera returns.
    if (auto* score = ui->Score()) {
        // Over the stalk (the stage's own node) at the height of the cut.
        glm::vec3 cut = GetTransform().Position();
        cut.y = secateurs->GetTransform().Position().y;
        score->PlaceVerdictAt(cut);
        score->Judge(win);
    }
    Platform::Ref<CutMinigameStage> self(this);
    secateurs->Cut([self, win] {
        CutMinigameStage* stage = self.Get();
        if (!stage) return;  // the series was reset mid-cut
        // The report may start the next stage or end the game; copy it first.
        FinishCallback report = stage->_onFinish;
        report(win);
        stage->_isFinishing = false;
    });
    // The emoji manager is optional: without one the stage runs on, whereas missing secateurs or
    // panel throw.
    if (::EmojiManager* emoji = _stageData.EmojiManager()) {
        if (win)
            emoji->ShowHappyEmoji();
        else
            emoji->ShowCryEmoji();
    }
}

void CutMinigameStage::MoveToPoint(const Platform::Transform& point, std::function<void()> onComplete) {
    Staging::MoveCameraTo(GetScene(), point, Staging::kCameraMoveSeconds, std::move(onComplete));
}

Platform::Camera* CutMinigameStage::GetCamera() const {
    return Platform::Camera::Main(GetScene());
}

}  // namespace Internal::Scripts::MiniGames::CutMinigame
