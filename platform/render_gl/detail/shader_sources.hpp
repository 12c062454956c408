#pragma once

#include <string>

// GLSL ES 3.00 sources of the renderer's programs (the same text runs as WebGL2).
namespace Platform::ShaderSources {

const char* SkyVertex();
const char* SkyFragment();
/// Which blob shadows a program works out at every pixel: none, those in the flat form (on a
/// flat receiver) or those in the full form (see `ChooseShadows`). A loop costs a software
/// rasteriser its body at every pixel even when it runs no times, so each program has one.
enum class BlobForm { kNone = 0, kFlat = 1, kFull = 2 };
/// The plain lit surface, lit per face (`flat`) or smoothly, with its blob shadows worked out at
/// every pixel or without (a flat receiver's are laid on as decals), with the haze or without
/// (for what lies wholly nearer than where it starts).
const char* SurfaceVertex(bool flat);
const char* SurfaceFragment(bool flat, BlobForm blobs, bool haze);
/// A registered effect's vertex and fragment bodies with what they are given (see `ShaderEffect`):
/// its `Shade` with the blob shadows of that form, with the haze or without.
std::string EffectVertex(const std::string& body);
std::string EffectFragment(const std::string& body, BlobForm blobs = BlobForm::kFull, bool haze = true);
/// Blob shadows as decals on flat receivers (see `ShadowDecals`).
const char* DecalVertex();
const char* DecalFragment();
const char* ParticleVertex();
const char* ParticleFragment();
const char* UiVertex();
/// What a UI element's program does beyond filling its shape with its colour: text from the
/// font's distance fields, a radial cut, rounded corners (with smoothed edges), a sprite.
enum UiFeatures { kUiText = 1, kUiRadial = 2, kUiRounded = 4, kUiSprite = 8 };
std::string UiFragment(int features);

/// Most blob shadows one draw receives.
constexpr int kMaxShadowBlobs = 32;

}  // namespace Platform::ShaderSources
