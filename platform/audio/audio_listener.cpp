/*
 * Registers a listener with its scene's audio system while it is enabled, and has playing sources'
 * gains sent again when its volume changes.
 */
#include "platform/audio/audio_listener.hpp"

#include "platform/audio/audio_system.hpp"

namespace Platform {

void AudioListener::SetVolume(float volume) {
    _volume = volume;
    if (IsActiveAndEnabled()) AudioSystem::Of(GetScene()).GainsChanged();
}

void AudioListener::OnEnable() {
    AudioSystem::Of(GetScene()).ListenerEnabled(*this);
}

void AudioListener::OnDisable() {
    AudioSystem::Of(GetScene()).ListenerDisabled(*this);
}

}  // namespace Platform
