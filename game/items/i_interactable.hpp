#pragma once

namespace Internal::Scripts::Characters {
class Character;
}

namespace Internal::Scripts::Items {

/// A station of the farm that the character uses while it stands in the station's zone.
class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual void Interact(Characters::Character* interactor) = 0;
    virtual bool CanInteractWith(Characters::Character* interactor) = 0;
    /// Every frame while the character is in range.
    virtual void UpdateInteractable() = 0;
    virtual void HandleTriggerEnter(Characters::Character* triggerInteractor) = 0;
    /// Fails with "Incorrect trigger interactor" for another character than the one in range.
    virtual void HandleTriggerExit(Characters::Character* triggerInteractor) = 0;
};

}  // namespace Internal::Scripts::Items
