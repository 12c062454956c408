#pragma once

namespace Platform {

class AudioSource;

/// Where sound goes. The engine decides what plays and for how long (headless, on game
/// time); a backend only makes it heard. Install one with `AudioSystem::SetBackend` (or
/// `AudioSystem::OpenOutput`); without one the scene is silent and behaves the same.
/// A backend reads what it needs from the source (its clip, `Time()`, `Pitch()`, `Loop()`)
/// and the gain to play it at from `AudioSystem::GainOf`.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// The source started its clip, at `source.Time()` (0, unless the backend was installed
    /// while the source was already playing).
    virtual void Started(AudioSource& source) = 0;
    /// The source stopped: asked to, disabled, destroyed, or its clip ended.
    virtual void Stopped(AudioSource& source) = 0;
    /// The gain (volume, mixer, listener), pitch or looping of a playing source changed.
    virtual void Changed(AudioSource& source) { (void)source; }
    /// The player touched the page: a browser lets sound start only from such a gesture.
    virtual void Resume() {}
    /// The application paused (true) or resumed (false): all sound holds, then goes on.
    virtual void SetPaused(bool paused) { (void)paused; }
};

}  // namespace Platform
