#pragma once

#include <memory>

#include "platform/audio/audio_backend.hpp"
#include "platform/scene/scene.hpp"

namespace Platform {

/// The scene's sound output: the backend its audio sources report to (none by default).
class AudioSystem : public SceneSystem {
public:
    static AudioSystem& Of(Scene& scene) { return scene.System<AudioSystem>(); }

    /// Replaces the backend (null for silence); returns the previous one.
    std::unique_ptr<AudioBackend> SetBackend(std::unique_ptr<AudioBackend> backend) {
        std::swap(backend, _backend);
        return backend;
    }
    AudioBackend* Backend() const { return _backend.get(); }

private:
    std::unique_ptr<AudioBackend> _backend;
};

}  // namespace Platform
