#pragma once
// The staging vocabulary of minigames and stations: fly the main camera to a staged view and
// back, and fade the character (and what it carries) out and in.
//
//     using namespace Internal::Scripts::MiniGames::Staging;
//
//     Platform::Task SlicingMachine::Run(Character& character) {
//         Scene& scene = GetScene();
//         CameraView before = RememberCamera(scene);          // before the first move
//         CharacterFade fade = CharacterFade::Capture(character, /*withCarriedItem=*/true);
//         fade.FadeOut(scene);                                 // 0.33 s, not awaited
//         co_await MoveCameraTo(scene, *_cameraPoint);         // 1 s, position and rotation joined
//         ...
//         ReturnCamera(scene, before, kCameraMoveSeconds, [this] { Done(); });  // callback form
//         co_await fade.FadeIn(scene);
//     }
//
// Every move and fade is a tween of the scene: awaiting one from a coroutine resumes it when the
// tween completes (a killed tween, or a destroyed target, cancels the coroutine).

#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/object.hpp"
#include "platform/tween/tween.hpp"
#include "platform/tween/tween_sequence.hpp"

namespace Platform {
class Renderer;
class Scene;
class SkinnedMeshRenderer;
class Transform;
}  // namespace Platform
namespace Internal::Scripts::Characters {
class Character;
}

namespace Internal::Scripts::MiniGames::Staging {

/// Camera moves between staged views, unless a station says otherwise.
inline constexpr double kCameraMoveSeconds = 1.0;
/// Fades of the character.
inline constexpr double kFadeSeconds = 0.33;

/// A world pose of the camera, remembered to return to it.
struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// The node of the scene's main camera; a null-reference error when the scene has no main camera.
Platform::Transform& MainCameraNode(Platform::Scene& scene);
/// The main camera's world pose now.
CameraView RememberCamera(Platform::Scene& scene);

/// Tweens the main camera's world position and rotation to `point`'s over `duration` (default
/// easing), joined into one sequence: awaiting it waits for the whole move.
Platform::TweenSequence MoveCameraTo(Platform::Scene& scene, const Platform::Transform& point,
                                     double duration = kCameraMoveSeconds);
/// The same move with a completion callback, attached to the position tween (which is returned).
Platform::Tween MoveCameraTo(Platform::Scene& scene, const Platform::Transform& point, double duration,
                             std::function<void()> onComplete);
/// Back to a remembered view, as `MoveCameraTo`.
Platform::TweenSequence ReturnCamera(Platform::Scene& scene, const CameraView& view,
                                     double duration = kCameraMoveSeconds);
Platform::Tween ReturnCamera(Platform::Scene& scene, const CameraView& view, double duration,
                             std::function<void()> onComplete);

/// The character's meshes as they were when an interaction began: the first skinned mesh in
/// the character's node tree and, if asked for, the first mesh of the carried object.
class CharacterFade {
public:
    CharacterFade() = default;
    static CharacterFade Capture(const Characters::Character& character, bool withCarriedItem);

    /// Tweens the alpha of every material of the captured meshes to `alpha` over `duration`,
    /// as one awaitable sequence. Meshes destroyed since the capture are skipped; with none
    /// left the sequence is empty and awaiting it doesn't wait.
    Platform::TweenSequence FadeTo(Platform::Scene& scene, float alpha, double duration = kFadeSeconds) const;
    Platform::TweenSequence FadeOut(Platform::Scene& scene) const { return FadeTo(scene, 0.0f); }
    Platform::TweenSequence FadeIn(Platform::Scene& scene) const { return FadeTo(scene, 1.0f); }

    Platform::SkinnedMeshRenderer* CharacterMesh() const { return _characterMesh.Get(); }
    Platform::Renderer* ItemMesh() const { return _itemMesh.Get(); }

private:
    Platform::Ref<Platform::SkinnedMeshRenderer> _characterMesh;
    Platform::Ref<Platform::Renderer> _itemMesh;
};

}  // namespace Internal::Scripts::MiniGames::Staging
