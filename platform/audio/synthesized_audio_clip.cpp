/*
 * Keeps a clip's samples in step with its synthesizer settings, which come either as a whole
 * recipe from code or as authored fields, gathered by `AuthoredRecipe` when the asset is validated
 * and again when it is enabled.
 */
#include "platform/audio/synthesized_audio_clip.hpp"

namespace Platform {

void SynthesizedAudioClip::SetRecipe(SynthRecipe recipe) {
    // Comes before any assignment, so a refused recipe changes nothing.
    ValidateSynthRecipe(recipe);
    SetLength(recipe.length);
    _sampleRate = recipe.sampleRate;
    _seed = recipe.seed;
    _wrap = recipe.wrap;
    _peak = recipe.peak;
    _voices = recipe.voices;
    _recipe = std::move(recipe);
    SetSamples(Synthesize(_recipe), _sampleRate);
}

void SynthesizedAudioClip::Validate() {
    ValidateSynthRecipe(AuthoredRecipe());
}

void SynthesizedAudioClip::OnEnable() {
    // Checked when loaded (`Validate`); rendered once, here.
    _recipe = AuthoredRecipe();
    SetSamples(Synthesize(_recipe), _sampleRate);
}

SynthRecipe SynthesizedAudioClip::AuthoredRecipe() const {
    SynthRecipe recipe;
    recipe.length = Length();
    recipe.sampleRate = _sampleRate;
    recipe.seed = _seed;
    recipe.wrap = _wrap;
    recipe.peak = _peak;
    recipe.voices = _voices;
    return recipe;
}

}  // namespace Platform
