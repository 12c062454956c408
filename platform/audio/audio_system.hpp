#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/scene/scene.hpp"

namespace Platform {

class AudioListener;

/// The scene's sound output: the mixer, the backend its audio sources report to (none by
/// default) and the sources playing now.
///
///     auto& audio = AudioSystem::Of(scene);
///     audio.OpenOutput([] { return OpenAlAudioBackend::Open(); });  // silent without a device
///     audio.Mixer().SetVolume(AudioChannel::Music, 0.5f);
///
/// In a browser sound may start only from a user gesture: the web layer calls `Resume()`
/// from its first touch (or click) handler; elsewhere the call does nothing.
class AudioSystem : public SceneSystem {
public:
    static constexpr const char* kNoDeviceMessage = "No sound device: the game runs silent";

    static AudioSystem& Of(Scene& scene) { return scene.System<AudioSystem>(); }

    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Replaces the backend (null for silence); returns the previous one. Sources playing now
    /// are handed over: the old backend is told they stopped, the new one that they started.
    std::unique_ptr<AudioBackend> SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* Backend() const { return _backend.get(); }

    /// Installs the backend that `open` returns. When it returns none (no sound device: CI,
    /// a server) the scene stays silent, which is not an error: the info log says so, once
    /// for this scene however often it is tried. True when an output was installed.
    bool OpenOutput(const std::function<std::unique_ptr<AudioBackend>()>& open);

    /// The first user gesture: lets a browser start sound (see the class comment).
    void Resume();
    /// While the application is paused its sound holds (the scene isn't stepped either); a
    /// backend installed meanwhile starts held.
    void SetPaused(bool paused);
    bool Paused() const { return _paused; }

    AudioMixer& Mixer() { return _mixer; }
    const AudioMixer& Mixer() const { return _mixer; }

    /// What a source is heard at: its volume × its channel's mixer gain × the listener's
    /// volume, each volume clamped to 0..1.
    float GainOf(const AudioSource& source) const;

    /// Sources playing now, in the order they started.
    const std::vector<AudioSource*>& Playing() const { return _playing; }

    /// Called by sources and the listener.
    void SourceStarted(AudioSource& source);
    void SourceStopped(AudioSource& source);
    void SourceChanged(AudioSource& source);
    void ListenerEnabled(AudioListener& listener);
    void ListenerDisabled(AudioListener& listener);
    /// Tells the backend that every playing source's gain changed.
    void GainsChanged();

private:
    AudioMixer _mixer;
    std::unique_ptr<AudioBackend> _backend;
    std::vector<AudioSource*> _playing;
    AudioListener* _listener = nullptr;
    bool _reportedNoDevice = false;
    bool _paused = false;
};

}  // namespace Platform
