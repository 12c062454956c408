#include "game/features/pot/pot_minigame_ui.hpp"

#include <string>

#include "platform/reflect/fields.hpp"

namespace Internal::Scripts::UI::Minigames::PotMinigame {

void PotMinigameUi::Initialize() {
    _uiGroup->SetAlpha(1.0f);
    _uiGroup->SetBlocksInput(true);
}

void PotMinigameUi::Disable() {
    _uiGroup->SetBlocksInput(false);
    _uiGroup->SetAlpha(0.0f);
}

}  // namespace Internal::Scripts::UI::Minigames::PotMinigame
