#pragma once

#include "platform/scene/component.hpp"

/// The push minigame's panel. Its parts (progress bar, hint, warning, "Touch" button) belong to
/// the push minigame.
class PushMinigameUi : public Platform::Component {};
