#pragma once

#include "game/minigames/minigame_score.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_group.hpp"

/// The push minigame's panel: the progress bar the saw drives, the pulsing hint text, the
/// warning sign shown before the guard wakes and the "Touch" button.
class PushMinigameUi : public Platform::Component {
public:
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kWarningPunch = 0.1f;
    static constexpr double kWarningPunchSeconds = 1.0;

    /// Panel and hint in, taps at once; the hint starts pulsing.
    void FadeIn();
    void SetProgressBarValue(float value);
    void ShowWarning();
    void CloseWarning();
    /// Panel and hint out, taps stop at once, every code binding of `Touch` goes.
    void FadeOut();
    void FadeOutText();
    /// A stage's start: bar empty; the next tap also fades the hint out.
    void Initialize();

    float ProgressBarValue() const;
    /// The count, the verdicts and the result of the game (optional).
    Internal::Scripts::MiniGames::MinigameScore* Score() const { return _score.Get(); }

    Platform::Ref<Platform::UiGroup> uiGroup;
    Platform::Ref<Platform::Image> warning;
    Platform::Ref<Platform::Button> Touch;
    /// True while the warning is shown (one for the whole program).
    static inline bool IsWarning = false;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_proceduralImage", &PushMinigameUi::_proceduralImage).Required();
        f.Add("uiGroup", &PushMinigameUi::uiGroup).Required();
        f.Add("_text", &PushMinigameUi::_text).Required();
        f.Add("warning", &PushMinigameUi::warning).Required();
        f.Add("Touch", &PushMinigameUi::Touch).Required();
        f.Add("_score", &PushMinigameUi::_score);
    }

private:
    Platform::Ref<Platform::Image> _proceduralImage;
    Platform::Ref<Platform::TextLabel> _text;
    Platform::Ref<Internal::Scripts::MiniGames::MinigameScore> _score;
};
