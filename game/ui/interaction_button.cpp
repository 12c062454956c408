/*
 * Passes a tap to the station and the interactable flag to the UI button. The station and
 * character references must be filled in before the first tap.
 */
#include "game/ui/interaction_button.hpp"

#include "game/characters/character.hpp"
#include "game/ui/interactables/interactable_base.hpp"
#include "platform/core/errors.hpp"

namespace Internal::Scripts::UI {

void InteractionButton::HandleClick() {
    Items::InteractableBase* station = Item.Get();
    if (!station) throw Platform::NullReferenceException("The interaction button has no station");
    station->Interact(Interactor.Get());
}

void InteractionButton::OnCreate() {
    // A self-subscription: the cell lives and dies with this component.
    IsInteractable.ValueChanged().Subscribe([this](const bool& value) {
        // Without a UI button the change is dropped, and the flag still holds its value.
        if (auto* button = Button.Get()) button->SetInteractable(value);
    });
}

}  // namespace Internal::Scripts::UI
