// Linked into the suites that load the shipped profile without the game's own registration:
// the farm's, the vibration switch's and the farm level's profile types are registered before
// the tests run, so the shipped user creator, which lists their components, loads there too.

#include "game/farm/register_farm_types.hpp"
#include "game/haptics/register_haptics_types.hpp"
#include "game/progress/register_progress_types.hpp"

namespace {

const bool kRegistered = (Internal::Scripts::Farm::RegisterFarmProfileTypes(),
                          Orchardly::Game::Haptics::RegisterHapticsProfileTypes(),
                          Orchardly::Game::Progress::RegisterProgressProfileTypes(), true);

}  // namespace
