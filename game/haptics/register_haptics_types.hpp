#pragma once

namespace Orchardly::Game::Haptics {

/// The vibration switch's profile component creator, for every host of the shipped profile.
void RegisterHapticsProfileTypes();

}  // namespace Orchardly::Game::Haptics
