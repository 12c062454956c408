#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/sound_synth.hpp"

namespace Platform {

/// A clip made by our own synthesizer from authored generator settings (no sound file): its
/// samples are rendered when the asset is enabled, at load. `_length` is the clip's length;
/// `_wrap` makes note tails wrap round to the start, for a seamless loop.
///
///     {"_type": "SynthesizedAudioClip", "_id": {"_guid": "..."}, "_name": "snip",
///      "_length": 0.2, "_seed": 7, "_voices": [{"wave": "noise", "filter": "bandpass",
///      "cutoff": 5000, "attack": 0.001, "decay": 0.05, "sustain": 0, "notes": [...]}]}
///
/// Voices are checked as they are read, the whole recipe once the clip is read
/// (`ValidateSynthRecipe`: length, rate, peak, and every duration within the clip); a bad
/// value stops the load naming the file and the field.
class SynthesizedAudioClip : public AudioClip {
public:
    SynthesizedAudioClip() = default;

    const SynthRecipe& Recipe() const { return _recipe; }
    /// For clips made in code; renders at once. A recipe `ValidateSynthRecipe` refuses is an
    /// `AuthoringError` (an argument error), and the clip is left as it was.
    void SetRecipe(SynthRecipe recipe);

    void Validate() override;
    void OnEnable() override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        AudioClip::DescribeFields(f);
        f.Add("_sampleRate", &SynthesizedAudioClip::_sampleRate);
        f.Add("_seed", &SynthesizedAudioClip::_seed);
        f.Add("_wrap", &SynthesizedAudioClip::_wrap);
        f.Add("_peak", &SynthesizedAudioClip::_peak);
        f.Add("_voices", &SynthesizedAudioClip::_voices);
    }

private:
    SynthRecipe AuthoredRecipe() const;

    int _sampleRate = 44100;
    std::uint32_t _seed = 1;
    bool _wrap = false;
    float _peak = 0.9f;
    std::vector<SynthVoice> _voices;
    SynthRecipe _recipe;
};

}  // namespace Platform
