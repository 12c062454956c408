/*
 * Tracks which sources play and which listener counts, and passes starts, stops and changes on to
 * the backend. The list is kept without a backend too, so one installed later can take over the
 * sources already playing. Mixer and listener changes meet in `GainsChanged`, after which a
 * backend can ask `GainOf` for the new values.
 */
#include "platform/audio/audio_system.hpp"

#include <algorithm>

#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"

namespace Platform {

AudioSystem::AudioSystem() {
    // The handler holds `this`, which is one reason the class can't be copied.
    _mixer.SetChangedHandler([this] { GainsChanged(); });
}

AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioBackend> AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (_backend)
        for (AudioSource* source : _playing)
            _backend->Stopped(*source);
    std::swap(backend, _backend);
    // Comes before the starts below, so that no source sounds in a paused scene.
    if (_backend && _paused) _backend->SetPaused(true);
    if (_backend)
        for (AudioSource* source : _playing)
            _backend->Started(*source);
    // After the swap this is the previous backend.
    return backend;
}

bool AudioSystem::OpenOutput(const std::function<std::unique_ptr<AudioBackend>()>& open) {
    std::unique_ptr<AudioBackend> opened = open ? open() : nullptr;
    if (!opened) {
        if (!_reportedNoDevice) Log::Info(kNoDeviceMessage);
        _reportedNoDevice = true;
        return false;
    }
    SetBackend(std::move(opened));
    return true;
}

void AudioSystem::Resume() {
    if (_backend) _backend->Resume();
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    if (_backend) _backend->SetPaused(paused);
}

float AudioSystem::GainOf(const AudioSource& source) const {
    // Without a listener the factor is 1, not silence. A source at 0.5, a mixer gain of 0.8 and a
    // listener at 0.5 give 0.2.
    float listener = _listener ? AudioMixer::Clamp01(_listener->Volume()) : 1.0f;
    return AudioMixer::Clamp01(source.Volume()) * _mixer.Gain(source.Channel()) * listener;
}

void AudioSystem::SourceStarted(AudioSource& source) {
    // A restart arrives here while the source is still listed: it keeps its one entry, but the
    // backend is told again.
    if (std::find(_playing.begin(), _playing.end(), &source) == _playing.end()) _playing.push_back(&source);
    if (_backend) _backend->Started(source);
}

void AudioSystem::SourceStopped(AudioSource& source) {
    _playing.erase(std::remove(_playing.begin(), _playing.end(), &source), _playing.end());
    if (_backend) _backend->Stopped(source);
}

void AudioSystem::SourceChanged(AudioSource& source) {
    if (_backend) _backend->Changed(source);
}

void AudioSystem::ListenerEnabled(AudioListener& listener) {
    _listener = &listener;
    GainsChanged();
}

void AudioSystem::ListenerDisabled(AudioListener& listener) {
    // When B was enabled after A, disabling A must leave B in place.
    if (_listener != &listener) return;
    _listener = nullptr;
    GainsChanged();
}

void AudioSystem::GainsChanged() {
    if (!_backend) return;
    // A backend may not change the list, but copy anyway: it is short.
    std::vector<AudioSource*> playing = _playing;
    for (AudioSource* source : playing)
        _backend->Changed(*source);
}

}  // namespace Platform
