/*
 * Looks up the hand and movement components on its own object at creation; before that, or when
 * one is missing, the matching accessor returns null.
 */
#include "game/characters/character.hpp"

#include "game/characters/character_current_item.hpp"
#include "game/characters/character_interactions_controller.hpp"
#include "game/characters/character_movement.hpp"

namespace Internal::Scripts::Characters {

void Character::OnCreate() {
    _currentItem = GetComponent<CharacterCurrentItem>();
    _movement = GetComponent<::CharacterMovement>();
}

void Character::SetInteractionsController(CharacterInteractionsController* controller) {
    _interactionsController = controller;
}

}  // namespace Internal::Scripts::Characters
