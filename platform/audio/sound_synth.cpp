/*
 * Turns a recipe of voices and notes into one mono buffer of floats. `Synthesize` gives each voice
 * its own random generator and passes its notes to `RenderNote`, which works out a plan and an
 * envelope once per note and picks the `RenderLoop` for the wave; that loop adds the note's
 * samples to the shared buffer. Scaling to the peak waits until all voices are in. The validators
 * stand apart: `Synthesize` doesn't call them and itself checks only the rate and length, so
 * authored data must be validated first.
 */
#include "platform/audio/sound_synth.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/errors.hpp"
#include "platform/json/json.hpp"
#include "platform/reflect/fields.hpp"

namespace Platform {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The most samples a recipe made in code may ask for (2^31).
constexpr double kMostSamples = 2147483648.0;

/// sin(2π·phase) for a phase in [0, 1): folded to a quarter wave and a 7th-order series
/// (error below 2e-4), cheaper than the library's and the same on every build.
float SinCycle(float phase) {
    float x = phase < 0.5f ? phase : phase - 1.0f;  // [-0.5, 0.5)
    // Mirrors the outer quarters inward, where the sine has the same value and the series is
    // accurate: phase 0.4 becomes 0.1, and phase 0.7 becomes -0.3, then -0.2.
    if (x > 0.25f) x = 0.5f - x;
    if (x < -0.25f) x = -0.5f - x;
    const float y = x * static_cast<float>(2.0 * kPi);
    const float y2 = y * y;
    constexpr float k3 = 1.0f / 6.0f, k5 = 1.0f / 20.0f, k7 = 1.0f / 42.0f;
    // The nested form of y - y³/6 + y⁵/120 - y⁷/5040: the constants multiply up, 6 × 20 = 120 and
    // 120 × 42 = 5040.
    return y * (1.0f - y2 * k3 * (1.0f - y2 * k5 * (1.0f - y2 * k7)));
}

/// xorshift32: small, seedable, the same everywhere.
class NoiseSource {
public:
    // A state of 0 would stay 0 through every shift and xor, so a zero seed is replaced.
    explicit NoiseSource(std::uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state;
    }
    /// -1..1
    float Bipolar() { return static_cast<float>(Next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
    /// 0..1
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }

private:
    std::uint32_t _state;
};

// Gives each voice of a recipe its own random sequence, drawn from the seed and its index alone,
// so a voice appended to the list leaves the noise of earlier ones as it was. The products wrap
// round, which is well defined for unsigned integers.
std::uint32_t VoiceSeed(std::uint32_t seed, std::size_t voice) {
    std::uint32_t mixed = seed * 0x9E3779B1u + static_cast<std::uint32_t>(voice + 1) * 0x85EBCA77u;
    mixed ^= mixed >> 15;
    mixed *= 0x2C1B3C6Du;
    mixed ^= mixed >> 12;
    return mixed;
}

// The wave is chosen at compile time, so the sample loop has no branch for it. Phase is in cycles,
// [0, 1). Noise ignores it and draws one random number per call, which moves the voice's generator
// on.
template <SynthWave W>
float Wave(float phase, NoiseSource& noise) {
    if constexpr (W == SynthWave::Sine) return SinCycle(phase);
    // Runs from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then back down.
    if constexpr (W == SynthWave::Triangle) return 1.0f - 4.0f * std::fabs(phase - 0.5f);
    if constexpr (W == SynthWave::Square) return phase < 0.5f ? 1.0f : -1.0f;
    if constexpr (W == SynthWave::Saw) return 2.0f * phase - 1.0f;
    if constexpr (W == SynthWave::Noise) return noise.Bipolar();
    return 0.0f;
}

/// A state-variable filter in its trapezoidal form: stable for every cutoff below Nyquist.
class Filter {
public:
    // The damping is the inverse of the resonance, so the resonance must not be 0;
    // `ValidateSynthVoice` asks for at least 0.1.
    Filter(SynthFilter kind, float resonance) : _kind(kind), _k(1.0f / resonance) {}
    void SetCutoff(double hertz, int sampleRate) {
        // The tangent below grows without limit towards half the sample rate, so the cutoff stops
        // short of it: at 44100 Hz the highest is 19845 Hz.
        double limited = std::clamp(hertz, 10.0, 0.45 * sampleRate);
        _g = static_cast<float>(std::tan(kPi * limited / sampleRate));
        _h = 1.0f / (1.0f + _g * (_g + _k));
    }
    // Solves both integrators for the current sample, with `_h` standing for the division that the
    // feedback needs. Each state then becomes twice its integrator's output less the old state, so
    // calls must follow sample order, one filter per note.
    float Process(float x) {
        float high = (x - (_k + _g) * _s1 - _s2) * _h;
        float band = _g * high + _s1;
        _s1 = _g * high + band;
        float low = _g * band + _s2;
        _s2 = _g * band + low;
        switch (_kind) {
            case SynthFilter::LowPass:
                return low;
            case SynthFilter::HighPass:
                return high;
            case SynthFilter::BandPass:
                return band * _k;  // unity gain at the centre
            case SynthFilter::None:
                break;
        }
        return x;
    }

private:
    SynthFilter _kind;
    float _k;
    float _g = 0.0f;
    float _h = 1.0f;
    float _s1 = 0.0f;
    float _s2 = 0.0f;
};

/// Attack to 1, decay (cubic) to the sustain level, held, then a quadratic release from
/// wherever the note was when it was let go.
class Envelope {
public:
    // A stage of zero length gets an inverse of 0 instead of a division by zero; the comparisons
    // in `Sustained` and `At` keep that 0 from being used as a slope.
    Envelope(const SynthVoice& voice, float held)
        : _attack(voice.attack),
          _decayEnd(voice.attack + voice.decay),
          _sustain(voice.sustain),
          _inverseAttack(voice.attack > 0.0f ? 1.0f / voice.attack : 0.0f),
          _inverseDecay(voice.decay > 0.0f ? 1.0f / voice.decay : 0.0f),
          _inverseRelease(voice.release > 0.0f ? 1.0f / voice.release : 0.0f),
          _held(held),
          _releaseLevel(Sustained(held)) {}

    float At(float t) const {
        if (t < _held) return Sustained(t);
        float left = 1.0f - (t - _held) * _inverseRelease;
        // With a release of 0.05 s, 0.025 s after letting go `left` is 0.5 and the level a quarter
        // of `_releaseLevel`. The test for a zero inverse ends a note without release at once;
        // `left` would otherwise stay at 1.
        return left <= 0.0f || _inverseRelease == 0.0f ? 0.0f : _releaseLevel * left * left;
    }

private:
    // The level while the note is held. Halfway through the decay to a sustain of 0.5 it is 0.5 +
    // 0.5 × 0.125 = 0.5625. The constructor also calls it for the release level: a note let go
    // halfway through its attack releases from 0.5.
    float Sustained(float t) const {
        if (t < _attack) return t * _inverseAttack;
        if (t < _decayEnd) {
            float left = 1.0f - (t - _attack) * _inverseDecay;
            return _sustain + (1.0f - _sustain) * left * left * left;
        }
        return _sustain;
    }

    // The order matters: members are initialised as declared, and `_releaseLevel` comes last
    // because `Sustained` reads the ones before it.
    float _attack, _decayEnd, _sustain, _inverseAttack, _inverseDecay, _inverseRelease, _held, _releaseLevel;
};

/// Everything a note's sample loop needs, worked out once per note.
struct NotePlan {
    std::size_t start = 0;
    std::size_t span = 0;
    // At least 1, since the glide exponents are divided by it.
    double heldSamples = 1.0;
    double frequency = 0.0;
    double frequencyStep = 1.0;
    double cutoff = 0.0;
    // The factor for 16 samples, not for one as `frequencyStep` is.
    double cutoffStep = 1.0;
    bool sweeps = false;
    float gain = 0.0f;
    float vibrato = 0.0f;
    float vibratoStep = 0.0f;
    float tremoloPhase = 0.0f;
    float tremoloStep = 0.0f;
    float inverseRate = 0.0f;
};

// Adds one note to `out` without clearing it, so overlapping notes and voices sum. The filter and
// the phases start afresh for each note; only `noise` carries over from the note before.
template <SynthWave W>
void RenderLoop(const SynthVoice& voice, const NotePlan& plan, const Envelope& envelope, NoiseSource& noise,
                std::vector<float>& out, int sampleRate, bool wrap) {
    const std::size_t count = out.size();
    const bool filtered = voice.filter != SynthFilter::None;
    Filter filter(voice.filter, voice.resonance);
    filter.SetCutoff(plan.cutoff, sampleRate);
    // The phase step and its glide in float: the sample loop stays in one precision.
    float phaseStep = static_cast<float>(plan.frequency) * plan.inverseRate;
    const auto phaseGlide = static_cast<float>(plan.frequencyStep);
    const bool glides = plan.frequencyStep != 1.0;
    // The span is at most one clip long, and the note may be held longer than that.
    const std::size_t held = plan.heldSamples < static_cast<double>(plan.span)
                                 ? static_cast<std::size_t>(plan.heldSamples)
                                 : plan.span;
    double cutoff = plan.cutoff;
    float phase = 0.0f;
    float vibratoPhase = 0.0f;
    float tremoloPhase = plan.tremoloPhase;
    for (std::size_t j = 0; j < plan.span; ++j) {
        std::size_t index = plan.start + j;
        // Only wrapped notes are meant to pass the end: the span of an unwrapped one is already
        // cut there. A wrapped note may pass it more than once, hence the remainder and not one
        // subtraction.
        if (index >= count) {
            if (!wrap) break;
            index %= count;
        }
        const bool holding = j < held;
        float sample = Wave<W>(phase, noise);
        if (filtered) {
            // `SetCutoff` takes a tangent, so a sweep moves in steps of 16 samples. A note held
            // for 1600 samples gets 100 updates, the first at the starting cutoff; during the
            // release the cutoff stays where it got to.
            if (plan.sweeps && holding && (j & 15u) == 0) {
                filter.SetCutoff(cutoff, sampleRate);
                cutoff *= plan.cutoffStep;
            }
            sample = filter.Process(sample);
        }
        // Time comes from the sample's number, not from a running sum, so rounding doesn't build
        // up over a long note.
        float level = plan.gain * envelope.At(static_cast<float>(j) * plan.inverseRate);
        if (voice.tremoloDepth > 0.0f) {
            // Swings the level between 1 - depth and 1, never above: a depth of 0.5 gives 1 at the
            // sine's top, 0.75 at its middle and 0.5 at its bottom.
            level *= 1.0f - voice.tremoloDepth * 0.5f * (1.0f - SinCycle(tremoloPhase));
            tremoloPhase += plan.tremoloStep;
            if (tremoloPhase >= 1.0f) tremoloPhase -= 1.0f;
        }
        out[index] += level * sample;

        if constexpr (W != SynthWave::Noise) {
            float step = phaseStep;
            if (plan.vibrato > 0.0f) {
                // Applied to a copy of the step, so that the vibrato doesn't build up in the glide
                // kept in `phaseStep`.
                step *= 1.0f + plan.vibrato * SinCycle(vibratoPhase);
                vibratoPhase += plan.vibratoStep;
                if (vibratoPhase >= 1.0f) vibratoPhase -= 1.0f;
            }
            phase += step;
            // A raised pitch can step over several cycles at once: 20000 Hz up 12 semitones is
            // 40000 Hz, 5 cycles a sample at a rate of 8000. `SinCycle` needs the phase back below
            // 1.
            while (phase >= 1.0f)
                phase -= 1.0f;
            if (glides && holding) phaseStep *= phaseGlide;
        }
    }
}

void RenderNote(const SynthVoice& voice, const SynthNote& note, NoiseSource& noise, std::vector<float>& out,
                int sampleRate, bool wrap) {
    const double rate = sampleRate;
    const auto count = static_cast<double>(out.size());
    const float held = std::max(0.0f, note.length);
    // Worked out in double and bounded before any conversion, however long the note is held:
    // unwrapped, it stops at the clip's end; wrapped, it goes round at most twice (held for up
    // to one clip length, released over up to one more: all that a checked recipe asks).
    const double start = std::round(static_cast<double>(std::max(0.0f, note.time)) * rate);
    // A note may start exactly at the clip's end and pass validation. Unwrapped it has nothing to
    // play; wrapped it comes in at the start of the clip.
    if (!(start < count) && !wrap) return;
    const double wrappedStart = start < count ? start : std::fmod(start, count);
    // Held 0.5 s with a release of 0.25 s at 8000 Hz, the note spans 6000 samples; starting at 0.5
    // s in an unwrapped clip of 1 s, it is cut to 4000.
    const double span = std::min(std::ceil((held + std::max(0.0f, voice.release)) * rate),
                                 wrap ? 2.0 * count : count - wrappedStart);
    if (!(span >= 1.0)) return;
    NotePlan plan;
    plan.start = static_cast<std::size_t>(wrappedStart);
    plan.span = static_cast<std::size_t>(span);

    const double pitch = std::exp2(note.pitch / 12.0);
    plan.heldSamples = std::max(1.0, held * rate);
    plan.frequency = voice.frequency * pitch;
    // The end is transposed with the start, which keeps the interval: a glide from 440 to 220 Hz
    // played 12 semitones up runs from 880 to 440. The cutoffs below don't follow the note's
    // pitch.
    const double frequencyEnd = voice.frequencyEnd > 0.0f ? voice.frequencyEnd * pitch : plan.frequency;
    // The factor that, multiplied in once per held sample, covers the whole ratio. Without a glide
    // the ratio is exactly 1 and so is the power, which is why `RenderLoop` can compare it with
    // 1.0.
    plan.frequencyStep = std::pow(frequencyEnd / plan.frequency, 1.0 / plan.heldSamples);
    plan.cutoff = voice.cutoff;
    const double cutoffEnd = voice.cutoffEnd > 0.0f ? voice.cutoffEnd : plan.cutoff;
    plan.cutoffStep = std::pow(cutoffEnd / plan.cutoff, 16.0 / plan.heldSamples);
    plan.sweeps = cutoffEnd != plan.cutoff;
    plan.gain = voice.gain * std::clamp(note.velocity, 0.0f, 1.0f);
    plan.vibrato = voice.vibratoDepth * 0.057762265f;  // semitones to a frequency ratio, near 1
    plan.inverseRate = static_cast<float>(1.0 / rate);
    plan.vibratoStep = voice.vibratoRate * plan.inverseRate;
    // The tremolo runs on the clip's clock, so loops hold whole cycles.
    const double tremoloStart = voice.tremoloRate * (start / rate);
    // Taken from the unwrapped start and cut to its fraction, as `SinCycle` requires: 2 Hz at 0.75
    // s is 1.5 cycles, so phase 0.5.
    plan.tremoloPhase = static_cast<float>(tremoloStart - std::floor(tremoloStart));
    plan.tremoloStep = voice.tremoloRate * plan.inverseRate;

    const Envelope envelope(voice, held);
    switch (voice.wave) {
        case SynthWave::Sine:
            return RenderLoop<SynthWave::Sine>(voice, plan, envelope, noise, out, sampleRate, wrap);
        case SynthWave::Triangle:
            return RenderLoop<SynthWave::Triangle>(voice, plan, envelope, noise, out, sampleRate, wrap);
        case SynthWave::Square:
            return RenderLoop<SynthWave::Square>(voice, plan, envelope, noise, out, sampleRate, wrap);
        case SynthWave::Saw:
            return RenderLoop<SynthWave::Saw>(voice, plan, envelope, noise, out, sampleRate, wrap);
        case SynthWave::Noise:
            return RenderLoop<SynthWave::Noise>(voice, plan, envelope, noise, out, sampleRate, wrap);
    }
}

[[noreturn]] void Refuse(const std::string& field, const std::string& reason) {
    throw FieldError(field, reason);
}

void Check(bool fits, const char* field, const char* reason) {
    if (!fits) Refuse(field, reason);
}

// Ranges open at the top need this test: infinity would pass a plain "0 or more".
bool Finite(float value) {
    return std::isfinite(value);
}

}  // namespace

// Checks what can be judged without the clip and throws at the first bad field. Frequency and
// cutoff must be above 0 because `RenderNote` divides by them, while an end value of 0 is allowed
// as the mark for no glide or sweep.
void ValidateSynthVoice(const SynthVoice& voice) {
    Check(Finite(voice.gain) && voice.gain >= 0.0f, "gain", "must be 0 or more");
    Check(Finite(voice.frequency) && voice.frequency > 0.0f && voice.frequency <= 20000.0f, "frequency",
          "must be above 0 and at most 20000 Hz");
    Check(Finite(voice.frequencyEnd) && voice.frequencyEnd >= 0.0f && voice.frequencyEnd <= 20000.0f,
          "frequencyEnd", "must be 0 (no glide) to 20000 Hz");
    Check(Finite(voice.vibratoRate) && voice.vibratoRate >= 0.0f, "vibratoRate", "must be 0 or more");
    Check(Finite(voice.vibratoDepth) && voice.vibratoDepth >= 0.0f && voice.vibratoDepth <= 2.0f,
          "vibratoDepth", "must be 0 to 2 semitones");
    Check(Finite(voice.cutoff) && voice.cutoff > 0.0f, "cutoff", "must be above 0 Hz");
    Check(Finite(voice.cutoffEnd) && voice.cutoffEnd >= 0.0f, "cutoffEnd", "must be 0 (no sweep) or more");
    Check(Finite(voice.resonance) && voice.resonance >= 0.1f && voice.resonance <= 30.0f, "resonance",
          "must be 0.1 to 30");
    Check(Finite(voice.attack) && voice.attack >= 0.0f, "attack", "must be 0 or more");
    Check(Finite(voice.decay) && voice.decay >= 0.0f, "decay", "must be 0 or more");
    Check(Finite(voice.sustain) && voice.sustain >= 0.0f && voice.sustain <= 1.0f, "sustain",
          "must be 0 to 1");
    Check(Finite(voice.release) && voice.release >= 0.0f, "release", "must be 0 or more");
    Check(Finite(voice.tremoloRate) && voice.tremoloRate >= 0.0f, "tremoloRate", "must be 0 or more");
    Check(Finite(voice.tremoloDepth) && voice.tremoloDepth >= 0.0f && voice.tremoloDepth <= 1.0f,
          "tremoloDepth", "must be 0 to 1");
    Check(voice.scatter >= 0 && voice.scatter <= 10000, "scatter", "must be 0 to 10000");
    Check(Finite(voice.scatterLength) && voice.scatterLength > 0.0f, "scatterLength", "must be above 0");
    Check(Finite(voice.scatterPitch) && std::fabs(voice.scatterPitch) <= 48.0f, "scatterPitch",
          "must be -48 to 48 semitones");
    for (std::size_t i = 0; i < voice.notes.size(); ++i) {
        const SynthNote& note = voice.notes[i];
        std::string at = "notes[" + std::to_string(i) + "].";
        if (!(Finite(note.time) && note.time >= 0.0f)) Refuse(at + "time", "must be 0 or more");
        if (!(Finite(note.length) && note.length >= 0.0f)) Refuse(at + "length", "must be 0 or more");
        if (!(Finite(note.pitch) && std::fabs(note.pitch) <= 96.0f))
            Refuse(at + "pitch", "must be -96 to 96 semitones");
        if (!(Finite(note.velocity) && note.velocity >= 0.0f && note.velocity <= 1.0f))
            Refuse(at + "velocity", "must be 0 to 1");
    }
}

// Checks the clip's own fields first, because the voices' durations are then measured against its
// length.
void ValidateSynthRecipe(const SynthRecipe& recipe) {
    auto shown = [](double value) { return DumpJson(FloatToJson(static_cast<float>(value))); };
    const float length = recipe.length;
    if (!(Finite(length) && length > 0.0f && length <= kLongestSynthClip))
        throw AuthoringError("_length", "must be above 0 and at most " + shown(kLongestSynthClip) +
                                            " seconds, found " + shown(length));
    if (recipe.sampleRate < kLowestSampleRate || recipe.sampleRate > kHighestSampleRate)
        throw AuthoringError("_sampleRate", "must be " + std::to_string(kLowestSampleRate) + " to " +
                                                std::to_string(kHighestSampleRate) + ", found " +
                                                std::to_string(recipe.sampleRate));
    if (!(Finite(recipe.peak) && recipe.peak > 0.0f && recipe.peak <= 1.0f))
        throw AuthoringError("_peak", "must be above 0 and at most 1, found " + shown(recipe.peak));
    // Every duration fits in the clip, and all the notes together render a bounded amount of
    // sound: what a clip costs at load stays near its own length.
    const std::string bound = "must be at most the clip's length (" + shown(length) + " s), found ";
    double rendered = 0.0;
    for (std::size_t v = 0; v < recipe.voices.size(); ++v) {
        const SynthVoice& voice = recipe.voices[v];
        const std::string at = "_voices[" + std::to_string(v) + "].";
        try {
            ValidateSynthVoice(voice);
        } catch (const FieldError& error) {
            // The voice's checks know only the field inside it; the index is put in front here, so
            // "sustain" in the second voice becomes "_voices[1].sustain".
            throw AuthoringError(at + error.Path(), error.Reason());
        }
        const std::pair<const char*, float> durations[] = {{"attack", voice.attack},
                                                           {"decay", voice.decay},
                                                           {"release", voice.release},
                                                           {"scatterLength", voice.scatterLength}};
        for (const auto& [field, value] : durations)
            if (!(value <= length)) throw AuthoringError(at + field, bound + shown(value));
        // The seconds one note counts for: held 1.5 s with a release of 1 s, it counts as 2 in a
        // clip of 2 s.
        auto pass = [&](float held) {
            return std::min<double>(length, static_cast<double>(held) + voice.release);
        };
        for (std::size_t i = 0; i < voice.notes.size(); ++i) {
            const SynthNote& note = voice.notes[i];
            const std::string noteAt = at + "notes[" + std::to_string(i) + "].";
            if (!(note.time <= length)) throw AuthoringError(noteAt + "time", bound + shown(note.time));
            if (!(note.length <= length)) throw AuthoringError(noteAt + "length", bound + shown(note.length));
            rendered += pass(note.length);
        }
        // Mirrors `Synthesize`, which plays one note over the whole clip in this case; the two
        // conditions must change together.
        if (voice.notes.empty() && voice.scatter == 0) rendered += length;
        // Scatter adds up fast: 10000 notes of 0.05 s with a release of 0.05 s come to about 1000
        // s, over the limit.
        rendered += voice.scatter * pass(voice.scatterLength);
    }
    if (rendered > kMostRenderedSeconds)
        throw AuthoringError("_voices", "the notes render " + shown(rendered) +
                                            " s of sound in all, more than " + shown(kMostRenderedSeconds) +
                                            " s");
}

std::vector<float> Synthesize(const SynthRecipe& recipe) {
    if (!(recipe.sampleRate > 0)) throw ArgumentOutOfRangeException("The sample rate must be positive");
    if (!(Finite(recipe.length) && recipe.length > 0.0f &&
          static_cast<double>(recipe.length) * recipe.sampleRate <= kMostSamples))
        throw ArgumentOutOfRangeException("The length must be above 0 seconds and fit in memory");
    // A tiny length can round to no samples (0.00001 s at 8000 Hz is 0.08), so there is at least
    // one; `RenderNote` and `RenderLoop` take remainders by this count.
    const auto count = static_cast<std::size_t>(
        std::max(1LL, std::llround(static_cast<double>(recipe.length) * recipe.sampleRate)));
    std::vector<float> out(count, 0.0f);
    for (std::size_t v = 0; v < recipe.voices.size(); ++v) {
        const SynthVoice& voice = recipe.voices[v];
        // One generator serves the whole voice, listed notes first, then scattered ones. In a
        // noise voice, a note that is added or lengthened therefore changes the noise of those
        // after it.
        NoiseSource random(VoiceSeed(recipe.seed, v));
        if (voice.notes.empty() && voice.scatter == 0)
            RenderNote(voice, SynthNote{0.0f, recipe.length, 0.0f, 1.0f}, random, out, recipe.sampleRate,
                       recipe.wrap);
        for (const SynthNote& note : voice.notes)
            RenderNote(voice, note, random, out, recipe.sampleRate, recipe.wrap);
        for (int i = 0; i < voice.scatter; ++i) {
            SynthNote note;
            // The order of the draws (time, pitch, velocity, then the note's noise) is part of the
            // sound: swapping them changes what existing seeds give.
            note.time = random.Unit() * recipe.length;
            note.pitch = (random.Unit() * 2.0f - 1.0f) * voice.scatterPitch;
            note.length = voice.scatterLength;
            note.velocity = 0.6f + 0.4f * random.Unit();
            RenderNote(voice, note, random, out, recipe.sampleRate, recipe.wrap);
        }
    }
    float loudest = 0.0f;
    for (float sample : out)
        loudest = std::max(loudest, std::fabs(sample));
    // Silence is left alone, as there is nothing to divide by. Otherwise quiet mixes are raised as
    // loud ones are lowered: for a peak of 0.9, a loudest sample of 1.8 is scaled by 0.5 and one
    // of 0.3 by 3. Voice gains thus set only the balance between voices.
    if (loudest > 0.0f) {
        const float scale = std::clamp(recipe.peak, 0.0f, 1.0f) / loudest;
        for (float& sample : out)
            sample *= scale;
    }
    return out;
}

}  // namespace Platform
