/*
 * Gives the cut minigame's panel its own provider type and the matching assigner, which writes its
 * `_item` reference into that provider.
 */
#pragma once

#include "game/minigames/cut/cut_minigame_ui.hpp"
#include "game/ui/provider/component_assigner.hpp"

namespace Internal::Scripts::UI::Minigames::Cut {

/// Provides the cut minigame's panel.
class CutMinigameUiProvider : public Provider::ComponentProvider<::CutMinigameUi> {};
class CutMinigameUiAssigner : public Provider::ComponentAssigner<::CutMinigameUi, CutMinigameUiProvider> {};

}  // namespace Internal::Scripts::UI::Minigames::Cut
