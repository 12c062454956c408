#include "platform/audio/sound_synth.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/errors.hpp"
#include "platform/reflect/fields.hpp"

namespace Platform {
namespace {

constexpr double kPi = 3.14159265358979323846;

/// sin(2π·phase) for a phase in [0, 1): folded to a quarter wave and a 7th-order series
/// (error below 2e-4), cheaper than the library's and the same on every build.
float SinCycle(float phase) {
    float x = phase < 0.5f ? phase : phase - 1.0f;  // [-0.5, 0.5)
    if (x > 0.25f) x = 0.5f - x;
    if (x < -0.25f) x = -0.5f - x;
    const float y = x * static_cast<float>(2.0 * kPi);
    const float y2 = y * y;
    return y * (1.0f - y2 / 6.0f * (1.0f - y2 / 20.0f * (1.0f - y2 / 42.0f)));
}

/// xorshift32: small, seedable, the same everywhere.
class NoiseSource {
public:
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

std::uint32_t VoiceSeed(std::uint32_t seed, std::size_t voice) {
    std::uint32_t mixed = seed * 0x9E3779B1u + static_cast<std::uint32_t>(voice + 1) * 0x85EBCA77u;
    mixed ^= mixed >> 15;
    mixed *= 0x2C1B3C6Du;
    mixed ^= mixed >> 12;
    return mixed;
}

float Wave(SynthWave wave, float phase, NoiseSource& noise) {
    switch (wave) {
        case SynthWave::Sine:
            return SinCycle(phase);
        case SynthWave::Triangle:
            return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case SynthWave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case SynthWave::Saw:
            return 2.0f * phase - 1.0f;
        case SynthWave::Noise:
            return noise.Bipolar();
    }
    return 0.0f;
}

/// A state-variable filter in its trapezoidal form: stable for every cutoff below Nyquist.
class Filter {
public:
    Filter(SynthFilter kind, float resonance) : _kind(kind), _k(1.0f / resonance) {}
    void SetCutoff(double hertz, int sampleRate) {
        double limited = std::clamp(hertz, 10.0, 0.45 * sampleRate);
        _g = static_cast<float>(std::tan(kPi * limited / sampleRate));
        _h = 1.0f / (1.0f + _g * (_g + _k));
    }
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

float Envelope(const SynthVoice& voice, float held, float t) {
    auto sustained = [&](float at) {
        if (at < voice.attack) return at / voice.attack;
        float intoDecay = at - voice.attack;
        if (intoDecay < voice.decay) {
            float left = 1.0f - intoDecay / voice.decay;
            return voice.sustain + (1.0f - voice.sustain) * left * left * left;
        }
        return voice.sustain;
    };
    if (t < held) return sustained(t);
    if (voice.release <= 0.0f) return 0.0f;
    float left = 1.0f - (t - held) / voice.release;
    return left <= 0.0f ? 0.0f : sustained(held) * left * left;
}

void RenderNote(const SynthVoice& voice, const SynthNote& note, NoiseSource& noise, std::vector<float>& out,
                int sampleRate, bool wrap) {
    const std::size_t count = out.size();
    const double rate = sampleRate;
    const auto start = static_cast<std::size_t>(std::llround(std::max(0.0f, note.time) * rate));
    const float held = std::max(0.0f, note.length);
    const auto span = static_cast<std::size_t>(std::ceil((held + std::max(0.0f, voice.release)) * rate));
    if (span == 0 || (!wrap && start >= count)) return;

    const double pitch = std::exp2(note.pitch / 12.0);
    const double heldSamples = std::max(1.0, held * rate);
    double frequency = voice.frequency * pitch;
    const double frequencyEnd = voice.frequencyEnd > 0.0f ? voice.frequencyEnd * pitch : frequency;
    const double frequencyStep = std::pow(frequencyEnd / frequency, 1.0 / heldSamples);
    double cutoff = voice.cutoff;
    const double cutoffEnd = voice.cutoffEnd > 0.0f ? voice.cutoffEnd : cutoff;
    const double cutoffStep = std::pow(cutoffEnd / cutoff, 16.0 / heldSamples);
    const bool sweeps = cutoffEnd != voice.cutoff;

    Filter filter(voice.filter, voice.resonance);
    filter.SetCutoff(cutoff, sampleRate);
    const float gain = voice.gain * std::clamp(note.velocity, 0.0f, 1.0f);
    const float vibrato = voice.vibratoDepth * 0.057762265f;  // semitones to a frequency ratio, near 1
    const float inverseRate = static_cast<float>(1.0 / rate);
    float phase = 0.0f;
    float vibratoPhase = 0.0f;
    double tremoloStart = voice.tremoloRate * (static_cast<double>(start) / rate);
    float tremoloPhase = static_cast<float>(tremoloStart - std::floor(tremoloStart));
    const float tremoloStep = voice.tremoloRate * inverseRate;
    const float vibratoStep = voice.vibratoRate * inverseRate;

    for (std::size_t j = 0; j < span; ++j) {
        std::size_t index = start + j;
        if (index >= count) {
            if (!wrap) break;
            index %= count;
        }
        const float t = static_cast<float>(j) * inverseRate;
        const float envelope = Envelope(voice, held, t);
        if (voice.filter != SynthFilter::None && sweeps && (j & 15u) == 0 && j < heldSamples) {
            filter.SetCutoff(cutoff, sampleRate);
            cutoff *= cutoffStep;
        }
        float sample = Wave(voice.wave, phase, noise);
        if (voice.filter != SynthFilter::None) sample = filter.Process(sample);
        float tremolo = 1.0f;
        if (voice.tremoloDepth > 0.0f) {
            tremolo = 1.0f - voice.tremoloDepth * 0.5f * (1.0f - SinCycle(tremoloPhase));
            tremoloPhase += tremoloStep;
            if (tremoloPhase >= 1.0f) tremoloPhase -= 1.0f;
        }
        out[index] += gain * envelope * tremolo * sample;

        float step = static_cast<float>(frequency) * inverseRate;
        if (vibrato > 0.0f) {
            step *= 1.0f + vibrato * SinCycle(vibratoPhase);
            vibratoPhase += vibratoStep;
            if (vibratoPhase >= 1.0f) vibratoPhase -= 1.0f;
        }
        phase += step;
        while (phase >= 1.0f)
            phase -= 1.0f;
        if (j < heldSamples) frequency *= frequencyStep;
    }
}

[[noreturn]] void Refuse(const std::string& field, const std::string& reason) {
    throw FieldError(field, reason);
}

void Check(bool fits, const char* field, const char* reason) {
    if (!fits) Refuse(field, reason);
}

bool Finite(float value) {
    return std::isfinite(value);
}

}  // namespace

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

std::vector<float> Synthesize(const SynthRecipe& recipe) {
    if (!(recipe.sampleRate > 0)) throw ArgumentOutOfRangeException("The sample rate must be positive");
    if (!(Finite(recipe.length) && recipe.length > 0.0f))
        throw ArgumentOutOfRangeException("The length must be above 0 seconds");
    const auto count = static_cast<std::size_t>(
        std::max(1LL, std::llround(static_cast<double>(recipe.length) * recipe.sampleRate)));
    std::vector<float> out(count, 0.0f);
    for (std::size_t v = 0; v < recipe.voices.size(); ++v) {
        const SynthVoice& voice = recipe.voices[v];
        NoiseSource random(VoiceSeed(recipe.seed, v));
        if (voice.notes.empty() && voice.scatter == 0)
            RenderNote(voice, SynthNote{0.0f, recipe.length, 0.0f, 1.0f}, random, out, recipe.sampleRate,
                       recipe.wrap);
        for (const SynthNote& note : voice.notes)
            RenderNote(voice, note, random, out, recipe.sampleRate, recipe.wrap);
        for (int i = 0; i < voice.scatter; ++i) {
            SynthNote note;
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
    if (loudest > 0.0f) {
        const float scale = std::clamp(recipe.peak, 0.0f, 1.0f) / loudest;
        for (float& sample : out)
            sample *= scale;
    }
    return out;
}

}  // namespace Platform
