/*
 * Makes the farm level type loadable by name, once per process.
 */
#include "game/progress/register_progress_types.hpp"

#include "backbone/economics/currency.hpp"
#include "backbone/users/user_carrier.hpp"
#include "game/progress/farm_levels.hpp"
#include "platform/assets/asset_codec.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/scene_data/field_codecs.hpp"

namespace Orchardly::Game::Progress {

void RegisterProgressProfileTypes() {
    static bool done = false;
    if (done) return;
    // Set first, so repeated calls from several hosts register FarmLevels a single time.
    done = true;
    Platform::RegisterType<FarmLevels>("FarmLevels");
}

}  // namespace Orchardly::Game::Progress
