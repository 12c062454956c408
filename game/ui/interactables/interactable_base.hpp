#pragma once

#include "game/items/i_interactable.hpp"
#include "platform/scene/component.hpp"

namespace Internal::Scripts::Items {

/// A station as a scene component, whatever its button type.
class InteractableBase : public Platform::Component, public IInteractable {
public:
    void Interact(Characters::Character* interactor) override = 0;
    bool CanInteractWith(Characters::Character* interactor) override = 0;
    void UpdateInteractable() override = 0;
    void HandleTriggerEnter(Characters::Character* triggerInteractor) override = 0;
    void HandleTriggerExit(Characters::Character* triggerInteractor) override = 0;
};

}  // namespace Internal::Scripts::Items
