/*
 * Runs the guard's sleep cycle beside the player's taps, the two meeting in a few shared flags.
 * StartGame connects the taps, sets up the stage series and starts the loop of WakeUp cycles. A
 * tap turns the saw while the guard sleeps and starts an Attack while it is awake; WakeUp waits
 * for those attacks before the guard lies down. The series' report reaches FinishGame, which ends
 * taps and further cycles, then pauses and reports.
 */
#include "game/minigames/push/push_minigame.hpp"

#include <cmath>
#include <string>

#include "game/minigames/camera_shaker.hpp"
#include "platform/async/waits.hpp"
#include "platform/core/errors.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"

namespace Internal::Scripts::MiniGames {

void PushMinigame::OnStart() {
    if (auto* sleep = _particleSystem.Get()) sleep->Play();
}

::EmojiManager* PushMinigame::Emoji() const {
    return _emojiManager ? _emojiManager->Item().Get() : nullptr;
}

void PushMinigame::StartGame(UI::TimerInteractionButton* timerInteractionButton,
                             FinishCallback onMinigameFinish) {
    ::PushMinigameUi& panel = BeginGame<::PushMinigameUi>(pushMinigameUi, std::move(onMinigameFinish));
    // Cleared before StartWakeUping, whose loop would otherwise end at once when the game is
    // played again.
    _isFinish = false;
    panel.CloseWarning();
    BeginScore(panel.Score());
    panel.FadeIn();
    // Both callbacks go through this reference, so one that arrives after the game object is gone
    // does nothing.
    Platform::Ref<PushMinigame> self(this);
    _taps = panel.Touch->Connect([self] {
        if (PushMinigame* game = self.Get()) game->OnTap();
    });
    const CutMinigame::PushMinigameStage::StageData data(&panel, _saw.Get(), Emoji(), 1.0f);
    _currentStageManager->Initialize(data, [self](int fruitCount) {
        if (PushMinigame* game = self.Get()) game->FinishGame(fruitCount);
    });
    StartWakeUping().Forget();
    // The first stage's move has begun but not yet moved the camera: the base remembers the
    // view before it.
    MinigameBase::StartGame(timerInteractionButton, nullptr);
}

void PushMinigame::OnTap() {
    // Once the game has ended no tap starts anything: no blow can follow the report.
    if (_isDamage || _isFinish) return;
    if (!_isWakeUp) {
        if (SawType* blade = _saw.Get()) blade->ChangeDirection();
        return;
    }
    // Set before the attack starts, so further taps during the camera move and the blow are
    // ignored until Attack clears it.
    _isDamage = true;
    // The stage is taken now, not when the blow lands, because the series may move on in between.
    PushMinigameStageManager* series = _currentStageManager.Get();
    tasks.push_back(
        Attack(Platform::Ref<CutMinigame::PushMinigameStage>(series ? series->CurrentStage() : nullptr)));
}

Platform::Task PushMinigame::StartWakeUping() {
    // The flag is read between cycles: a cycle already past its own first check when the game
    // finishes runs to its end.
    while (!_isFinish) {
        SetTimeToWakeUp();
        co_await WakeUp();
    }
}

void PushMinigame::SetTimeToWakeUp() {
    // With a bonus of 2 s the draw of 1 to 6 s becomes 3 to 8 s.
    _timeSpan = Platform::TimeSpanFromSeconds(Platform::Random::Range(kMinSleepSeconds, kMaxSleepSeconds) +
                                              _sleepBonusSeconds);
}

void PushMinigame::SetSleepBonusSeconds(double seconds) {
    // NaN needs the finite test: NaN < 0.0 is false, so the second test alone would let it
    // through.
    if (!std::isfinite(seconds) || seconds < 0.0)
        throw Platform::ArgumentOutOfRangeException("PushMinigame on '" + Owner().Name() +
                                                    "': a sleep bonus of " + std::to_string(seconds) +
                                                    " s is not 0 or more");
    _sleepBonusSeconds = seconds;
}

// For a sleep of 3 s the warning comes at 3 s, the guard wakes at 5 s and lies down at 7 s, or
// later if an attack is still running.
Platform::Task PushMinigame::WakeUp() {
    if (_isFinish) co_return;
    co_await Platform::Async::Wait(_timeSpan);
    if (auto* sleep = _particleSystem.Get()) sleep->Stop();
    auto emojiShowing = [this] {
        ::EmojiManager* emoji = Emoji();
        return emoji && emoji->EmojiShow;
    };
    if (!emojiShowing()) Panel().ShowWarning();
    co_await Platform::Async::Wait(kWarningSeconds);
    // Gives the warning a second chance in case an emoji was showing 2 s earlier.
    if (!emojiShowing()) Panel().ShowWarning();
    _isWakeUp = true;
    if (auto* guard = _animator.Get()) guard->SetBool("WakeUp", true);
    co_await Platform::Async::Wait(kAwakeSeconds);
    // An attack begun late in the awake time has to end first, or the guard would lie down in
    // mid-blow. The list is read afresh at each check, so an attack added during the wait counts
    // too; an empty list ends the wait.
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

// Strikes at the stage current at the call; unlike OnTap it neither sets `_isDamage` nor adds the
// attack to `tasks`.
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
    // Set ahead of the pause in Finish, so taps and a second report during that second do nothing.
    _isFinish = true;
    Finish(fruitCount).Forget();
}

Platform::Task PushMinigame::Finish(int fruitCount) {
    co_await Platform::Async::Wait(kFinishPauseSeconds);
    Panel().FadeOut();
    ReturnAndReport(fruitCount);
}

void PushMinigame::KeepFromSeries(PushMinigameStageManager& series) {
    // A saw that already sits outside the series keeps its parent.
    if (SawType* blade = _saw.Get(); blade && blade->GetTransform().IsChildOf(series.GetTransform()))
        blade->GetTransform().SetParent(&GetTransform(), true);
}

}  // namespace Internal::Scripts::MiniGames
