#pragma once

// GLSL ES 3.00 sources of the renderer's programs (the same text runs as WebGL2).
namespace Platform::ShaderSources {

const char* SkyVertex();
const char* SkyFragment();
const char* SurfaceVertex();
const char* SurfaceFragment();
const char* LiquidVertex();
const char* LiquidFragment();
const char* ParticleVertex();
const char* ParticleFragment();
const char* UiVertex();
const char* UiFragment();

/// Most blob shadows one draw receives.
constexpr int kMaxShadowBlobs = 32;

}  // namespace Platform::ShaderSources
