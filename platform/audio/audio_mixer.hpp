#pragma once

#include <cstdint>
#include <functional>

namespace Platform {

/// What a source plays on; the mixer's master channel scales both.
enum class AudioChannel : std::uint8_t { Effects = 0, Music = 1 };

template <class T, class Enable>
struct JsonCodec;
/// Stored as the text "effects" or "music" (defined in "platform/audio/audio_codecs.hpp").
template <>
struct JsonCodec<AudioChannel, void>;

/// The scene's volume controls: a master channel over the effects and music channels, each
/// with a volume and an on switch. Volumes are kept as given; `Gain` clamps them to 0..1 when
/// it applies them (a value that is not a number counts as 0).
class AudioMixer {
public:
    float MasterVolume() const { return _master.volume; }
    bool MasterOn() const { return _master.on; }
    float Volume(AudioChannel channel) const { return Of(channel).volume; }
    bool On(AudioChannel channel) const { return Of(channel).on; }

    void SetMasterVolume(float volume);
    void SetMasterOn(bool on);
    void SetVolume(AudioChannel channel, float volume);
    void SetOn(AudioChannel channel, bool on);

    /// master × channel, each clamped to 0..1; 0 when either is off.
    float Gain(AudioChannel channel) const;

    /// Told after every change (the audio system re-applies the gains of playing sources).
    void SetChangedHandler(std::function<void()> handler) { _changed = std::move(handler); }

    /// 0..1; anything else (NaN included) is brought to the nearest end, NaN to 0.
    static float Clamp01(float value) { return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f; }

private:
    struct Channel {
        float volume = 1.0f;
        bool on = true;
    };
    const Channel& Of(AudioChannel channel) const {
        return channel == AudioChannel::Music ? _music : _effects;
    }
    Channel& Of(AudioChannel channel) { return channel == AudioChannel::Music ? _music : _effects; }
    void Changed() const {
        if (_changed) _changed();
    }

    Channel _master;
    Channel _effects;
    Channel _music;
    std::function<void()> _changed;
};

}  // namespace Platform
