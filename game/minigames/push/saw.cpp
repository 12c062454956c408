/*
 * Moves the saw up, down and sideways in its mount's space, frame by frame. Initialize sets the
 * pose and derives the limits, Active lets OnUpdate stroke, and ChangeDirection reverses the
 * stroke. OnUpdate also feeds the panel and raises `OnFinish`. The event stops nothing by itself:
 * a listener has to get Disable called, or it is raised again every frame.
 */
#include "game/minigames/push/saw.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/minigames/timings.hpp"
#include "platform/render/material.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/transform.hpp"
#include "platform/tween/material_tweens.hpp"

namespace Internal::Scripts::Features::MiniGames::PushMinigame {

using ::Internal::Scripts::MiniGames::Timings::kFadeSeconds;

void Saw::OnCreate() {
    // Raising the event before any stage listens does nothing.
    OnFinish.Subscribe([] {});
}

void Saw::OnStart() {
    if (auto* mesh = _meshRenderer.Get()) _material = &mesh->Material();
    for (Platform::MeshRenderer* mesh : Meshes())
        for (Platform::Material* material : mesh->Materials())
            material->SetAlpha(0.0f);
}

std::vector<Platform::MeshRenderer*> Saw::Meshes() const {
    std::vector<Platform::MeshRenderer*> meshes;
    // Listed once even if the child search returns it too, so it doesn't get two fades.
    if (auto* main = _meshRenderer.Get()) meshes.push_back(main);
    for (Platform::MeshRenderer* mesh : Owner().GetComponentsInChildren<Platform::MeshRenderer>(true))
        if (mesh != _meshRenderer.Get()) meshes.push_back(mesh);
    return meshes;
}

void Saw::Initialize(::PushMinigameUi* pushMinigameUi, Platform::Transform& startSawPosition,
                     Platform::ParticleEffect* particleSystem) {
    if (auto* sound = _audioSource.Get()) sound->SetEnabled(true);
    _pushMinigameUi = pushMinigameUi;
    _particleSystem = particleSystem;
    Platform::Transform& node = GetTransform();
    node.SetParent(&startSawPosition);
    node.SetLocalPosition(glm::vec3(0.0f));
    node.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Read after the pose is zeroed: with the default `interval` the limits are 0 and 0.2, and
    // `startPositionX` is 0.
    startPosition = node.LocalPosition().y;
    finishPosition = node.LocalPosition().y + interval;
    startPositionX = node.LocalPosition().x;
}

void Saw::ChangeDirection() {
    moveUp = !moveUp;
    if (auto* sound = _audioSource.Get(); sound && !sound->IsPlaying()) sound->Play();
    if (auto* dust = _particleSystem.Get()) dust->Play();
}

void Saw::Active() {
    isActive = true;
    // Initialize resets position and rotation but not scale, so that is done here.
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    for (Platform::MeshRenderer* mesh : Meshes())
        Platform::Tweens::Fade(*mesh, 1.0f, kFadeSeconds);
}

void Saw::Disable() {
    isActive = false;
    for (Platform::MeshRenderer* mesh : Meshes())
        Platform::Tweens::Fade(*mesh, 0.0f, kFadeSeconds);
}

void Saw::OnUpdate() {
    if (!isActive) return;
    Platform::Transform& node = GetTransform();
    glm::vec3 local = node.LocalPosition();
    const float dt = static_cast<float>(GetScene().GetTime().DeltaTime());
    bool stroked = false;
    // `moveUp` true lowers y. The limit is tested before the step, without clamping: rising from
    // 0.19, a 0.02 s frame at speed 1 gives 0.21, where the saw then stands.
    if (moveUp && local.y > startPosition) {
        local.x += dt * rightSpeed;
        local.y -= dt * upSpeed;
        stroked = true;
    } else if (!moveUp && local.y < finishPosition) {
        local.x += dt * rightSpeed;
        local.y += dt * upSpeed;
        stroked = true;
    }
    if (stroked) {
        node.SetLocalPosition(local);
        // With the defaults a full stroke takes 0.2 s and adds 0.02 to x, so reaching 0.5 takes
        // about 25 strokes; x at 0.25 fills half the bar.
        if (auto* panel = _pushMinigameUi.Get())
            panel->SetProgressBarValue(local.x / (finishPositionX + startPositionX));
    }
    if (local.x >= startPositionX + finishPositionX) OnFinish.Invoke();
}

}  // namespace Internal::Scripts::Features::MiniGames::PushMinigame
