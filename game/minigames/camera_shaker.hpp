#pragma once

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class Scene;
}

namespace Internal::Scripts::Features {

/// Shakes the node it sits on (the camera's) with the engine's shake tween.
class CameraShaker : public Platform::Component {
public:
    /// The cached shaker; refilled with the scene's first active shaker when none is cached
    /// or the cached one was destroyed. Null when the scene has none.
    static CameraShaker* Instance(const Platform::Scene& scene);
    /// Shakes through `Instance`; without a shaker it writes one error line and does nothing,
    /// so the game goes on unshaken. Returns whether it shook.
    static bool ShakeActiveCamera(const Platform::Scene& scene);

    /// `duration` seconds, `offset` on each axis, 10 vibrations, up to 90 degrees of randomness,
    /// no snapping, fading out, with the flash easing; the node ends where it started.
    void ShakeCamera();

    float offset = 0.1f;
    float duration = 0.3f;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("offset", &CameraShaker::offset);
        f.Add("duration", &CameraShaker::duration);
    }

private:
    static Platform::Ref<CameraShaker>& Cached();
};

}  // namespace Internal::Scripts::Features
