#pragma once

#include <string>

// GLSL ES 3.00 sources of the renderer's programs (the same text runs as WebGL2).
namespace Platform::ShaderSources {

const char* SkyVertex();
const char* SkyFragment();
const char* SurfaceVertex();
const char* SurfaceFragment();
/// A registered effect's vertex and fragment bodies with what they are given (see `ShaderEffect`).
std::string EffectVertex(const std::string& body);
std::string EffectFragment(const std::string& body);
const char* ParticleVertex();
const char* ParticleFragment();
const char* UiVertex();
const char* UiFragment();

/// Most blob shadows one draw receives.
constexpr int kMaxShadowBlobs = 32;

}  // namespace Platform::ShaderSources
