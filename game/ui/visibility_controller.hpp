/*
 * Maps a set of layer flags and one on/off state to the scene objects to switch; hiding or showing
 * everything is the same call with both flags set.
 */
#pragma once

#include "game/ui/visibility_state.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Internal::Scripts::UI {

/// Shows and hides the joystick and the interaction buttons' layer.
class VisibilityController : public Platform::Component {
public:
    // Layers whose flag is absent keep their current state: `Joystick` with false leaves the
    // buttons as they are.
    void SetVisibility(VisibilityState elementsFlag, bool state);
    void HideAll() { SetVisibility(VisibilityState::All, false); }
    void ShowAll() { SetVisibility(VisibilityState::All, true); }

    void SetJoystick(Platform::SceneObject* joystick) { _joystick = joystick; }
    void SetInteractionButtonsContainer(Platform::SceneObject* container) {
        _interactionButtonsContainer = container;
    }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_joystick", &VisibilityController::_joystick);
        f.Add("_interactionButtonsContainer", &VisibilityController::_interactionButtonsContainer);
    }

private:
    // Either reference may be unset; `SetVisibility` then passes over that layer.
    Platform::Ref<Platform::SceneObject> _joystick;
    Platform::Ref<Platform::SceneObject> _interactionButtonsContainer;
};

}  // namespace Internal::Scripts::UI
