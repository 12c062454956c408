#pragma once

#include <cstddef>
#include <string>

namespace Platform {
class Scene;
}

namespace Orchardly::Autoplay {

/// What is alive in a scene at one moment: the figures a soak compares between loops (a loop
/// on a fresh farm ends with as much alive as the first one did).
struct SceneCounts {
    std::size_t objects = 0;     // every object, inactive ones included
    std::size_t components = 0;  // on those objects
    std::size_t tweens = 0;      // playing
    std::size_t waits = 0;       // asynchronous sequences waiting
    std::size_t colliders = 0;   // enabled, in the physics world
    std::size_t bodies = 0;      // enabled rigid bodies

    static SceneCounts Of(Platform::Scene& scene);
    /// "objects 812, components 2301, tweens 0, waits 2, colliders 95, bodies 11"
    std::string Text() const;
    bool operator==(const SceneCounts&) const = default;
};

/// The resident memory of this process in kB (Linux: VmRSS of /proc/self/status, after the
/// allocator has handed back what is free), or -1 where it can't be read.
long ResidentKilobytes();

}  // namespace Orchardly::Autoplay
