// Linked into the suites that load the shipped profile without the game's own registration:
// the farm's profile types are registered before the tests run, so the shipped user creator,
// which lists the farm component, loads there too.

#include "game/farm/register_farm_types.hpp"

namespace {

const bool kRegistered = (Internal::Scripts::Farm::RegisterFarmProfileTypes(), true);

}  // namespace
