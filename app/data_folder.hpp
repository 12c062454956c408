#pragma once

#include "platform/core/files.hpp"

namespace Orchardly {

/// Names the game's persistent data folder for the platform: "orchardly" below the XDG data
/// home, the variable ORCHARDLY_DATA_DIR, the option --data-dir. Called first thing by every
/// program that hosts the profile.
inline void NameDataFolder() {
    Platform::PersistentData::SetApplication({"orchardly", "ORCHARDLY_DATA_DIR", "--data-dir"});
}

}  // namespace Orchardly
