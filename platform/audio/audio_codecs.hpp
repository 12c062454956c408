/*
 * Converts the audio enums and synth voices to and from JSON. Each enum has one constant table of
 * stored names and values, searched by value when writing and by name when reading. A voice goes
 * through a single list of its fields that both directions walk, so they agree on the keys. A
 * voice is read into a temporary and assigned only at the end.
 */
#pragma once

// Stored forms of the audio types; include where their fields are registered or read.

#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/sound_synth.hpp"
#include "platform/reflect/fields.hpp"

namespace Platform {

namespace detail {

// N must equal the number of pairs given: a spare entry would hold a null name, which Read would
// compare with the text.
template <class T, std::size_t N>
struct NamedValues {
    // Completes the error messages; it is separate from the names below and has to be kept in step
    // with them by hand.
    const char* expected;
    std::pair<const char*, T> names[N];

    Json Write(T value) const {
        for (const auto& [name, each] : names)
            if (each == value) return name;
        // A value missing from the table is written as null, which Read doesn't accept as a name.
        return nullptr;
    }
    void Read(const Json& json, T& value) const {
        if (json.is_string()) {
            const std::string& text = json.get_ref<const std::string&>();
            for (const auto& [name, each] : names)
                if (text == name) {
                    // Names match exactly, case included: "sine" is found, "Sine" is not. The
                    // value stays untouched unless a name matches.
                    value = each;
                    return;
                }
            throw FieldError({}, "\"" + text + "\" is not " + expected);
        }
        ThrowFieldType(expected, json);
    }
};

// The names are the stored form: renaming one makes data already written with it unreadable, while
// the order of the pairs doesn't matter.
inline constexpr NamedValues<AudioChannel, 2> kAudioChannels{
    "\"effects\" or \"music\"", {{"effects", AudioChannel::Effects}, {"music", AudioChannel::Music}}};
inline constexpr NamedValues<SynthWave, 5> kSynthWaves{
    "one of \"sine\", \"triangle\", \"square\", \"saw\", \"noise\"",
    {{"sine", SynthWave::Sine},
     {"triangle", SynthWave::Triangle},
     {"square", SynthWave::Square},
     {"saw", SynthWave::Saw},
     {"noise", SynthWave::Noise}}};
inline constexpr NamedValues<SynthFilter, 4> kSynthFilters{
    "one of \"none\", \"lowpass\", \"highpass\", \"bandpass\"",
    {{"none", SynthFilter::None},
     {"lowpass", SynthFilter::LowPass},
     {"highpass", SynthFilter::HighPass},
     {"bandpass", SynthFilter::BandPass}}};

/// A voice's stored fields, in declared order.
template <class Visit>
void VisitSynthVoice(SynthVoice& voice, Visit&& visit) {
    // A field missing from this list is neither written nor read, and its key counts as unknown
    // where unknown keys are rejected.
    visit("wave", voice.wave);
    visit("gain", voice.gain);
    visit("frequency", voice.frequency);
    visit("frequencyEnd", voice.frequencyEnd);
    visit("vibratoRate", voice.vibratoRate);
    visit("vibratoDepth", voice.vibratoDepth);
    visit("filter", voice.filter);
    visit("cutoff", voice.cutoff);
    visit("cutoffEnd", voice.cutoffEnd);
    visit("resonance", voice.resonance);
    visit("attack", voice.attack);
    visit("decay", voice.decay);
    visit("sustain", voice.sustain);
    visit("release", voice.release);
    visit("tremoloRate", voice.tremoloRate);
    visit("tremoloDepth", voice.tremoloDepth);
    visit("notes", voice.notes);
    visit("scatter", voice.scatter);
    visit("scatterLength", voice.scatterLength);
    visit("scatterPitch", voice.scatterPitch);
}

}  // namespace detail

template <>
struct JsonCodec<AudioChannel, void> {
    static Json Write(AudioChannel value, const WriteContext&) { return detail::kAudioChannels.Write(value); }
    static void Read(const Json& json, AudioChannel& value, const ReadContext&) {
        detail::kAudioChannels.Read(json, value);
    }
};

template <>
struct JsonCodec<SynthWave, void> {
    static Json Write(SynthWave value, const WriteContext&) { return detail::kSynthWaves.Write(value); }
    static void Read(const Json& json, SynthWave& value, const ReadContext&) {
        detail::kSynthWaves.Read(json, value);
    }
};

template <>
struct JsonCodec<SynthFilter, void> {
    static Json Write(SynthFilter value, const WriteContext&) { return detail::kSynthFilters.Write(value); }
    static void Read(const Json& json, SynthFilter& value, const ReadContext&) {
        detail::kSynthFilters.Read(json, value);
    }
};

/// A voice is an object of its fields (missing ones keep their defaults), checked once read.
template <>
struct JsonCodec<SynthVoice, void> {
    static Json Write(const SynthVoice& value, const WriteContext& context) {
        Json out = Json::object();
        // The visitor takes a voice it may change, so the const value is copied; the copy is only
        // read.
        SynthVoice copy = value;
        detail::VisitSynthVoice(copy, [&](const char* name, auto& field) {
            out[name] = JsonCodec<std::decay_t<decltype(field)>>::Write(field, context);
        });
        return out;
    }
    static void Read(const Json& json, SynthVoice& value, const ReadContext& context) {
        if (!json.is_object()) ThrowFieldType("an object", json);
        // A fresh voice, so missing keys take the defaults and not what value held before, and an
        // exception on the way leaves value unchanged.
        SynthVoice voice;
        std::vector<std::string_view> names;
        detail::VisitSynthVoice(voice, [&](const char* name, auto& field) {
            // Collected for absent fields too, since the check below needs the full list. The
            // views point at string literals, so they stay valid.
            names.emplace_back(name);
            if (auto found = json.find(name); found != json.end()) ReadField(*found, field, context, name);
        });
        if (context.rejectUnknownFields) CheckKnownKeys(json, names);
        // Runs after all fields are in, so it sees the complete voice with its defaults filled in.
        ValidateSynthVoice(voice);
        value = std::move(voice);
    }
};

}  // namespace Platform
