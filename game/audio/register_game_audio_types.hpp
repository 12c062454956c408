#pragma once

namespace Internal::Scripts::Audio {

/// Makes the game's audio components nameable by authored data (`AudioSettingsApplier`).
/// Safe to call more than once.
void RegisterGameAudioTypes();

}  // namespace Internal::Scripts::Audio
