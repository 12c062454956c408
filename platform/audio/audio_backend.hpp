#pragma once

namespace Platform {

class AudioSource;

/// Where sound goes. The engine decides what plays and for how long (headless, on game
/// time); a backend only makes it heard. Install one with `AudioSystem::SetBackend`; without
/// one the scene is silent and behaves the same.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// The source started its clip from the beginning.
    virtual void Started(AudioSource& source) = 0;
    /// The source stopped: asked to, disabled, destroyed, or its clip ended.
    virtual void Stopped(AudioSource& source) = 0;
    /// Volume, pitch or looping of a playing source changed.
    virtual void Changed(AudioSource& source) { (void)source; }
};

}  // namespace Platform
