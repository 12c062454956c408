#pragma once
// The staging vocabulary of minigames and stations: take the stage from the farm and give it
// back, fly the main camera to a staged view and back, and fade the character (and what it
// carries) out and in.
//
//     using namespace Internal::Scripts::MiniGames::Staging;
//
//     void Station::Interact(Character* character) {
//         _stage.Take(GetScene(), cameraMovement.Get(), Visibility(), character, /*withCarriedItem=*/true);
//         Run().Forget();
//     }
//     Platform::Task Station::Run() {
//         _stage.FadeOut();                                    // not awaited
//         co_await MoveCameraTo(GetScene(), *_cameraPoint);    // position and rotation joined
//         ...
//         co_await _stage.ReturnCamera(kCameraMoveSeconds);
//         _stage.GiveBack();                                   // follow camera on, UI shown
//     }
//
// Every move and fade is a tween of the scene: awaiting one from a coroutine resumes it when the
// tween completes (a killed tween, or a destroyed target, cancels the coroutine).

#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/minigames/timings.hpp"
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
namespace Internal::Scripts::UI {
class VisibilityController;
}
class CameraMovement;

namespace Internal::Scripts::MiniGames::Staging {

using Timings::kCameraMoveSeconds;
using Timings::kFadeSeconds;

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
/// easing), joined into one sequence: awaiting it waits for the whole move. The rotation turns
/// through heading, tilt and roll separately (each the shorter way), so a move between two
/// level views keeps the horizon level all the way; the position goes straight across but high
/// (a move down drops late, a move up climbs early), over what stands on the way.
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

    /// The same capture without the carried object's mesh.
    CharacterFade WithoutItem() const {
        CharacterFade body = *this;
        body._itemMesh = nullptr;
        return body;
    }

    Platform::SkinnedMeshRenderer* CharacterMesh() const { return _characterMesh.Get(); }
    Platform::Renderer* ItemMesh() const { return _itemMesh.Get(); }

private:
    Platform::Ref<Platform::SkinnedMeshRenderer> _characterMesh;
    Platform::Ref<Platform::Renderer> _itemMesh;
};

/// The follow camera of the scene's main camera, or null.
::CameraMovement* MainFollowCamera(Platform::Scene& scene);

/// The stage a station or minigame takes from the farm for its scene and gives back after it.
/// Taking remembers the main camera's view, switches the follow camera off, hides the farm's
/// UI and captures the character's meshes, in that order; giving back switches the follow
/// camera on and shows the UI. The camera's return and the fades are beats of their own, timed
/// by each station between the two.
class StageTakeover {
public:
    /// Every part but the scene may be null and is then left alone (a pot hides no UI, a
    /// minigame's character is faded by its plant).
    void Take(Platform::Scene& scene, ::CameraMovement* followCamera, UI::VisibilityController* ui,
              const Characters::Character* character, bool withCarriedItem);
    /// Follow camera back on, UI shown; either is skipped when it is gone.
    void GiveBack();

    /// Back to the view remembered by `Take`, as `ReturnCamera`.
    Platform::TweenSequence ReturnCamera(double duration = kCameraMoveSeconds) const;
    Platform::Tween ReturnCamera(double duration, std::function<void()> onComplete) const;

    Platform::TweenSequence FadeTo(float alpha) const;
    Platform::TweenSequence FadeOut() const { return FadeTo(0.0f); }
    Platform::TweenSequence FadeIn() const { return FadeTo(1.0f); }

    const CameraView& CameraStart() const { return _cameraStart; }
    const CharacterFade& Fade() const { return _fade; }
    ::CameraMovement* FollowCamera() const { return _followCamera.Get(); }

private:
    Platform::Scene& TakenScene() const;

    Platform::Scene* _scene = nullptr;
    CameraView _cameraStart;
    Platform::Ref<::CameraMovement> _followCamera;
    Platform::Ref<UI::VisibilityController> _ui;
    CharacterFade _fade;
};

}  // namespace Internal::Scripts::MiniGames::Staging
