#pragma once

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

class CharacterMovement;

namespace Internal::Scripts::Characters {

class CharacterCurrentItem;
class CharacterInteractionsController;

/// The player character: its hand, its legs and the trigger zone that finds stations. Its
/// object also carries a `CharacterMovement` and a `CharacterCurrentItem`.
class Character : public Platform::Component {
public:
    CharacterCurrentItem* CurrentItem() const { return _currentItem.Get(); }
    ::CharacterMovement* Movement() const { return _movement.Get(); }
    CharacterInteractionsController* InteractionsController() const { return _interactionsController.Get(); }
    void SetInteractionsController(CharacterInteractionsController* controller);

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_interactionsController", &Character::_interactionsController);
    }

protected:
    void OnCreate() override;

private:
    Platform::Ref<CharacterCurrentItem> _currentItem;
    Platform::Ref<::CharacterMovement> _movement;
    Platform::Ref<CharacterInteractionsController> _interactionsController;
};

}  // namespace Internal::Scripts::Characters
