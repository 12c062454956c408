/*
 * Moves and fades the secateurs, with the sweep running on the transform and the fades on the
 * meshes. StartMove begins both; Cut starts a coroutine that sets off the effects and then hands
 * the finish callback to FadeOut. From there the callback travels through FadeMeshesTo, which
 * attaches it to a single fade or, with no mesh, to a timer. Cut leaves the sweep running;
 * stopping it takes KillAnimation.
 */
#include "game/minigames/cut/secateurs.hpp"

#include "game/minigames/timings.hpp"
#include "platform/async/waits.hpp"
#include "platform/render/material.hpp"
#include "platform/scene/transform.hpp"
#include "platform/tween/material_tweens.hpp"
#include "platform/tween/node_tweens.hpp"
#include "platform/tween/property_tween.hpp"

using Internal::Scripts::MiniGames::Timings::kCutSweepSeconds;
using Internal::Scripts::MiniGames::Timings::kFadeSeconds;

void Secateurs::OnStart() {
    // The animation isn't among the described fields, so it is looked up here; until then
    // CutAnimation does nothing.
    _animation = GetComponent<Platform::Animation>();
    for (Platform::MeshRenderer* mesh : Meshes())
        for (Platform::Material* material : mesh->Materials())
            material->SetAlpha(0.0f);
}

std::vector<Platform::MeshRenderer*> Secateurs::Meshes() const {
    std::vector<Platform::MeshRenderer*> meshes;
    if (auto* main = _material.Get()) meshes.push_back(main);
    for (Platform::MeshRenderer* mesh : Owner().GetComponentsInChildren<Platform::MeshRenderer>(true)) {
        // The cut plane shows and hides on its own.
        if (cutPlane && mesh->GetTransform().IsChildOf(cutPlane->GetTransform())) continue;
        // The main mesh was added first, so it is skipped here or it would get two fades at once.
        if (mesh != _material.Get()) meshes.push_back(mesh);
    }
    return meshes;
}

void Secateurs::FadeMeshesTo(float alpha, double delay, std::function<void()> onComplete) {
    bool first = true;
    for (Platform::MeshRenderer* mesh : Meshes()) {
        Platform::Tween fade = Platform::Tweens::Fade(*mesh, alpha, kFadeSeconds);
        fade.SetDelay(delay);
        // The fades share one delay and one length, so the end of the first stands for them all.
        // The callback is moved out once, as `first` is false from then on.
        if (first && onComplete) fade.OnComplete(std::move(onComplete));
        first = false;
    }
    // `first` is still true when there was no mesh: after a delay of 1 s the callback comes at 1 +
    // kFadeSeconds, as it would with one.
    if (first && onComplete) CallAfter(delay + kFadeSeconds, std::move(onComplete)).Forget();
}

// The callback is taken by value so that it lives in the coroutine across the wait.
Platform::Task Secateurs::CallAfter(double seconds, std::function<void()> callback) {
    co_await Platform::Async::Wait(seconds);
    callback();
}

void Secateurs::StartMove(const Platform::Transform& startPosition, float y) {
    Platform::Transform& node = GetTransform();
    node.SetPosition(startPosition.Position());
    node.SetRotation(startPosition.Rotation());
    FadeMeshesTo(1.0f, 0.0, nullptr);
    // The sweep runs between the height set above and `y`, so the pose has to be set before it
    // starts.
    Platform::Tweens::MoveY(node, y, kCutSweepSeconds)
        .SetEase(Platform::Ease::Linear)
        .SetLoops(-1, Platform::LoopType::Yoyo);
}

void Secateurs::Cut(std::function<void()> onFinish) {
    RunCut(std::move(onFinish)).Forget();
}

Platform::Task Secateurs::RunCut(std::function<void()> onFinish) {
    if (auto* plane = cutPlane.Get()) plane->SetActive(true);
    CutAnimation();
    if (auto* sound = _audioSource.Get()) sound->Play();
    co_await Platform::Async::WaitMilliseconds(kParticlesAfterMilliseconds);
    if (auto* particles = _particleSystem.Get()) particles->Play();
    FadeOut(std::move(onFinish));
}

void Secateurs::FadeOut(std::function<void()> onFinish) {
    Platform::Ref<Platform::SceneObject> plane = cutPlane;
    FadeMeshesTo(0.0f, kFadeDelaySeconds, [plane, onFinish = std::move(onFinish)] {
        if (auto* shown = plane.Get()) shown->SetActive(false);
        if (onFinish) onFinish();
    });
}

void Secateurs::KillAnimation() {
    Platform::Tweens::Kill(GetTransform());
}

void Secateurs::CutAnimation() {
    if (auto* animation = _animation.Get()) animation->Play();
}
