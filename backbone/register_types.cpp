#include "backbone/register_types.hpp"

#include "platform/reflect/fields.hpp"
#include "platform/register_types.hpp"

namespace Kestrel::Backbone {

void RegisterBackboneTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Platform::RegisterPlatformTypes();
    // One line per type that authored data can name, grouped by module.
}

}  // namespace Kestrel::Backbone
