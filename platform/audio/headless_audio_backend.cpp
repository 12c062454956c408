/*
 * Mixes playing sources in software, one voice per source. The audio system's calls add, remove
 * and refresh voices, and `Mix` moves them forward by the samples it writes, independently of the
 * sources' own clocks. A voice that runs out is marked done and stays in the list until its source
 * is stopped or started again.
 */
#include "platform/audio/headless_audio_backend.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/errors.hpp"

namespace Platform {

HeadlessAudioBackend::HeadlessAudioBackend(AudioSystem& system, int sampleRate)
    : _system(system), _sampleRate(sampleRate) {
    if (sampleRate <= 0) throw ArgumentOutOfRangeException("The sample rate must be positive");
}

void HeadlessAudioBackend::Refresh(Voice& voice, const AudioSource& source) const {
    voice.gain = _system.GainOf(source);
    voice.pitch = std::fabs(source.Pitch());
    voice.loop = source.Loop();
}

void HeadlessAudioBackend::Started(AudioSource& source) {
    // A restart replaces the old voice; without this the source would be heard twice.
    Stopped(source);
    const AudioClip* clip = source.Clip();
    if (!clip || clip->Samples().empty()) return;  // nothing to hear
    Voice voice;
    voice.source = &source;
    voice.clip = clip;
    // A source 0.5 s into a 44100 Hz clip starts at sample 22050, so a backend installed mid-clip
    // joins at the right place.
    voice.position = static_cast<double>(source.Time()) * clip->SampleRate();
    Refresh(voice, source);
    _voices.push_back(voice);
}

void HeadlessAudioBackend::Stopped(AudioSource& source) {
    _voices.erase(std::remove_if(_voices.begin(), _voices.end(),
                                 [&](const Voice& voice) { return voice.source == &source; }),
                  _voices.end());
}

void HeadlessAudioBackend::Changed(AudioSource& source) {
    for (Voice& voice : _voices)
        if (voice.source == &source) Refresh(voice, source);
}

void HeadlessAudioBackend::Mix(std::span<float> out) {
    // Cleared before the pause check, because the caller's buffer may hold old samples and voices
    // are added to it.
    std::fill(out.begin(), out.end(), 0.0f);
    if (_paused) return;
    for (Voice& voice : _voices) {
        if (voice.done) continue;
        const std::vector<float>& samples = voice.clip->Samples();
        const double count = static_cast<double>(samples.size());
        // Clip samples per output sample: pitch 2 on a 24000 Hz clip at 48000 Hz output gives 1.
        const double step = voice.pitch * voice.clip->SampleRate() / _sampleRate;
        for (float& sample : out) {
            if (voice.position >= count) {
                // A step of 0 would never leave the end, so such a voice finishes even when it
                // loops.
                if (!voice.loop || step <= 0.0) {
                    voice.done = true;
                    break;
                }
                // Keeps the fraction, so the loop stays in step: 100.5 in a clip of 100 samples
                // becomes 0.5.
                voice.position = std::fmod(voice.position, count);
            }
            // Linear interpolation; a looping clip's last sample leads into its first.
            auto index = static_cast<std::size_t>(voice.position);
            float fraction = static_cast<float>(voice.position - static_cast<double>(index));
            std::size_t next = index + 1 < samples.size() ? index + 1 : (voice.loop ? 0 : index);
            sample += voice.gain * (samples[index] + (samples[next] - samples[index]) * fraction);
            voice.position += step;
        }
    }
    // Limited after all voices are added; limiting each one would still let the sum pass 1.
    for (float& sample : out)
        sample = std::clamp(sample, -1.0f, 1.0f);
}

std::size_t HeadlessAudioBackend::VoiceCount() const {
    return static_cast<std::size_t>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& voice) { return !voice.done; }));
}

}  // namespace Platform
