/*
 * Registers the farm component's creator with the platform under a fixed string name, behind a
 * function-local flag that makes a repeated call do nothing.
 */
#include "game/farm/register_farm_types.hpp"

#include "game/farm/farm_component_creator.hpp"
#include "platform/assets/asset_codec.hpp"
#include "platform/reflect/fields.hpp"

namespace Internal::Scripts::Farm {

void RegisterFarmProfileTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Platform::RegisterType<FarmComponentCreator>("FarmComponentCreator");
}

}  // namespace Internal::Scripts::Farm
