#pragma once

#include <string>

#include "platform/audio/audio_mixer.hpp"
#include "platform/scene/component.hpp"

namespace Platform {

class AudioClip;

/// Plays one clip on its node, headless: playback advances on game time (times the pitch)
/// and a clip that isn't looping stops by itself when its length is reached. The scene's
/// `AudioSystem` backend, if any, is told when a source starts and stops. A source plays on a
/// mixer channel (effects by default; music for the music track), stored as "effects" or
/// "music".
///
/// A source plays only while its component is enabled and its object active: `Play()` on a
/// disabled source writes "Can not play a disabled audio source" to the info log and does
/// nothing; disabling a playing source stops it. `Play()` while playing restarts the clip;
/// without a clip it does nothing.
///
///     if (!saw.IsPlaying()) saw.Play();
class AudioSource : public Component {
public:
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    /// Seconds into the clip.
    float Time() const { return _time; }

    const AudioClip* Clip() const { return _clip; }
    void SetClip(const AudioClip* clip);
    /// The clip's name, or empty without a clip.
    std::string ClipName() const;

    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    AudioChannel Channel() const { return _channel; }
    void SetChannel(AudioChannel channel);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool value) { _playOnAwake = value; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_clip", &AudioSource::_clip);
        f.Add("_volume", &AudioSource::_volume);
        f.Add("_pitch", &AudioSource::_pitch);
        f.Add("_loop", &AudioSource::_loop);
        f.Add("_playOnAwake", &AudioSource::_playOnAwake);
        f.Add("_channel", &AudioSource::_channel);
    }

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void End();
    void NotifyChanged();

    const AudioClip* _clip = nullptr;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    AudioChannel _channel = AudioChannel::Effects;
    bool _playOnAwake = false;
    bool _playing = false;
    float _time = 0.0f;
};

}  // namespace Platform
