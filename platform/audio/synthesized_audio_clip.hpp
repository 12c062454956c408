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
/// Voices are checked as they are read; a bad length, rate or peak is an error naming the
/// file and the field when the clip is enabled, and the clip stays silent.
class SynthesizedAudioClip : public AudioClip {
public:
    SynthesizedAudioClip() = default;

    const SynthRecipe& Recipe() const { return _recipe; }
    /// For clips made in code; renders at once.
    void SetRecipe(SynthRecipe recipe);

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
    void Render();

    int _sampleRate = 44100;
    std::uint32_t _seed = 1;
    bool _wrap = false;
    float _peak = 0.9f;
    std::vector<SynthVoice> _voices;
    SynthRecipe _recipe;
};

}  // namespace Platform
