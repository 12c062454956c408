/*
 * Runs one push game from the first tap to the report. `StartGame` builds a fresh stage series,
 * starts its first stage and launches the guard's sleep and wake loop beside it. Taps go to
 * `OnTap`, which steers the saw while the guard sleeps and starts an attack while it is awake. The
 * series reports its count to `FinishGame`, which returns the camera before the plant's callback
 * is called. `_isWakeUp`, `_isDamage` and `_isFinish` are the state that the loop, the taps and
 * the attacks share.
 */
#include "game/minigames/push/push_minigame.hpp"

#include "game/minigames/camera_shaker.hpp"
#include "platform/async/waits.hpp"
#include "platform/core/errors.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"

namespace Internal::Scripts::MiniGames {

namespace {

const PushMinigameStageManager& TemplateSeries(const Platform::TemplateRef<PushMinigameStageManager>& ref,
                                               const Platform::SceneObject& owner) {
    // Reads the series from the template's own root, so it can be checked without making a copy in
    // the scene.
    const Platform::SceneObject* root = ref.Root();
    const PushMinigameStageManager* series = root ? root->GetComponent<PushMinigameStageManager>() : nullptr;
    if (!series)
        throw Platform::NullReferenceException(
            "PushMinigame on '" + owner.Name() +
            "': field '_stageManagerTemplate' names no PushMinigameStageManager");
    return *series;
}

}  // namespace

void PushMinigame::OnCreate() {
    PushMinigameStageManager::CheckStages(TemplateSeries(_stageManagerTemplate, Owner()));
    const char* missing = !_saw ? "saw" : !_attackPosition ? "_attackPosition" : nullptr;
    if (missing)
        throw Platform::NullReferenceException("PushMinigame on '" + Owner().Name() + "': field '" + missing +
                                               "' is not set");
}

void PushMinigame::OnStart() {
    if (auto* sleep = _particleSystem.Get()) sleep->Play();
}

::PushMinigameUi& PushMinigame::Panel() const {
    ::PushMinigameUi* panel = pushMinigameUi ? pushMinigameUi->Item().Get() : nullptr;
    if (!panel)
        throw Platform::NullReferenceException("PushMinigame on '" + Owner().Name() +
                                               "': no PushMinigameUi is provided");
    return *panel;
}

::EmojiManager* PushMinigame::Emoji() const {
    return _emojiManager ? _emojiManager->Item().Get() : nullptr;
}

void PushMinigame::StartGame(UI::TimerInteractionButton* timerInteractionButton,
                             FinishCallback onMinigameFinish) {
    // Checked before anything changes: a game that can't run must not take the farm away.
    ::PushMinigameUi& panel = Panel();
    PushMinigameStageManager::CheckStages(TemplateSeries(_stageManagerTemplate, Owner()));
    (void)Staging::MainCameraNode(GetScene());

    // Must be false before `StartWakeUping` runs, as its loop tests this flag first and would end
    // at once after an earlier game.
    _isFinish = false;
    _onMinigameFinish = std::move(onMinigameFinish);
    // Has to come before `Initialize` below, which works on the series created here.
    ResetMinigame();
    panel.CloseWarning();
    panel.FadeIn();
    Platform::Ref<PushMinigame> self(this);
    // Added anew for every game, because the panel's `FadeOut` removes all listeners from `Touch`.
    panel.Touch->AddListener([self] {
        if (PushMinigame* game = self.Get()) game->OnTap();
    });
    const CutMinigame::PushMinigameStage::StageData data(&panel, _saw.Get(), Emoji(), 1.0f);
    _currentStageManager->Initialize(data, [self](int fruitCount) {
        if (PushMinigame* game = self.Get()) game->FinishGame(fruitCount);
    });
    StartWakeUping().Forget();
    // The first stage's move has begun but not yet moved the camera: this is the view before.
    _cameraStart = Staging::RememberCamera(GetScene());
    // The base gets no callback: this class keeps it in `_onMinigameFinish` and calls it itself
    // once the camera is back.
    MinigameBase::StartGame(timerInteractionButton, nullptr);
}

void PushMinigame::OnTap() {
    // Once the game has ended no tap starts anything: no blow can follow the report.
    if (_isDamage || _isFinish) return;
    if (!_isWakeUp) {
        if (SawType* blade = _saw.Get()) blade->ChangeDirection();
        return;
    }
    // Blocks further taps until `Attack` clears it after the blow, so tapping on can't stack
    // strikes.
    _isDamage = true;
    PushMinigameStageManager* series = _currentStageManager.Get();
    // The stage is picked now, not when the blow lands, and the task is kept so that `WakeUp` can
    // wait for it.
    tasks.push_back(
        Attack(Platform::Ref<CutMinigame::PushMinigameStage>(series ? series->CurrentStage() : nullptr)));
}

Platform::Task PushMinigame::StartWakeUping() {
    // The flag is tested between cycles, so a finish during `WakeUp` lets that cycle run out
    // before the loop ends.
    while (!_isFinish) {
        SetTimeToWakeUp();
        co_await WakeUp();
    }
}

void PushMinigame::SetTimeToWakeUp() {
    _timeSpan = Platform::TimeSpanFromSeconds(Platform::Random::Range(kMinSleepSeconds, kMaxSleepSeconds));
}

// One cycle of sleep, warning and waking. With a `_timeSpan` of 3 s the warning comes at 3 s, the
// guard wakes at 5 s and falls asleep again at 7 s at the earliest, later if an attack is still
// running.
Platform::Task PushMinigame::WakeUp() {
    if (_isFinish) co_return;
    co_await Platform::Async::Wait(_timeSpan);
    if (auto* sleep = _particleSystem.Get()) sleep->Stop();
    auto emojiShowing = [this] {
        ::EmojiManager* emoji = Emoji();
        return emoji && emoji->EmojiShow;
    };
    // The warning is held back while an emoji is showing. The test is repeated after the warning
    // time, so a warning skipped here can still appear as the guard wakes.
    if (!emojiShowing()) Panel().ShowWarning();
    co_await Platform::Async::Wait(kWarningSeconds);
    if (!emojiShowing()) Panel().ShowWarning();
    _isWakeUp = true;
    if (auto* guard = _animator.Get()) guard->SetBool("WakeUp", true);
    co_await Platform::Async::Wait(kAwakeSeconds);
    // Keeps the guard awake until every strike has ended, including any begun during this wait;
    // otherwise it could lie down in the middle of a blow.
    co_await Platform::Async::WaitUntil([this] {
        for (const Platform::Task& attack : tasks)
            if (!attack.IsDone()) return false;
        return true;
    });
    tasks.clear();
    if (auto* guard = _animator.Get()) guard->SetBool("WakeUp", false);
    if (auto* sleep = _particleSystem.Get()) sleep->Play();
    Panel().CloseWarning();
    _isWakeUp = false;
}

Platform::Task PushMinigame::Attack() {
    PushMinigameStageManager* series = _currentStageManager.Get();
    return Attack(Platform::Ref<CutMinigame::PushMinigameStage>(series ? series->CurrentStage() : nullptr));
}

Platform::Task PushMinigame::Attack(Platform::Ref<CutMinigame::PushMinigameStage> target) {
    Panel().CloseWarning();
    co_await Staging::MoveCameraTo(GetScene(), _attackPosition->GetTransform());
    if (auto* guard = _animator.Get()) guard->SetTrigger("Attack");
    if (auto* sound = _audioSource.Get()) sound->Play();
    Features::CameraShaker::ShakeActiveCamera(GetScene());
    co_await Platform::Async::Wait(kBlowSeconds);
    // The blow lands on the stage the tap was made in, if it is still in progress.
    if (PushMinigameStageManager* series = _currentStageManager.Get()) series->DestroyFruitOf(target.Get());
    _isDamage = false;
}

void PushMinigame::FinishGame(int fruitCount) {
    if (_isFinish) return;
    // Set before the closing pause, so taps stop counting at once and a second report returns
    // above.
    _isFinish = true;
    Finish(fruitCount).Forget();
}

Platform::Task PushMinigame::Finish(int fruitCount) {
    co_await Platform::Async::Wait(kFinishPauseSeconds);
    Panel().FadeOut();
    Platform::Ref<PushMinigame> self(this);
    MoveToStartPosition([self, fruitCount] {
        PushMinigame* game = self.Get();
        if (!game) return;
        // Taken out of the field before the call, so it can't run twice and a callback stored
        // during the call isn't wiped afterwards.
        FinishCallback report = std::move(game->_onMinigameFinish);
        game->_onMinigameFinish = nullptr;
        if (report) report(fruitCount);
        // Named with its class to reach the base version; a plain call would return at the
        // `_isFinish` test and leave the farm UI hidden.
        game->MinigameBase::FinishGame(fruitCount);
    });
}

void PushMinigame::ResetMinigame() {
    if (PushMinigameStageManager* current = _currentStageManager.Get()) {
        // The saw belongs to the minigame: it must not go with the old series.
        if (SawType* blade = _saw.Get(); blade && blade->GetTransform().IsChildOf(current->GetTransform()))
            blade->GetTransform().SetParent(&GetTransform(), true);
        GetScene().Destroy(current->Owner());
    }
    _currentStageManager = &_stageManagerTemplate.Instantiate(GetScene(), &GetTransform());
}

void PushMinigame::MoveToStartPosition(std::function<void()> onComplete) {
    Staging::ReturnCamera(GetScene(), _cameraStart, Staging::kCameraMoveSeconds, std::move(onComplete));
}

}  // namespace Internal::Scripts::MiniGames
