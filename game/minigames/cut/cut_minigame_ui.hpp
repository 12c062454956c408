#pragma once

#include "game/minigames/minigame_score.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_group.hpp"

/// The cut minigame's panel: a vertical bar with a marker that sweeps along it in step with the
/// secateurs, the win zone at the bar's top and the "Touch" button. The marker's position is
/// its anchored height inside the bar (0 at the bottom, bar height minus marker height at the
/// top); its top offset is the bar's height minus that position.
class CutMinigameUi : public Platform::Component {
public:
    /// Marker to the bottom, then a linear sweep to the top and back, in step with the
    /// secateurs, forever.
    void StartMoveProgressBar();
    /// Fades the panel in; it takes taps at once.
    void FadeIn();
    /// Fades the panel out, then puts the marker back at the bottom; taps stop at once.
    void FadeOut();
    float GetPointTopOffset() const;
    /// Stops the marker where it is.
    void KillAnimation();
    /// Sizes the win zone to the threshold: the part of the bar within `winTopOffset` of its top.
    void ShowWinZone(float winTopOffset);
    /// The count, the verdicts and the result of the game (optional).
    Internal::Scripts::MiniGames::MinigameScore* Score() const { return _score.Get(); }

    Platform::Ref<Platform::RectTransform> progressBarBackground;
    Platform::Ref<Platform::RectTransform> progressBarPoint;
    Platform::Ref<Platform::UiGroup> uiGroup;
    Platform::Ref<Platform::Button> Touch;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("progressBarBackground", &CutMinigameUi::progressBarBackground).Required();
        f.Add("progressBarPoint", &CutMinigameUi::progressBarPoint).Required();
        f.Add("uiGroup", &CutMinigameUi::uiGroup).Required();
        f.Add("Touch", &CutMinigameUi::Touch).Required();
        f.Add("_winZone", &CutMinigameUi::_winZone);
        f.Add("_score", &CutMinigameUi::_score);
    }

private:
    Platform::RectTransform& Bar() const { return *progressBarBackground.Get(); }
    Platform::RectTransform& Point() const { return *progressBarPoint.Get(); }

    /// Drawn over the top of the bar; its height follows the win threshold (optional).
    Platform::Ref<Platform::RectTransform> _winZone;
    Platform::Ref<Internal::Scripts::MiniGames::MinigameScore> _score;
};
