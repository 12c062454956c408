#include "platform/register_types.hpp"

#include "platform/reflect/fields.hpp"

namespace Platform {

void RegisterPlatformTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // Each engine module adds its registrations here, one line per type:
    //     RegisterType<Camera>("Camera");
}

}  // namespace Platform
