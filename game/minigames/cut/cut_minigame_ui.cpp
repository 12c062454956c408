/*
 * Drives the cut panel with tweens: the sweep runs on the marker's rect and the fades on the
 * panel's group, so KillAnimation addresses the marker alone and leaves a fade to finish.
 */
#include "game/minigames/cut/cut_minigame_ui.hpp"

#include <string>

#include "game/minigames/timings.hpp"
#include "platform/core/errors.hpp"
#include "platform/tween/property_tween.hpp"
#include "platform/tween/ui_tweens.hpp"

using Internal::Scripts::MiniGames::Timings::kCutSweepSeconds;
using Internal::Scripts::MiniGames::Timings::kFadeSeconds;

void CutMinigameUi::StartMoveProgressBar() {
    Point().SetAnchoredPositionY(0.0f);
    // With a bar 400 high and a marker 40 high the sweep tops out at 360, where the top offset is
    // 40, not 0.
    const float top = Bar().Height() - Point().Height();
    Platform::Tweens::AnchorPosY(Point(), top, kCutSweepSeconds)
        .SetEase(Platform::Ease::Linear)
        .SetLoops(-1, Platform::LoopType::Yoyo);
}

void CutMinigameUi::FadeIn() {
    Platform::Tweens::Fade(*uiGroup.Get(), 1.0f, kFadeSeconds);
    uiGroup->SetBlocksInput(true);
}

void CutMinigameUi::FadeOut() {
    // The callback holds its own reference and tests it when the fade ends, so it needs no access
    // to this component.
    Platform::Ref<Platform::RectTransform> point = progressBarPoint;
    Platform::Tweens::Fade(*uiGroup.Get(), 0.0f, kFadeSeconds).OnComplete([point] {
        if (auto* marker = point.Get()) marker->SetAnchoredPositionY(0.0f);
    });
    uiGroup->SetBlocksInput(false);
}

float CutMinigameUi::GetPointTopOffset() const {
    return Bar().Height() - Point().AnchoredPosition().y;
}

void CutMinigameUi::KillAnimation() {
    Platform::Tweens::Kill(Point());
}

void CutMinigameUi::ShowWinZone(float winTopOffset) {
    auto* zone = _winZone.Get();
    if (!zone) return;
    // On a bar 400 high, a threshold of 500 gives a height of 400 and one of -5 gives 0.
    const float height = winTopOffset < 0.0f             ? 0.0f
                         : winTopOffset > Bar().Height() ? Bar().Height()
                                                         : winTopOffset;
    zone->SetSizeDelta({zone->SizeDelta().x, height});
}
