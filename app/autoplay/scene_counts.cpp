/*
 * Gathers the figures that show whether a loop left something behind. The object tree is walked
 * from every root for objects and components, while tweens, waits and physics are asked of the
 * scene's own systems. The memory figure is separate from the scene and belongs to the whole
 * process.
 */
#include "app/autoplay/scene_counts.hpp"

#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sstream>

#include "platform/async/async_system.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/tween/tween_system.hpp"

namespace Orchardly::Autoplay {

namespace {

void CountObject(const Platform::SceneObject& object, SceneCounts& counts) {
    ++counts.objects;
    counts.components += object.LiveComponents().size();
    for (const Platform::SceneObject* child : object.LiveChildren())
        CountObject(*child, counts);
}

}  // namespace

SceneCounts SceneCounts::Of(Platform::Scene& scene) {
    SceneCounts counts;
    for (Platform::SceneObject* root : scene.RootObjects())
        CountObject(*root, counts);
    counts.tweens = Platform::TweenSystem::Of(scene).PlayingCount();
    counts.waits = Platform::AsyncSystem::Of(scene).WaitingCount();
    // A scene without a physics world keeps both figures at 0.
    if (auto* physics = scene.GetSystem<Platform::PhysicsWorld>()) {
        counts.colliders = physics->Colliders().size();
        counts.bodies = physics->Bodies().size();
    }
    return counts;
}

std::string SceneCounts::Text() const {
    std::ostringstream text;
    text << "objects " << objects << ", components " << components << ", tweens " << tweens << ", waits "
         << waits << ", colliders " << colliders << ", bodies " << bodies;
    return text.str();
}

long ResidentKilobytes() {
#if defined(__GLIBC__)
    // Freed memory the allocator still holds counts as resident; hand it back first, so the
    // figure is what the program keeps.
    malloc_trim(0);
#endif
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test.
        if (line.rfind("VmRSS:", 0) != 0) continue;
        // The six characters of "VmRSS:" are cut off, then >> skips the blanks and stops at the
        // unit: "VmRSS:   51234 kB" gives 51234.
        std::istringstream fields(line.substr(6));
        long kilobytes = -1;
        fields >> kilobytes;
        return kilobytes;
    }
    return -1;
}

}  // namespace Orchardly::Autoplay
