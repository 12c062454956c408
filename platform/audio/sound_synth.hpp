#pragma once

#include <cstdint>
#include <vector>

namespace Platform {

template <class T, class Enable>
struct JsonCodec;

/// What a synthesizer voice sounds from.
enum class SynthWave : std::uint8_t { Sine, Triangle, Square, Saw, Noise };
/// The voice's resonant filter.
enum class SynthFilter : std::uint8_t { None, LowPass, HighPass, BandPass };

/// One note of a voice: when it starts and how long it is held (seconds), its pitch in
/// semitones above the voice's frequency and its loudness (0..1).
struct SynthNote {
    float time = 0.0f;
    float length = 0.1f;
    float pitch = 0.0f;
    float velocity = 1.0f;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("time", &SynthNote::time);
        f.Add("length", &SynthNote::length);
        f.Add("pitch", &SynthNote::pitch);
        f.Add("velocity", &SynthNote::velocity);
    }
};

/// One layer of a synthesized sound: a wave (or noise) through an optional filter, shaped by an
/// envelope (attack, decay to the sustain level, held for the note's length, release) and a
/// tremolo, played at each of its notes. Frequencies and cutoffs glide (exponentially) from
/// their start to their end value over each note's held length; an end of 0 means no glide.
struct SynthVoice {
    SynthWave wave = SynthWave::Sine;
    float gain = 1.0f;
    float frequency = 440.0f;
    float frequencyEnd = 0.0f;
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;  // semitones
    SynthFilter filter = SynthFilter::None;
    float cutoff = 1000.0f;
    float cutoffEnd = 0.0f;
    float resonance = 0.7071f;  // the filter's Q
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 1.0f;
    float release = 0.05f;
    float tremoloRate = 0.0f;  // Hz, on the clip's clock, so a loop can hold whole cycles
    float tremoloDepth = 0.0f;
    /// With neither notes nor scatter: one note held over the whole clip.
    std::vector<SynthNote> notes;
    /// Further notes at seeded random times over the clip (bubbles, crackle), each held for
    /// `scatterLength`, pitched up to `scatterPitch` semitones either way.
    int scatter = 0;
    float scatterLength = 0.05f;
    float scatterPitch = 0.0f;
};

/// A whole sound: its length and rate, the seed of its noise and scattered notes, whether
/// note tails wrap round to the start (a seamless loop), the peak it is scaled to, and its
/// voices, added together.
struct SynthRecipe {
    float length = 1.0f;
    int sampleRate = 44100;
    std::uint32_t seed = 1;
    bool wrap = false;
    float peak = 0.9f;
    std::vector<SynthVoice> voices;
};

/// Renders a recipe: round(length × rate) mono samples, scaled so that the loudest is `peak`
/// (all zero when nothing sounds). The same recipe gives the same samples every time; the
/// sample loop uses no library maths, so builds agree up to their per-note set-up. A note
/// renders at most to the clip's end, or wrapped at most twice round; a length whose samples
/// can't be held is an argument-out-of-range error.
std::vector<float> Synthesize(const SynthRecipe& recipe);

/// Checks a voice the way authored data is checked when loaded: a `FieldError` naming the
/// field (inside the voice) otherwise.
void ValidateSynthVoice(const SynthVoice& voice);

/// The longest clip, the sample rates and the most sound (all notes together, each counted
/// for at most the clip's length) a recipe may have.
inline constexpr float kLongestSynthClip = 60.0f;
inline constexpr int kLowestSampleRate = 8000;
inline constexpr int kHighestSampleRate = 96000;
inline constexpr double kMostRenderedSeconds = 600.0;

/// Checks a whole recipe as an authored clip's fields: length, rate and peak in range, its
/// voices (`ValidateSynthVoice`), every duration (attacks, decays, releases, note times and
/// lengths, scatter lengths) at most the clip's length, and at most `kMostRenderedSeconds` of
/// notes in all. An `AuthoringError` naming the clip's field ("_voices[0].release") otherwise.
void ValidateSynthRecipe(const SynthRecipe& recipe);

/// Stored forms (defined in "platform/audio/audio_codecs.hpp"): waves and filters as texts
/// ("sine", "triangle", "square", "saw", "noise"; "none", "lowpass", "highpass", "bandpass"),
/// a voice as an object of its fields, checked when read.
template <>
struct JsonCodec<SynthWave, void>;
template <>
struct JsonCodec<SynthFilter, void>;
template <>
struct JsonCodec<SynthVoice, void>;

}  // namespace Platform
