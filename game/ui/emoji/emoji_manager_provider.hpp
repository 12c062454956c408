/*
 * Ties the emoji manager to the shared provider and assigner templates; both classes are empty and
 * inherit all their behaviour.
 */
#pragma once

#include "game/ui/emoji/emoji_manager.hpp"
#include "game/ui/provider/component_assigner.hpp"

namespace Internal::Scripts::UI::Emoji {

/// Provides the scene's emoji manager.
class EmojiManagerProvider : public Provider::ComponentProvider<::EmojiManager> {};
class EmojiManagerAssigner : public Provider::ComponentAssigner<::EmojiManager, EmojiManagerProvider> {};

}  // namespace Internal::Scripts::UI::Emoji
