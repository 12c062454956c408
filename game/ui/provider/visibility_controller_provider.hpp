#pragma once

#include "game/ui/provider/component_assigner.hpp"
#include "game/ui/visibility_controller.hpp"

namespace Internal::Scripts::UI::Provider {

/// Provides the farm UI's visibility controller (minigames and stations hide the UI with it).
class VisibilityControllerProvider : public ComponentProvider<VisibilityController> {};

class VisibilityControllerAssigner
    : public ComponentAssigner<VisibilityController, VisibilityControllerProvider> {};

}  // namespace Internal::Scripts::UI::Provider
