/*
 * Stores volumes and switches as given and calls the changed handler after each write, so a
 * handler that reads `Gain` sees the new value.
 */
#include "platform/audio/audio_mixer.hpp"

namespace Platform {

void AudioMixer::SetMasterVolume(float volume) {
    _master.volume = volume;
    Changed();
}

void AudioMixer::SetMasterOn(bool on) {
    _master.on = on;
    Changed();
}

void AudioMixer::SetVolume(AudioChannel channel, float volume) {
    Of(channel).volume = volume;
    Changed();
}

void AudioMixer::SetOn(AudioChannel channel, bool on) {
    Of(channel).on = on;
    Changed();
}

float AudioMixer::Gain(AudioChannel channel) const {
    const Channel& own = Of(channel);
    if (!_master.on || !own.on) return 0.0f;
    // Volumes of 0.5 and 2 give 0.5 × 1 = 0.5.
    return Clamp01(_master.volume) * Clamp01(own.volume);
}

}  // namespace Platform
