#pragma once

#include <functional>
#include <vector>

#include "game/minigames/push/push_minigame_stage_manager.hpp"
#include "game/minigames/push/saw.hpp"
#include "game/minigames/staged_minigame.hpp"
#include "game/minigames/staging.hpp"
#include "game/ui/emoji/emoji_manager_provider.hpp"
#include "game/ui/minigames/push_minigame_ui_provider.hpp"
#include "platform/animation/animator.hpp"
#include "platform/async/task.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/scene_data/template_ref.hpp"
#include "platform/time/time_span.hpp"

namespace Internal::Scripts::MiniGames {

/// The push minigame: saw through each fruit's stalk, one tap per stroke, while a guard sleeps.
/// Tapping while the guard is awake makes it strike: the fruit of the stage in progress when the
/// tap was made bursts. Every game reports once, with the fruits won.
class PushMinigame : public StagedMinigame<PushMinigameStageManager> {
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
    /// The stage series' report: a pause, panel out, camera return, then the plant's callback
    /// and the base finish. A game finishes once.
    void FinishGame(int fruitCount) override;

    Platform::Task StartWakeUping();
    void SetTimeToWakeUp();
    Platform::Task WakeUp();
    Platform::Task Attack();

    /// Seconds added to every sleep the guard draws from now on (0 or more).
    void SetSleepBonusSeconds(double seconds);
    double SleepBonusSeconds() const { return _sleepBonusSeconds; }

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
        f.Add("saw", &PushMinigame::_saw).Required();
        f.Add("_particleSystem", &PushMinigame::_particleSystem);
        f.Add("_animator", &PushMinigame::_animator);
        f.Add("_audioSource", &PushMinigame::_audioSource);
        f.Add("_attackPosition", &PushMinigame::_attackPosition).Required();
        f.Add("_stageManagerTemplate", &PushMinigame::_stageManagerTemplate).Required();
        f.Add("_currentStageManager", &PushMinigame::_currentStageManager);
        f.Add("_resultKey", &PushMinigame::_resultKey);
    }

protected:
    /// The guard starts asleep.
    void OnStart() override;
    /// The saw belongs to the minigame: it must not go with the old series.
    void KeepFromSeries(PushMinigameStageManager& series) override;

private:
    ::PushMinigameUi& Panel() const { return ProvidedPanel<::PushMinigameUi>(pushMinigameUi); }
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
    // The panel's "Touch" while a game runs (the panel's fade-out also ends it).
    Platform::Event<>::Connection _taps;
    Platform::TimeSpan _timeSpan{};
    bool _isFinish = false;
    double _sleepBonusSeconds = 0.0;
    bool _isWakeUp = false;
    bool _isDamage = false;
    std::vector<Platform::Task> tasks;
};

}  // namespace Internal::Scripts::MiniGames
