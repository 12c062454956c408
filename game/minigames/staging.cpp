/*
 * Flies the main camera between world poses and fades a character's meshes, and holds what a
 * station borrows while its scene plays. A camera move is two tweens on the same node, one for
 * position and one for rotation, given one duration; each reads its starting pose when it starts.
 * The overloads without a callback join the pair into one sequence, while those with a callback
 * return the position tween. `StageTakeover::Take` has to come before the member `ReturnCamera`,
 * which flies to the view stored there. Nodes, meshes, the follow camera and the UI are held
 * through `Ref` and looked up again before use.
 */
#include "game/minigames/staging.hpp"

#include <cmath>
#include <memory>

#include "game/characters/camera_movement.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_current_item.hpp"
#include "game/ui/visibility_controller.hpp"
#include "platform/core/errors.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/skinned_mesh_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/transform.hpp"
#include "platform/tween/material_tweens.hpp"
#include "platform/tween/tween_core.hpp"

namespace Internal::Scripts::MiniGames::Staging {

Platform::Transform& MainCameraNode(Platform::Scene& scene) {
    Platform::Camera* camera = Platform::Camera::Main(scene);
    if (!camera) throw Platform::NullReferenceException("The scene has no main camera to stage");
    return camera->GetTransform();
}

// The pose is copied out by value, so the view stays as it was while the camera moves on.
CameraView RememberCamera(Platform::Scene& scene) {
    const Platform::Transform& node = MainCameraNode(scene);
    return CameraView{node.Position(), node.Rotation()};
}

namespace {

/// Turns a node to a world rotation through its heading, its tilt and its roll, each along its
/// shorter way, instead of along the arc between the two rotations: that arc leans the picture
/// whenever heading and tilt both change, so a move between two level views would roll the
/// horizon on the way. Between level views the roll stays zero throughout.
class LevelTurn final : public Platform::TweenCore {
public:
    // The goal is kept twice: as angles to interpolate between, and as the quaternion itself to
    // land on.
    LevelTurn(Platform::Transform& node, const glm::quat& goal, double duration)
        : TweenCore(node.Owner().GetScene(), &node, duration),
          _node(&node),
          _goal(goal),
          _to(Platform::Transform::ToEuler(goal)) {}

protected:
    // The starting angles are read here and not in the constructor, so the turn begins from the
    // rotation the node has when the tween starts.
    void OnStart() override {
        if (Platform::Transform* node = _node.Get()) _from = Platform::Transform::ToEuler(node->Rotation());
    }
    void Apply(double t) override {
        Platform::Transform* node = _node.Get();
        if (!node) return;
        // The last step writes the goal itself, so no rounding from the trip through Euler angles
        // is left in the final rotation.
        if (t == 1.0) {
            node->SetRotation(_goal);
            return;
        }
        glm::vec3 angles;
        // Each axis runs on its own from its start by the signed shorter difference. From heading
        // 350 to 10 the difference is 20, so halfway the heading is 360, not 180.
        for (int axis = 0; axis < 3; ++axis)
            angles[axis] = _from[axis] + ShorterWay(_from[axis], _to[axis]) * static_cast<float>(t);
        node->SetRotation(Platform::Transform::FromEuler(angles));
    }
    bool TargetAlive() const override { return static_cast<bool>(_node); }

private:
    // The difference to, in -180..180 degrees.
    static float ShorterWay(float from, float to) {
        // `fmod` keeps the sign of its first argument, so the difference lies strictly between
        // -360 and 360 and one correction is enough. From 350 to 10 it is -340, which becomes 20;
        // from 10 to 350 it is 340, which becomes -20. A difference of exactly 180 either way is
        // left as it is.
        float delta = std::fmod(to - from, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        if (delta < -180.0f) delta += 360.0f;
        return delta;
    }

    Platform::Ref<Platform::Transform> _node;
    glm::quat _goal;
    glm::vec3 _from{0.0f};
    glm::vec3 _to;
};

Platform::Tween TurnLevel(Platform::Transform& node, const glm::quat& goal, double duration) {
    return Platform::Tweens::Start(std::make_shared<LevelTurn>(node, goal, duration));
}

/// Carries a node to a world position, across in a straight line but high over the ground on
/// the way: going down it keeps its height early and drops late, going up it climbs early. A
/// camera flying from the farm's view down to a staged view then passes over what stands on the
/// way (the farmer, a crown, a machine) rather than through it, and comes back the same way.
class Swoop final : public Platform::TweenCore {
public:
    Swoop(Platform::Transform& node, const glm::vec3& goal, double duration)
        : TweenCore(node.Owner().GetScene(), &node, duration), _node(&node), _to(goal) {}

protected:
    // As with the turn, the path begins where the node stands at the start of the tween, which
    // also settles whether it counts as going down or up.
    void OnStart() override {
        if (Platform::Transform* node = _node.Get()) _from = node->Position();
    }
    void Apply(double t) override {
        Platform::Transform* node = _node.Get();
        if (!node) return;
        if (t == 1.0) {
            node->SetPosition(_to);
            return;
        }
        const float across = static_cast<float>(t);
        // Going down from 10 to 2, `up` is 0.25 at half time and the height still 8; going up from
        // 2 to 10, it is 0.75 and the height again 8. The two curves mirror each other, so there
        // and back trace the same path. Between equal heights the second curve is taken, but there
        // is no difference to scale.
        const float up = _to.y < _from.y ? across * across : 1.0f - (1.0f - across) * (1.0f - across);
        glm::vec3 at = _from + (_to - _from) * across;
        // Replaces the straight-line height from the line above; x and z keep their even pace.
        at.y = _from.y + (_to.y - _from.y) * up;
        node->SetPosition(at);
    }
    bool TargetAlive() const override { return static_cast<bool>(_node); }

private:
    Platform::Ref<Platform::Transform> _node;
    glm::vec3 _from{0.0f};
    glm::vec3 _to;
};

Platform::Tween SwoopTo(Platform::Transform& node, const glm::vec3& goal, double duration) {
    return Platform::Tweens::Start(std::make_shared<Swoop>(node, goal, duration));
}

// `Join` sets the turn beside the swoop; with a second `Append` the camera would first fly and
// then turn.
Platform::TweenSequence MoveJoined(Platform::Scene& scene, const CameraView& goal, double duration) {
    Platform::Transform& camera = MainCameraNode(scene);
    Platform::TweenSequence sequence = Platform::Tweens::Sequence(scene);
    sequence.Append(SwoopTo(camera, goal.position, duration));
    sequence.Join(TurnLevel(camera, goal.rotation, duration));
    return sequence;
}

Platform::Tween MoveWithCallback(Platform::Scene& scene, const CameraView& goal, double duration,
                                 std::function<void()> onComplete) {
    Platform::Transform& camera = MainCameraNode(scene);
    Platform::Tween move = SwoopTo(camera, goal.position, duration);
    // The turn runs as a tween of its own and its handle is not kept; the returned handle and the
    // callback belong to the position tween alone.
    TurnLevel(camera, goal.rotation, duration);
    if (onComplete) move.OnComplete(std::move(onComplete));
    return move;
}

// Takes the point's pose at the moment of the call, so a point that moves later doesn't shift the
// goal of a move under way.
CameraView ViewOf(const Platform::Transform& point) {
    return CameraView{point.Position(), point.Rotation()};
}

}  // namespace

Platform::TweenSequence MoveCameraTo(Platform::Scene& scene, const Platform::Transform& point,
                                     double duration) {
    return MoveJoined(scene, ViewOf(point), duration);
}

Platform::Tween MoveCameraTo(Platform::Scene& scene, const Platform::Transform& point, double duration,
                             std::function<void()> onComplete) {
    return MoveWithCallback(scene, ViewOf(point), duration, std::move(onComplete));
}

Platform::TweenSequence ReturnCamera(Platform::Scene& scene, const CameraView& view, double duration) {
    return MoveJoined(scene, view, duration);
}

Platform::Tween ReturnCamera(Platform::Scene& scene, const CameraView& view, double duration,
                             std::function<void()> onComplete) {
    return MoveWithCallback(scene, view, duration, std::move(onComplete));
}

// The item's mesh is found only through a chain that may end at any step: a current-item
// component, then an object in it, then a mesh in that object's tree. Where it ends, the mesh
// stays null and `FadeTo` passes over it. What the hand picks up later doesn't change the capture.
CharacterFade CharacterFade::Capture(const Characters::Character& character, bool withCarriedItem) {
    CharacterFade fade;
    fade._characterMesh = character.Owner().GetComponentInChildren<Platform::SkinnedMeshRenderer>(true);
    if (withCarriedItem)
        if (auto* hand = character.CurrentItem())
            if (Platform::SceneObject* carried = hand->Current.Value().Get())
                fade._itemMesh = carried->GetComponentInChildren<Platform::MeshRenderer>(true);
    return fade;
}

Platform::TweenSequence CharacterFade::FadeTo(Platform::Scene& scene, float alpha, double duration) const {
    auto* body = _characterMesh.Get();
    auto* item = _itemMesh.Get();
    if (!body && !item) return {};
    Platform::TweenSequence sequence = Platform::Tweens::Sequence(scene);
    bool first = true;
    // The cast gives both list elements one type, which the braced list needs.
    for (Platform::Renderer* renderer : {static_cast<Platform::Renderer*>(body), item}) {
        if (!renderer) continue;
        Platform::Tween fade = Platform::Tweens::Fade(*renderer, alpha, duration);
        // The first mesh still present opens the sequence and the other joins it, so the item
        // alone fades just as well when the body is gone.
        if (first)
            sequence.Append(fade);
        else
            sequence.Join(fade);
        first = false;
    }
    return sequence;
}

::CameraMovement* MainFollowCamera(Platform::Scene& scene) {
    // Unlike `MainCameraNode`, a scene without a main camera is no error here and gives null.
    Platform::Camera* camera = Platform::Camera::Main(scene);
    return camera ? camera->GetComponent<::CameraMovement>() : nullptr;
}

void StageTakeover::Take(Platform::Scene& scene, ::CameraMovement* followCamera, UI::VisibilityController* ui,
                         const Characters::Character* character, bool withCarriedItem) {
    // Only the address is kept, so the scene must outlive every later move or fade made through
    // this object.
    _scene = &scene;
    // Without a main camera there is no view to remember; the moves refuse such a scene.
    if (Platform::Camera::Main(scene)) _cameraStart = RememberCamera(scene);
    _followCamera = followCamera;
    if (followCamera) followCamera->SetEnabled(false);
    _ui = ui;
    if (ui) ui->HideAll();
    // Without a character the capture is emptied, so meshes from an earlier take aren't faded
    // again.
    _fade = character ? CharacterFade::Capture(*character, withCarriedItem) : CharacterFade();
}

// Neither moves the camera nor fades the character back in; a station does both through
// `ReturnCamera` and `FadeIn`. The remembered scene and view stay in place.
void StageTakeover::GiveBack() {
    if (auto* follow = _followCamera.Get()) follow->SetEnabled(true);
    if (auto* ui = _ui.Get()) ui->ShowAll();
}

Platform::Scene& StageTakeover::TakenScene() const {
    if (!_scene) throw Platform::InvalidOperationException("The stage was never taken: no view to return to");
    return *_scene;
}

Platform::TweenSequence StageTakeover::ReturnCamera(double duration) const {
    // The qualification is needed: inside the class the member `ReturnCamera` hides the free
    // functions of that name.
    return Staging::ReturnCamera(TakenScene(), _cameraStart, duration);
}

Platform::Tween StageTakeover::ReturnCamera(double duration, std::function<void()> onComplete) const {
    return Staging::ReturnCamera(TakenScene(), _cameraStart, duration, std::move(onComplete));
}

Platform::TweenSequence StageTakeover::FadeTo(float alpha) const {
    // Before any `Take` a fade is an empty sequence, whereas `ReturnCamera` throws, having no view
    // to fly to.
    if (!_scene) return {};
    return _fade.FadeTo(*_scene, alpha);
}

}  // namespace Internal::Scripts::MiniGames::Staging
