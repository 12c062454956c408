#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render_gl/detail/draw_list.hpp"
#include "platform/render_gl/detail/effect_pass.hpp"
#include "platform/render_gl/detail/frame_context.hpp"
#include "platform/render_gl/detail/gpu_meshes.hpp"
#include "platform/render_gl/detail/particle_pass.hpp"
#include "platform/render_gl/detail/shadow_decals.hpp"
#include "platform/render_gl/detail/sky_pass.hpp"
#include "platform/render_gl/detail/static_batches.hpp"
#include "platform/render_gl/detail/surface_pass.hpp"
#include "platform/render_gl/render_stats.hpp"

namespace Platform {

class Camera;
class PassClock;
class RenderLooks;
class Scene;
struct RenderSettings;

/// Draws a scene's world as its main camera sees it, pass by pass: collecting the renderers
/// (posed by the looks' hooks); choosing the blob shadows; sorting; the opaque surfaces and
/// effects nearest first (scenery that stands still merged into few draws); the sky where they left the
/// picture clear; the fading objects farthest first, each drawn whole (its depth first, then its colour, so
/// its own insides stay hidden); the particles. Materials whose alpha is below 1 blend, alpha 0 is skipped; a
/// material float "_CastShadow" 0 turns an object's blob shadow off. Needs a current GL context.
class WorldPass {
public:
    WorldPass() = default;
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    /// Draws into the bound framebuffer, whose size is `viewport`; without a camera only the sky.
    /// Adds the milliseconds of each pass to `times`. Nothing is drawn in the `hidden` pixel
    /// rectangles (x, y, width, height: what the UI will paint over whole).
    void Draw(const Scene& scene, const Camera* camera, const RenderSettings& settings,
              const RenderLooks& looks, glm::ivec2 viewport, PassTimes& times,
              const std::vector<glm::ivec4>& hidden = {});
    const WorldStats& Stats() const { return _stats; }

private:
    void ChooseShadows();
    void DrawOpaque(const RenderLooks& looks, PassClock& clock, PassTimes& times);
    void DrawFading(const RenderLooks& looks);
    void DrawItem(const RenderLooks& looks, const Platform::DrawItem& item);

    SkyPass _sky;
    SurfacePass _surfaces;
    EffectPass _effects;
    ParticlePass _particles;
    ShadowDecals _decals;
    GpuMeshes _meshes;
    StaticBatches _batches;
    DrawList _list;
    FrameContext _frame;
    std::uint64_t _frameNumber = 0;
    WorldStats _stats;
};

}  // namespace Platform
