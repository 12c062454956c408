#pragma once

#include <vector>

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Internal::Scripts::Items {
class IInteractable;
}

namespace Internal::Scripts::Characters {

class Character;

/// The character's trigger zone (a capsule collider on its object): lists the stations whose
/// colliders it overlaps and updates them every frame, in list order.
class CharacterInteractionsController : public Platform::Component {
public:
    /// The stations in range; one entered twice without an exit stands twice.
    std::vector<Items::IInteractable*> CurrentInteractables() const;
    Character* GetCharacter() const { return _character.Get(); }
    void SetCharacter(Character* character) { _character = character; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_character", &CharacterInteractionsController::_character);
    }

protected:
    void OnUpdate() override;
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;

private:
    struct Entry {
        Items::IInteractable* interactable;
        Platform::Ref<Platform::Component> component;  // tests the station as gone once destroyed
    };
    static Items::IInteractable* FindInteractable(Platform::Collider& other, Platform::Component*& component);

    Platform::Ref<Character> _character;
    std::vector<Entry> _currentInteractables;
};

}  // namespace Internal::Scripts::Characters
