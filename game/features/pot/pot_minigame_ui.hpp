#pragma once

#include "platform/scene/component.hpp"

namespace Internal::Scripts::UI::Minigames::PotMinigame {

/// The pot minigame's panel with its own joystick. Its parts belong to the pot minigame.
class PotMinigameUi : public Platform::Component {};

}  // namespace Internal::Scripts::UI::Minigames::PotMinigame
