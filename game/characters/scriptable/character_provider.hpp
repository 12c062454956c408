#pragma once

#include "game/characters/character.hpp"
#include "game/ui/provider/component_assigner.hpp"

namespace Internal::Scripts::Characters::Scriptable {

/// Provides the player character.
class CharacterProvider : public UI::Provider::ComponentProvider<Character> {};

/// Writes the character into a `CharacterProvider`.
class CharacterAssigner : public UI::Provider::ComponentAssigner<Character, CharacterProvider> {};

}  // namespace Internal::Scripts::Characters::Scriptable
