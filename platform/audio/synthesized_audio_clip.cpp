/*
 * Renders a clip from its stored settings, whether the asset is enabled or code hands it a recipe.
 * The fields are the source: a given recipe is first spread into them, and the kept recipe is
 * rebuilt from them once the checks pass. A refused setting is logged and returns before the kept
 * recipe or the samples are set.
 */
#include "platform/audio/synthesized_audio_clip.hpp"

#include <cmath>
#include <string>

#include "platform/core/log.hpp"

namespace Platform {
namespace {

// In seconds; with the 96000 rate limit a render holds at most 60 × 96000 = 5,760,000 samples.
constexpr float kLongestClip = 60.0f;

}  // namespace

void SynthesizedAudioClip::SetRecipe(SynthRecipe recipe) {
    SetLength(recipe.length);
    _sampleRate = recipe.sampleRate;
    _seed = recipe.seed;
    _wrap = recipe.wrap;
    _peak = recipe.peak;
    _voices = recipe.voices;
    Render();
}

void SynthesizedAudioClip::OnEnable() {
    Render();
}

void SynthesizedAudioClip::Render() {
    auto refuse = [&](const char* field, const char* reason) {
        std::string where = SourceFile().empty() ? "clip '" + Name() + "'" : SourceFile();
        Log::Error(where + ": field '" + field + "': " + reason);
    };
    if (!(std::isfinite(Length()) && Length() > 0.0f && Length() <= kLongestClip))
        return refuse("_length", "must be above 0 and at most 60 seconds");
    if (_sampleRate < 8000 || _sampleRate > 96000) return refuse("_sampleRate", "must be 8000 to 96000");
    if (!(std::isfinite(_peak) && _peak > 0.0f && _peak <= 1.0f))
        return refuse("_peak", "must be above 0 and at most 1");
    _recipe.length = Length();
    _recipe.sampleRate = _sampleRate;
    _recipe.seed = _seed;
    _recipe.wrap = _wrap;
    _recipe.peak = _peak;
    _recipe.voices = _voices;
    SetSamples(Synthesize(_recipe), _sampleRate);
}

}  // namespace Platform
