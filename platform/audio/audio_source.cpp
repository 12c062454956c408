/*
 * Keeps a source's playback clock and reports to the scene's audio system when playback starts,
 * changes or ends. Stopping, disabling, swapping the clip and running out all go through `End`,
 * which does nothing unless the source is playing, so one playback ends once.
 */
#include "platform/audio/audio_source.hpp"

#include <cmath>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"

namespace Platform {

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

void AudioSource::OnDisable() {
    End();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Info("Can not play a disabled audio source");
        return;
    }
    if (!_clip) return;
    // Set before the report, because a backend may read `Time()` while it handles the start.
    _playing = true;
    _time = 0.0f;
    AudioSystem::Of(GetScene()).SourceStarted(*this);
}

void AudioSource::Stop() {
    End();
}

void AudioSource::End() {
    if (!_playing) return;
    _playing = false;
    _time = 0.0f;
    AudioSystem::Of(GetScene()).SourceStopped(*this);
}

void AudioSource::SetClip(const AudioClip* clip) {
    if (clip == _clip) return;
    End();  // a new clip doesn't continue the old one's playback
    _clip = clip;
}

std::string AudioSource::ClipName() const {
    return _clip ? _clip->Name() : std::string();
}

void AudioSource::NotifyChanged() {
    if (!_playing) return;
    AudioSystem::Of(GetScene()).SourceChanged(*this);
}

void AudioSource::SetVolume(float volume) {
    _volume = volume;
    NotifyChanged();
}

void AudioSource::SetPitch(float pitch) {
    _pitch = pitch;
    NotifyChanged();
}

void AudioSource::SetChannel(AudioChannel channel) {
    _channel = channel;
    NotifyChanged();
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    NotifyChanged();
}

void AudioSource::OnUpdate() {
    if (!_playing) return;
    float length = _clip ? _clip->Length() : 0.0f;
    // The pitch's sign is dropped: -2 advances like 2, and 0 holds the clock.
    _time += static_cast<float>(GetScene().GetTime().DeltaTime()) * std::fabs(_pitch);
    if (_time < length) return;
    // In a 2 s clip, 2.5 s wraps to 0.5 s. A length of 0 ends instead, as `fmod` by 0 gives NaN.
    if (_loop && length > 0.0f)
        _time = std::fmod(_time, length);
    else
        End();
}

}  // namespace Platform
