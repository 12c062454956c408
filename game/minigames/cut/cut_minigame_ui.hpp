#pragma once

#include "platform/scene/component.hpp"

/// The cut minigame's panel. Its parts (the bar, the marker, the "Touch" button, the group
/// that fades it) belong to the cut minigame.
class CutMinigameUi : public Platform::Component {};
