/*
 * Gives a clip its samples and derives its length from them.
 */
#include "platform/audio/audio_clip.hpp"

#include <atomic>

#include "platform/core/errors.hpp"

namespace Platform {

void AudioClip::SetSamples(std::vector<float> samples, int sampleRate) {
    if (sampleRate <= 0) throw ArgumentOutOfRangeException("The sample rate must be positive");
    static std::atomic<std::uint64_t> lastSerial{0};
    _samples = std::move(samples);
    _sampleRate = sampleRate;
    // 22050 samples at 44100 Hz give 0.5 s.
    _length = static_cast<float>(static_cast<double>(_samples.size()) / sampleRate);
    // Incremented first, so 0 stays reserved for clips without samples.
    _serial = ++lastSerial;
}

}  // namespace Platform
