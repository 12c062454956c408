/*
 * Controls the pot panel on two levels: the group's alpha and input blocking cover the whole
 * panel, while the joystick and hint can go earlier on their own.
 */
#include "game/features/pot/pot_minigame_ui.hpp"

#include <string>

#include "platform/reflect/fields.hpp"

namespace Internal::Scripts::UI::Minigames::PotMinigame {

void PotMinigameUi::Initialize() {
    // EndStirring leaves these objects inactive and Disable does not restore them, so each mix
    // must switch them on again.
    ShowStirring(true);
    _uiGroup->SetAlpha(1.0f);
    _uiGroup->SetBlocksInput(true);
}

void PotMinigameUi::Disable() {
    _uiGroup->SetBlocksInput(false);
    _uiGroup->SetAlpha(0.0f);
}

void PotMinigameUi::ShowTurns(int made, int turns) {
    if (auto* label = _hintLabel.Get())
        label->SetKey(kTurnsKey, {std::to_string(made), std::to_string(turns)});
}

void PotMinigameUi::EndStirring() {
    ShowStirring(false);
}

void PotMinigameUi::ShowStirring(bool shown) {
    if (auto* stick = Joystick.Get()) stick->Owner().SetActive(shown);
    if (auto* hint = _hint.Get()) hint->SetActive(shown);
}

}  // namespace Internal::Scripts::UI::Minigames::PotMinigame
