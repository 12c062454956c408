#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/audio/audio_backend.hpp"

namespace Platform {

class AudioClip;
class AudioSystem;

/// A backend without a device: it mixes the playing sources into a buffer, so that tests (and
/// tools) hear what the scene plays. Each started source becomes a voice at the source's time;
/// `Mix` adds the next samples of every voice, each at its gain from the audio system,
/// resampled to the output rate (times the pitch), and advances them. A voice that isn't
/// looping ends with its clip's samples.
///
///     auto owned = std::make_unique<HeadlessAudioBackend>(audio);
///     HeadlessAudioBackend& output = *owned;
///     audio.SetBackend(std::move(owned));
///     std::vector<float> block(480);
///     output.Mix(block);
class HeadlessAudioBackend : public AudioBackend {
public:
    explicit HeadlessAudioBackend(AudioSystem& system, int sampleRate = 48000);

    int SampleRate() const { return _sampleRate; }

    void Started(AudioSource& source) override;
    void Stopped(AudioSource& source) override;
    void Changed(AudioSource& source) override;
    /// While paused `Mix` gives silence and the voices hold their place.
    void SetPaused(bool paused) override { _paused = paused; }

    /// Overwrites `out` with the next samples of all voices added together, limited to -1..1.
    void Mix(std::span<float> out);
    /// Voices with samples left to play.
    std::size_t VoiceCount() const;

private:
    struct Voice {
        const AudioSource* source = nullptr;
        const AudioClip* clip = nullptr;
        double position = 0.0;  // in clip samples
        float gain = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool done = false;
    };
    void Refresh(Voice& voice, const AudioSource& source) const;

    AudioSystem& _system;
    int _sampleRate;
    std::vector<Voice> _voices;
    bool _paused = false;
};

}  // namespace Platform
