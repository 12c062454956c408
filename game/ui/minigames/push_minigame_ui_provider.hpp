/*
 * Gives the push minigame's panel a provider of its own, filled by the assigner declared with it
 * from its `_item` field.
 */
#pragma once

#include "game/minigames/push/push_minigame_ui.hpp"
#include "game/ui/provider/component_assigner.hpp"

namespace Internal::Scripts::UI::Minigames::Cut {

/// Provides the push minigame's panel.
class PushMinigameUiProvider : public Provider::ComponentProvider<::PushMinigameUi> {};
class PushMinigameUiAssigner : public Provider::ComponentAssigner<::PushMinigameUi, PushMinigameUiProvider> {
};

}  // namespace Internal::Scripts::UI::Minigames::Cut
