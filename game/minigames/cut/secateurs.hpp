#pragma once

#include <functional>
#include <vector>

#include "platform/animation/animation.hpp"
#include "platform/async/task.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/object.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/component.hpp"

/// The pair of secateurs every cut stage uses: it sweeps past a stalk, and a cut shows the cut
/// plane, plays its animation, sound and particles and fades the secateurs out. The secateurs
/// are built of several shapes; `_material` is the main one and all of them fade together.
class Secateurs : public Platform::Component {
public:
    static constexpr double kParticlesAfterMilliseconds = 100.0;
    static constexpr double kFadeDelaySeconds = 1.0;

    /// Puts the secateurs at `startPosition`'s world pose, fades them in and sweeps their world
    /// height to `y` and back, linear, in step with the cut panel's marker, forever.
    void StartMove(const Platform::Transform& startPosition, float y);
    /// The cut, not awaited by its caller: cut plane, animation, sound, 100 ms, particles, then
    /// `FadeOut(onFinish)`.
    void Cut(std::function<void()> onFinish);
    /// After 1 s, fades out; then hides the cut plane and calls `onFinish`.
    void FadeOut(std::function<void()> onFinish);
    /// Stops the sweep where it is.
    void KillAnimation();
    void CutAnimation();

    Platform::Ref<Platform::SceneObject> cutPlane;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("cutPlane", &Secateurs::cutPlane);
        f.Add("_particleSystem", &Secateurs::_particleSystem);
        f.Add("_material", &Secateurs::_material);
        f.Add("_audioSource", &Secateurs::_audioSource);
    }

protected:
    void OnStart() override;

private:
    Platform::Task RunCut(std::function<void()> onFinish);
    /// Keeps a fade's timing when there is nothing to fade.
    Platform::Task CallAfter(double seconds, std::function<void()> callback);
    std::vector<Platform::MeshRenderer*> Meshes() const;
    void FadeMeshesTo(float alpha, double delay, std::function<void()> onComplete);

    Platform::Ref<Platform::ParticleEffect> _particleSystem;
    Platform::Ref<Platform::Animation> _animation;
    Platform::Ref<Platform::MeshRenderer> _material;
    Platform::Ref<Platform::AudioSource> _audioSource;
};
