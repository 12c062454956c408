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
std::string SurfaceFragment(bool flat, BlobForm blobs, bool haze);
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

/// The numbers of the blob shadows that the C++ (choosing, decals) and the GLSL (every pixel)
/// share. The shaders get them as `#define`s made from this table when a source is put together.
namespace Shadow {
constexpr int kMaxBlobs = 32;           // most blob shadows one draw receives (MAX_BLOBS)
constexpr float kSpread = 0.25f;        // a blob widens by this share per metre its caster floats
constexpr float kLean = 0.25f;          // and shifts this far along the light per metre (LEAN)
constexpr float kFade = 0.45f;          // and pales: strength over 1 + this per metre (FADE)
constexpr float kBand = 0.06f;          // below a blob's bottom it fades in over this height
constexpr float kSoftFrom = 0.2f;       // the falloff starts at this share of the radii
constexpr float kAmbientTaken = 0.45f;  // of the ambient light a full shadow takes this share
constexpr float kSunTaken = 0.85f;      // of the sun's, this share
constexpr float kLowestSun = 0.3f;      // the lean is worked out as if the sun stood no lower
}  // namespace Shadow

/// The table above as GLSL `#define` lines (SHADOW_MAX_BLOBS, SHADOW_SPREAD, ...), each float
/// written so that it reads back as the same float.
std::string ShadowDefines();

}  // namespace Platform::ShaderSources
