/*
 * Switches whole scene objects on or off, testing each flag by itself: `All` reaches both layers,
 * `None` reaches neither.
 */
#include "game/ui/visibility_controller.hpp"

#include "platform/scene/scene_object.hpp"

namespace Internal::Scripts::UI {

void VisibilityController::SetVisibility(VisibilityState elementsFlag, bool state) {
    if (HasFlag(elementsFlag, VisibilityState::Joystick))
        if (auto* joystick = _joystick.Get()) joystick->SetActive(state);
    if (HasFlag(elementsFlag, VisibilityState::InteractionButtons))
        if (auto* container = _interactionButtonsContainer.Get()) container->SetActive(state);
}

}  // namespace Internal::Scripts::UI
