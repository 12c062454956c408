#pragma once

namespace Internal::Scripts::Farm {

/// Makes the kept farm's profile component nameable by authored data (its creator), for every
/// program that hosts the game's profile. Safe to call more than once.
void RegisterFarmProfileTypes();

}  // namespace Internal::Scripts::Farm
