#pragma once

#include <cstdint>

namespace Tavrin::Kestrel::Backbone::Scriptable::Providers {

/// The moment at which an assigner writes its item into its provider (stored as a number).
enum class AssigningMethod : std::int32_t {
    AtCreation = 0,     ///< on creation (the default)
    AtEnable = 1,       ///< each time it is enabled
    AtFirstFrame = 2,   ///< once, before its first frame
    EveryFrame = 3,     ///< every frame
    AtDisable = 4,      ///< each time it is disabled
    AtDestruction = 5,  ///< on destruction
};

}  // namespace Tavrin::Kestrel::Backbone::Scriptable::Providers
