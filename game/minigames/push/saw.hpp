#pragma once

#include <vector>

#include "game/minigames/push/push_minigame_ui.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class Material;
class Transform;
}  // namespace Platform

namespace Internal::Scripts::Features::MiniGames::PushMinigame {

/// The saw of the push game. While active it strokes between its start height and
/// `interval` above it, advancing sideways only while it strokes; at either end it stands
/// until a tap reverses it. When it has advanced `finishPositionX` it raises `OnFinish`.
/// The saw is built of several shapes; `_meshRenderer` is the main one and all fade together.
class Saw : public Platform::Component {
public:
    /// Mounts the saw on `startSawPosition` (local pose zero) and keeps the panel and effect.
    void Initialize(::PushMinigameUi* pushMinigameUi, Platform::Transform& startSawPosition,
                    Platform::ParticleEffect* particleSystem);
    /// Reverses the stroke; plays the sawing sound unless it plays already, and the sawdust.
    void ChangeDirection();
    /// Starts sawing: full scale, fades in.
    void Active();
    /// Stops sawing and fades out, as a stage's end does.
    void Disable();

    /// Listens to `OnFinish` until the returned connection goes.
    [[nodiscard]] Platform::Event<>::Connection ConnectOnFinish(std::function<void()> handler) {
        return OnFinish.Connect(std::move(handler));
    }

    bool moveUp = false;
    float upSpeed = 1.0f;
    float rightSpeed = 0.1f;
    float interval = 0.2f;
    float finishPositionX = 0.5f;
    float startPosition = 0.0f;
    float finishPosition = 0.0f;
    bool isActive = false;
    Platform::Event<> OnFinish;
    float startPositionX = 0.0f;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("moveUp", &Saw::moveUp);
        f.Add("upSpeed", &Saw::upSpeed);
        f.Add("rightSpeed", &Saw::rightSpeed);
        f.Add("interval", &Saw::interval);
        f.Add("finishPositionX", &Saw::finishPositionX);
        f.Add("_meshRenderer", &Saw::_meshRenderer);
        f.Add("_audioSource", &Saw::_audioSource);
    }

protected:
    void OnCreate() override;
    /// Takes the mesh's own material and hides the saw (alpha 0, colour kept).
    void OnStart() override;
    void OnUpdate() override;

private:
    std::vector<Platform::MeshRenderer*> Meshes() const;

    Platform::Ref<Platform::MeshRenderer> _meshRenderer;
    Platform::Ref<Platform::AudioSource> _audioSource;
    Platform::Material* _material = nullptr;
    Platform::Ref<Platform::ParticleEffect> _particleSystem;
    Platform::Ref<::PushMinigameUi> _pushMinigameUi;
};

}  // namespace Internal::Scripts::Features::MiniGames::PushMinigame
