#pragma once

#include <functional>

#include "game/minigames/cut/cut_minigame_ui.hpp"
#include "game/minigames/cut/secateurs.hpp"
#include "game/ui/emoji/emoji_manager.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/button.hpp"

namespace Platform {
class Camera;
class Transform;
}  // namespace Platform

namespace Internal::Scripts::MiniGames::CutMinigame {

/// One fruit of the cut game: the camera flies to its view, the secateurs and the panel's marker
/// sweep in step, and the first tap on "Touch" in the play phase cuts. The cut wins when the
/// marker's top offset is strictly below the threshold.
class CutMinigameStage : public Platform::Component {
public:
    /// What every stage of one game shares.
    class StageData {
    public:
        StageData() = default;
        StageData(::Secateurs* secateurs, ::CutMinigameUi* cutMinigameUi, ::EmojiManager* emojiManager,
                  float winTopOffset)
            : _secateurs(secateurs),
              _cutMinigameUi(cutMinigameUi),
              _emojiManager(emojiManager),
              _winTopOffset(winTopOffset) {}

        ::Secateurs* Secateurs() const { return _secateurs.Get(); }
        void SetSecateurs(::Secateurs* value) { _secateurs = value; }
        ::CutMinigameUi* CutMinigameUi() const { return _cutMinigameUi.Get(); }
        void SetCutMinigameUi(::CutMinigameUi* value) { _cutMinigameUi = value; }
        ::EmojiManager* EmojiManager() const { return _emojiManager.Get(); }
        void SetEmojiManager(::EmojiManager* value) { _emojiManager = value; }
        float WinTopOffset() const { return _winTopOffset; }
        void SetWinTopOffset(float value) { _winTopOffset = value; }

    private:
        Platform::Ref<::Secateurs> _secateurs;
        Platform::Ref<::CutMinigameUi> _cutMinigameUi;
        Platform::Ref<::EmojiManager> _emojiManager;
        float _winTopOffset = 0.0f;
    };

    using FinishCallback = std::function<void(bool win)>;

    /// Stores both and flies the camera to this stage's view (1 s); the play phase begins when
    /// it arrives.
    void StartStage(const StageData& stageData, FinishCallback startNextStage);
    /// The "Touch" button's action in the play phase: stops the sweeps, judges the cut, starts
    /// it and shows the emoji. The stage reports when the cut has ended.
    void FinishStage();
    bool CheckWin(float topOffset) const { return topOffset < _stageData.WinTopOffset(); }
    void MoveToPoint(const Platform::Transform& point, std::function<void()> onComplete);
    Platform::Camera* GetCamera() const;

    bool IsFinishing() const { return _isFinishing; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_cameraPosition", &CutMinigameStage::_cameraPosition);
        f.Add("_startPosition", &CutMinigameStage::_startPosition);
        f.Add("_endPosition", &CutMinigameStage::_endPosition);
    }

protected:
    /// Refuses a stage without its three nodes.
    void OnCreate() override;
    void OnDestroy() override;

private:
    void BeginPlayPhase();
    void Unbind();

    Platform::Ref<Platform::SceneObject> _cameraPosition;
    Platform::Ref<Platform::SceneObject> _startPosition;
    Platform::Ref<Platform::SceneObject> _endPosition;
    StageData _stageData;
    bool _isFinishing = false;
    FinishCallback _onFinish = [](bool) {};
    // The play phase's "Touch" binding.
    Platform::Event<>::Connection _touch;
};

}  // namespace Internal::Scripts::MiniGames::CutMinigame
