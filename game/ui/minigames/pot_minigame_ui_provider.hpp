/*
 * Gives the pot minigame's panel a provider and assigner pair; both classes add only a distinct
 * type to the shared templates.
 */
#pragma once

#include "game/features/pot/pot_minigame_ui.hpp"
#include "game/ui/provider/component_assigner.hpp"

namespace Internal::Scripts::UI::Minigames::PotMinigame {

/// Provides the pot minigame's panel.
class PotMinigameUiProvider : public Provider::ComponentProvider<PotMinigameUi> {};
class PotMinigameUiAssigner : public Provider::ComponentAssigner<PotMinigameUi, PotMinigameUiProvider> {};

}  // namespace Internal::Scripts::UI::Minigames::PotMinigame
