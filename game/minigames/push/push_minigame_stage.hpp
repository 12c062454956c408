#pragma once

#include <functional>

#include "game/minigames/push/push_minigame_ui.hpp"
#include "game/minigames/push/saw.hpp"
#include "game/ui/emoji/emoji_manager.hpp"
#include "platform/async/task.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class Camera;
class Transform;
}  // namespace Platform

namespace Internal::Scripts::MiniGames::CutMinigame {

/// One fruit of the push game, hanging kinematic on its stalk. The camera flies to it and the
/// saw fades in at its mount; when the saw is through, the fruit falls and the stage is won a
/// second later. A guard's blow bursts the fruit and loses the stage at once. A stage reports
/// once: whichever of the two comes first.
class PushMinigameStage : public Platform::Component {
public:
    using SawType = Features::MiniGames::PushMinigame::Saw;

    /// What every stage of one game shares.
    class StageData {
    public:
        StageData() = default;
        StageData(::PushMinigameUi* pushMinigameUi, SawType* saw, ::EmojiManager* emojiManager,
                  float winTopOffset)
            : _saw(saw),
              _pushMinigameUi(pushMinigameUi),
              _emojiManager(emojiManager),
              _winTopOffset(winTopOffset) {}

        SawType* Saw() const { return _saw.Get(); }
        void SetSaw(SawType* value) { _saw = value; }
        ::PushMinigameUi* PushMinigameUi() const { return _pushMinigameUi.Get(); }
        void SetPushMinigameUi(::PushMinigameUi* value) { _pushMinigameUi = value; }
        ::EmojiManager* EmojiManager() const { return _emojiManager.Get(); }
        void SetEmojiManager(::EmojiManager* value) { _emojiManager = value; }
        float WinTopOffset() const { return _winTopOffset; }
        void SetWinTopOffset(float value) { _winTopOffset = value; }

    private:
        Platform::Ref<SawType> _saw;
        Platform::Ref<::PushMinigameUi> _pushMinigameUi;
        Platform::Ref<::EmojiManager> _emojiManager;
        float _winTopOffset = 0.0f;
    };

    using FinishCallback = std::function<void(bool win)>;
    static constexpr double kFallReportSeconds = 1.0;
    static constexpr float kBurstScale = 1.8f;
    static constexpr double kBurstStepSeconds = 0.3;

    /// Stores both, mounts the saw and flies the camera here (1 s); then the saw starts.
    void StartStage(const StageData& stageData, FinishCallback startNextStage);
    /// The saw is through: the fruit falls, the stage reports a win 1 s later.
    void FinishStage();
    /// The guard's blow: the fruit bursts, the stage reports a loss at once.
    void DestroyFruit();
    void MoveToPoint(const Platform::Transform& point, std::function<void()> onComplete);
    Platform::Camera* GetCamera() const;

    /// Whether this stage has made its one report.
    bool HasReported() const { return _reported; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_cameraPosition", &PushMinigameStage::_cameraPosition);
        f.Add("_startSawPosition", &PushMinigameStage::_startSawPosition);
        f.Add("_particleSystem", &PushMinigameStage::_particleSystem);
    }

protected:
    /// Refuses a stage without its nodes or its rigid body.
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void StopSaw();
    void Report(bool win);
    Platform::Task ReportWinAfterFall();

    Platform::Ref<Platform::SceneObject> _cameraPosition;
    Platform::Ref<Platform::SceneObject> _startSawPosition;
    Platform::Ref<Platform::ParticleEffect> _particleSystem;
    StageData _stageData;
    Platform::Ref<Platform::Rigidbody> _rigidbody;
    FinishCallback _onFinish = [](bool) {};
    // The mounted saw's "through" signal, while this stage saws.
    Platform::Event<>::Connection _sawThrough;
    bool _reported = false;
};

}  // namespace Internal::Scripts::MiniGames::CutMinigame
