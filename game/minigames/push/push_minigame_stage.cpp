/*
 * Runs one stage of the push game. StartStage mounts the shared saw and sends the camera over;
 * only on arrival does the saw start and its finish signal get connected. After that either
 * FinishStage drops the fruit and reports a win after a wait, or DestroyFruit bursts it and
 * reports a loss. Both call StopSaw before Report, because the report can start the next stage,
 * which takes over the same saw within that call.
 */
#include "game/minigames/push/push_minigame_stage.hpp"

#include "game/minigames/staging.hpp"
#include "platform/async/waits.hpp"
#include "platform/core/errors.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "platform/tween/material_tweens.hpp"
#include "platform/tween/node_tweens.hpp"

namespace Internal::Scripts::MiniGames::CutMinigame {

void PushMinigameStage::OnCreate() {
    const char* missing = !_cameraPosition     ? "_cameraPosition"
                          : !_startSawPosition ? "_startSawPosition"
                                               : nullptr;
    if (missing)
        throw Platform::NullReferenceException("PushMinigameStage on '" + Owner().Name() + "': field '" +
                                               missing + "' is not set");
    if (!GetComponent<Platform::Rigidbody>())
        throw Platform::NullReferenceException("PushMinigameStage on '" + Owner().Name() +
                                               "': the fruit needs a Rigidbody on the stage's object");
}

void PushMinigameStage::OnStart() {
    if (!_rigidbody) _rigidbody = GetComponent<Platform::Rigidbody>();
}

void PushMinigameStage::OnDestroy() {
    StopSaw();
}

void PushMinigameStage::StartStage(const StageData& stageData, FinishCallback startNextStage) {
    _stageData = stageData;
    _onFinish = std::move(startNextStage);
    SawType* saw = _stageData.Saw();
    if (!saw)
        throw Platform::NullReferenceException("PushMinigameStage on '" + Owner().Name() +
                                               "': the saw is gone");
    saw->SetEnabled(true);
    // Initialize leaves `isActive` alone, so a saw stopped by the last stage stands still during
    // the flight.
    saw->Initialize(_stageData.PushMinigameUi(), _startSawPosition->GetTransform(), _particleSystem.Get());
    Platform::Ref<PushMinigameStage> self(this);
    MoveToPoint(_cameraPosition->GetTransform(), [self] {
        PushMinigameStage* stage = self.Get();
        // Without this check a late arrival would start the saw, by then possibly mounted on the
        // next stage.
        if (!stage || stage->_reported) return;  // lost to a blow during the move
        SawType* mounted = stage->_stageData.Saw();
        if (!mounted) return;
        mounted->Active();
        stage->_sawThrough = mounted->ConnectOnFinish([self] {
            if (PushMinigameStage* sawn = self.Get()) sawn->FinishStage();
        });
    });
}

void PushMinigameStage::StopSaw() {
    // Dropped before the mount check below, so a finish the saw raises for another stage can't
    // reach this one.
    _sawThrough.Reset();
    SawType* saw = _stageData.Saw();
    // Only while mounted here: by now the saw may have moved on to the next stage.
    if (!saw || !saw->GetTransform().IsChildOf(GetTransform())) return;
    saw->Disable();
    // Back under the minigame, where it outlives the stage series.
    if (Platform::Transform* series = GetTransform().Parent())
        if (Platform::Transform* minigame = series->Parent()) saw->GetTransform().SetParent(minigame, true);
}

void PushMinigameStage::FinishStage() {
    StopSaw();
    if (!_rigidbody) _rigidbody = GetComponent<Platform::Rigidbody>();
    if (auto* body = _rigidbody.Get()) body->SetIsKinematic(false);
    ReportWinAfterFall().Forget();
}

Platform::Task PushMinigameStage::ReportWinAfterFall() {
    // `_reported` stays false during this wait, so a blow within that second still loses the
    // stage, and the Report below then does nothing.
    co_await Platform::Async::Wait(kFallReportSeconds);
    Report(true);
}

void PushMinigameStage::DestroyFruit() {
    // A blow that comes when the stage has reported hits nothing.
    if (_reported) return;
    StopSaw();
    Platform::Ref<PushMinigameStage> self(this);
    // Two steps of 0.3 s, to 1.8 and then to 0: the burst takes 0.6 s, and the loss is reported
    // without waiting for it.
    Platform::Tweens::Scale(GetTransform(), kBurstScale, kBurstStepSeconds).OnComplete([self] {
        if (PushMinigameStage* stage = self.Get())
            Platform::Tweens::Scale(stage->GetTransform(), 0.0f, kBurstStepSeconds);
    });
    Report(false);
}

void PushMinigameStage::Report(bool win) {
    if (_reported) return;
    // Set before the call, which can run on into the next stage, so a report made from inside it
    // is dropped.
    _reported = true;
    // The copy keeps the callable alive even if the call replaces `_onFinish` or destroys the
    // stage.
    FinishCallback report = _onFinish;
    report(win);
}

void PushMinigameStage::MoveToPoint(const Platform::Transform& point, std::function<void()> onComplete) {
    Staging::MoveCameraTo(GetScene(), point, Staging::kCameraMoveSeconds, std::move(onComplete));
}

Platform::Camera* PushMinigameStage::GetCamera() const {
    return Platform::Camera::Main(GetScene());
}

}  // namespace Internal::Scripts::MiniGames::CutMinigame
