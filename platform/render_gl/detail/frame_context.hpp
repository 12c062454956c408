#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/bounds.hpp"
#include "platform/render_gl/detail/shader_sources.hpp"
#include "platform/render_gl/detail/shadow_blobs.hpp"

namespace Platform {

class GlProgram;
class ShadowDecals;
struct RenderSettings;
struct WorldStats;

/// The blob shadows one draw receives, as the lighting uniforms take them (see `ChooseShadows`).
struct DrawShadows {
    std::vector<glm::vec4> blobs;   // centre (x, bottom, z) and strength; flat: centre, 1 / radii
    std::vector<glm::vec4> shapes;  // radii, reach squared; flat: strength
    bool flat = false;              // in the flat form (on a flat receiver)

    bool Empty() const { return blobs.empty(); }
    /// The form a program must work them out in: none when there are none.
    ShaderSources::BlobForm Form() const {
        return blobs.empty() ? ShaderSources::BlobForm::kNone
               : flat        ? ShaderSources::BlobForm::kFlat
                             : ShaderSources::BlobForm::kFull;
    }
};

/// What every pass of one world drawing shares: the camera, the light and the chosen blob
/// shadows (as the lighting uniforms take them).
struct FrameContext {
    const RenderSettings* settings = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};
    glm::ivec2 viewport{1};
    std::vector<ShadowBlob> shadows;  // the frame's chosen blob shadows
    DrawShadows tileShadows;          // a tile's share of an item's, while it is drawn in tiles
    WorldStats* stats = nullptr;
    /// While set (the opaque surfaces), flat receivers get their shadows as decals here.
    ShadowDecals* decals = nullptr;
};

/// Sets the light and haze uniforms that the lighting code of a program reads (once a frame).
void SetLighting(const GlProgram& program, const FrameContext& frame);
/// Receivers less tall than this are flat: their blob shadows are worked out at their top.
constexpr float kFlatReceiver = 0.05f;

/// Chooses the frame's blob shadows that can fall on `receiver` (world bounds), for one draw,
/// into `into`. With a `tile` (a rectangle of the picture in clip coordinates: min x, min y,
/// max x, max y), only those whose spread over the receiver can be seen in that tile.
void ChooseShadows(const FrameContext& frame, const Bounds& receiver, DrawShadows& into,
                   const glm::vec4* tile = nullptr);
/// What the eye sees of the convex body with the clip-space `corners`: its part in front of the
/// near plane, as normalised device coordinates `low`..`high` (not cut to the picture). False
/// when all of it lies behind the near plane.
bool SeenBounds(const glm::vec4* corners, int count, glm::vec2& low, glm::vec2& high);
/// The same for the upright column of eight sides around the ellipse `centre` ± `radii` (in x
/// and z, a little wider) from height `bottom` to `top`.
bool ColumnSeenBounds(const FrameContext& frame, glm::vec2 centre, glm::vec2 radii, float bottom, float top,
                      glm::vec2& low, glm::vec2& high);
/// Sets a program's shadow uniforms to `shadows`.
void SetShadows(const GlProgram& program, const DrawShadows& shadows);

}  // namespace Platform
