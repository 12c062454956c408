#pragma once

#include <string>

namespace Orchardly {

/// A fresh folder under the system's temporary folder for a run's profile, removed with what it
/// holds (and the persistent data folder's override dropped) when this goes.
class ScratchFolder {
public:
    ScratchFolder() = default;
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    /// Makes "orchardly-<purpose>-<process>-<n>"; empty when none can be made.
    std::string Make(const std::string& purpose);

private:
    std::string _path;
};

}  // namespace Orchardly
