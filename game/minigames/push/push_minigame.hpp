#pragma once

#include <functional>
#include <vector>

#include "game/minigames/minigame_base.hpp"
#include "game/minigames/push/push_minigame_stage_manager.hpp"
#include "game/minigames/push/saw.hpp"
#include "game/minigames/staging.hpp"
#include "game/ui/emoji/emoji_manager_provider.hpp"
#include "game/ui/minigames/push_minigame_ui_provider.hpp"
#include "platform/animation/animator.hpp"
#include "platform/async/task.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/object.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/scene_data/template_ref.hpp"
#include "platform/time/time_span.hpp"

namespace Internal::Scripts::MiniGames {

/// The push minigame: saw through each fruit's stalk, one tap per stroke, while a guard sleeps.
/// Tapping while the guard is awake makes it strike: the fruit of the stage in progress when the
/// tap was made bursts. Every game reports once, with the fruits won.
class PushMinigame : public MinigameBase {
public:
    using SawType = Features::MiniGames::PushMinigame::Saw;
    static constexpr double kMinSleepSeconds = 1.0;
    static constexpr double kMaxSleepSeconds = 6.0;
    static constexpr double kWarningSeconds = 2.0;
    static constexpr double kAwakeSeconds = 2.0;
    static constexpr double kBlowSeconds = 1.0;
    static constexpr double kFinishPauseSeconds = 1.0;

    void StartGame(UI::TimerInteractionButton* timerInteractionButton,
                   FinishCallback onMinigameFinish) override;
    /// The stage series' report: 1 s pause, panel out, camera return (1 s), then the plant's
    /// callback and the base finish. A game finishes once.
    void FinishGame(int fruitCount) override;
    /// A fresh copy of the authored stage series replaces the one in use.
    void ResetMinigame() override;

    Platform::Task StartWakeUping();
    void SetTimeToWakeUp();
    Platform::Task WakeUp();
    Platform::Task Attack();
    void MoveToStartPosition(std::function<void()> onComplete);

    PushMinigameStageManager* CurrentStageManager() const { return _currentStageManager.Get(); }
    const Staging::CameraView& CameraStart() const { return _cameraStart; }
    bool IsWakeUp() const { return _isWakeUp; }
    bool IsDamage() const { return _isDamage; }
    bool IsFinish() const { return _isFinish; }
    Platform::TimeSpan TimeSpan() const { return _timeSpan; }

    SawType* GetSaw() const { return _saw.Get(); }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        MinigameBase::DescribeFields(f);
        f.Add("_emojiManager", &PushMinigame::_emojiManager);
        f.Add("pushMinigameUi", &PushMinigame::pushMinigameUi);
        f.Add("saw", &PushMinigame::_saw);
        f.Add("_particleSystem", &PushMinigame::_particleSystem);
        f.Add("_animator", &PushMinigame::_animator);
        f.Add("_audioSource", &PushMinigame::_audioSource);
        f.Add("_attackPosition", &PushMinigame::_attackPosition);
        f.Add("_stageManagerTemplate", &PushMinigame::_stageManagerTemplate);
        f.Add("_currentStageManager", &PushMinigame::_currentStageManager);
    }

protected:
    /// Refuses an authored stage series without stages, and a missing saw or attack view.
    void OnCreate() override;
    /// The guard starts asleep.
    void OnStart() override;

private:
    ::PushMinigameUi& Panel() const;
    ::EmojiManager* Emoji() const;
    void OnTap();
    Platform::Task Attack(Platform::Ref<CutMinigame::PushMinigameStage> target);
    Platform::Task Finish(int fruitCount);

    UI::Emoji::EmojiManagerProvider* _emojiManager = nullptr;
    UI::Minigames::Cut::PushMinigameUiProvider* pushMinigameUi = nullptr;
    Platform::Ref<SawType> _saw;
    Platform::Ref<Platform::ParticleEffect> _particleSystem;
    Platform::Ref<Platform::Animator> _animator;
    Platform::Ref<Platform::AudioSource> _audioSource;
    Platform::Ref<Platform::SceneObject> _attackPosition;
    Platform::TemplateRef<PushMinigameStageManager> _stageManagerTemplate;
    Platform::Ref<PushMinigameStageManager> _currentStageManager;
    Staging::CameraView _cameraStart;
    FinishCallback _onMinigameFinish;
    Platform::TimeSpan _timeSpan{};
    bool _isFinish = false;
    bool _isWakeUp = false;
    bool _isDamage = false;
    std::vector<Platform::Task> tasks;
};

}  // namespace Internal::Scripts::MiniGames
