// Linked into programs that host the profile without the game's own registration (the profile
// tool): the farm's profile types are registered before `main`, so the shipped user creator,
// which lists the farm component, loads there too.

#include "game/farm/register_farm_types.hpp"

namespace {

const bool kRegistered = (Internal::Scripts::Farm::RegisterFarmProfileTypes(), true);

}  // namespace
