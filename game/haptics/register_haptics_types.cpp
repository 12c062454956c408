/*
 * Registers the creator type under its name on the first call; a static flag turns repeated calls
 * into no-ops.
 */
#include "game/haptics/register_haptics_types.hpp"

#include "game/haptics/haptics_settings_component_creator.hpp"
#include "platform/assets/asset_codec.hpp"
#include "platform/reflect/fields.hpp"

namespace Orchardly::Game::Haptics {

void RegisterHapticsProfileTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Platform::RegisterType<HapticsSettingsComponentCreator>("HapticsSettingsComponentCreator");
}

}  // namespace Orchardly::Game::Haptics
