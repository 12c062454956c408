/*
 * Finds a scene's active shaker, keeps it in one static reference shared by all callers, and
 * shakes the transform it sits on. ShakeActiveCamera gets the shaker from Instance and turns a
 * missing one into a log line and false.
 */
#include "game/minigames/camera_shaker.hpp"

#include "platform/core/log.hpp"
#include "platform/scene/scene.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/shake_tweens.hpp"
#include "platform/tween/tween.hpp"

namespace Internal::Scripts::Features {

Platform::Ref<CameraShaker>& CameraShaker::Cached() {
    static Platform::Ref<CameraShaker> cached;
    return cached;
}

CameraShaker* CameraShaker::Instance(const Platform::Scene& scene) {
    Platform::Ref<CameraShaker>& cached = Cached();
    // A shaker of another scene (one already torn down, or a second one in tests) is no answer.
    if (!cached || &cached->GetScene() != &scene) {
        // Cleared before the search, so a scene without an active shaker yields null rather than
        // the other scene's shaker. A null result is not remembered: the next call searches again.
        cached = nullptr;
        for (Platform::SceneObject* root : scene.RootObjects()) {
            for (CameraShaker* shaker : root->GetComponentsInChildren<CameraShaker>())
                if (shaker->IsActiveAndEnabled()) {
                    cached = shaker;
                    break;
                }
            // The inner break leaves only one root's components; this one ends the search at the
            // first match.
            if (cached) break;
        }
    }
    return cached.Get();
}

bool CameraShaker::ShakeActiveCamera(const Platform::Scene& scene) {
    CameraShaker* shaker = Instance(scene);
    if (!shaker) {
        Platform::Log::Error("No active CameraShaker in the scene: the camera shake is skipped");
        return false;
    }
    shaker->ShakeCamera();
    return true;
}

void CameraShaker::ShakeCamera() {
    Platform::Tweens::ShakePosition(GetTransform(), duration, glm::vec3(offset), 10, 90.0f, false, true)
        .SetEase(Platform::Ease::Flash);
}

}  // namespace Internal::Scripts::Features
