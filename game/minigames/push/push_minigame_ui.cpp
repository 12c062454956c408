/*
 * Fades the panel, its hint and the warning, and shows the saw's progress as a fill amount. FadeIn
 * opens a game and Initialize runs before each stage. FadeOut clears `Touch`, so its listeners
 * have to be added again for the next game.
 */
#include "game/minigames/push/push_minigame_ui.hpp"

#include <glm/vec3.hpp>

#include "game/minigames/timings.hpp"
#include "platform/core/errors.hpp"
#include "platform/tween/node_tweens.hpp"
#include "platform/tween/property_tween.hpp"
#include "platform/tween/shake_tweens.hpp"
#include "platform/tween/ui_tweens.hpp"

using Internal::Scripts::MiniGames::Timings::kFadeSeconds;

void PushMinigameUi::FadeIn() {
    Platform::Tweens::Fade(*uiGroup.Get(), 1.0f, kFadeSeconds);
    uiGroup->SetBlocksInput(true);
    Platform::Tweens::Fade(*_text.Get(), 1.0f, kFadeSeconds);
    // One pulse at a time: a second game's fade-in restarts it instead of stacking another.
    Platform::Transform& hint = _text->GetTransform();
    // Killed before the scale is reset: a pulse still running would write over the 1.0, and the
    // new one would start off-size.
    Platform::Tweens::Kill(hint);
    hint.SetLocalScale(glm::vec3(1.0f));
    Platform::Tweens::Scale(hint, kPulseScale, kFadeSeconds)
        .SetEase(Platform::Ease::Linear)
        .SetLoops(-1, Platform::LoopType::Yoyo);
}

void PushMinigameUi::Initialize() {
    SetProgressBarValue(0.0f);
    Platform::Ref<PushMinigameUi> self(this);
    // Only FadeIn brings the hint back, so after a tap it stays hidden through the later stages.
    Touch->AddListener([self] {
        if (PushMinigameUi* panel = self.Get()) panel->FadeOutText();
    });
}

void PushMinigameUi::FadeOutText() {
    Platform::Tweens::Fade(*_text.Get(), 0.0f, kFadeSeconds);
}

void PushMinigameUi::SetProgressBarValue(float value) {
    _proceduralImage->SetFillAmount(value);
}

float PushMinigameUi::ProgressBarValue() const {
    return _proceduralImage->FillAmount();
}

void PushMinigameUi::ShowWarning() {
    // Static, so it holds for every panel, and it changes at once while the fade still runs.
    IsWarning = true;
    Platform::Tweens::Fade(*warning.Get(), 1.0f, kFadeSeconds);
    Platform::Tweens::PunchScale(warning->GetTransform(), glm::vec3(kWarningPunch), kWarningPunchSeconds, 10,
                                 1.0f);
}

void PushMinigameUi::CloseWarning() {
    IsWarning = false;
    Platform::Tweens::Fade(*warning.Get(), 0.0f, kFadeSeconds);
}

void PushMinigameUi::FadeOut() {
    Platform::Tweens::Fade(*uiGroup.Get(), 0.0f, kFadeSeconds);
    uiGroup->SetBlocksInput(false);
    Platform::Tweens::Fade(*_text.Get(), 0.0f, kFadeSeconds);
    Touch->RemoveAllListeners();
}
