/*
 * Shows or hides the pot panel by changing its group's alpha and input blocking together. Both
 * references are checked at creation because the two switching methods use _uiGroup without a
 * test.
 */
#include "game/features/pot/pot_minigame_ui.hpp"

#include <string>

#include "platform/core/errors.hpp"

namespace Internal::Scripts::UI::Minigames::PotMinigame {

void PotMinigameUi::Validate() const {
    // Joystick is tested first, so with both missing the error names Joystick alone.
    const char* missing = !Joystick ? "Joystick" : !_uiGroup ? "_uiGroup" : nullptr;
    if (missing)
        throw Platform::InvalidOperationException("PotMinigameUi on '" + Owner().Name() + "': '" + missing +
                                                  "' must be set");
}

void PotMinigameUi::OnCreate() {
    Validate();
}

void PotMinigameUi::Initialize() {
    _uiGroup->SetAlpha(1.0f);
    _uiGroup->SetBlocksInput(true);
}

void PotMinigameUi::Disable() {
    _uiGroup->SetBlocksInput(false);
    _uiGroup->SetAlpha(0.0f);
}

}  // namespace Internal::Scripts::UI::Minigames::PotMinigame
