#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_backend.hpp"

namespace Platform {

class Scene;

/// Sound through OpenAL: OpenAL Soft natively, emscripten's OpenAL (Web Audio) in the
/// browser. Each playing audio source gets an OpenAL source; each clip's samples are uploaded
/// once, as 16-bit mono, and kept while the backend lives. Sources are heard without position
/// (the game's sounds are not placed in the world), at the gain the audio system gives them.
class OpenAlAudioBackend : public AudioBackend {
public:
    /// Opens the default sound device, or the one named; null when there is none or it can't
    /// be used (no sound card, a server, CI).
    static std::unique_ptr<OpenAlAudioBackend> Open(const char* deviceName = nullptr);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    /// The device's name as OpenAL reports it.
    const std::string& DeviceName() const;
    /// Whether OpenAL is playing the source now (the engine's own `IsPlaying` is the rule; this
    /// is what the device does).
    bool DeviceIsPlaying(const AudioSource& source) const;

    void Started(AudioSource& source) override;
    void Stopped(AudioSource& source) override;
    void Changed(AudioSource& source) override;
    /// In the browser: resumes the page's audio, which may start only from a user gesture.
    void Resume() override;
    /// Pauses the whole device while the application is paused.
    void SetPaused(bool paused) override;

private:
    struct Device;
    explicit OpenAlAudioBackend(std::unique_ptr<Device> device);
    std::unique_ptr<Device> _device;
};

/// Gives the scene's audio system an OpenAL output. Without a sound device the game runs
/// silent and the info log says so once (`AudioSystem::OpenOutput`). True when sound is on.
bool OpenAudioOutput(Scene& scene, const char* deviceName = nullptr);

}  // namespace Platform
