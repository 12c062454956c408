#include "platform/render_gl/detail/frame_context.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render_gl/detail/gl.hpp"
#include "platform/render_gl/detail/gl_program.hpp"
#include "platform/render_gl/render_settings.hpp"

namespace Platform {
namespace {

// Receivers that are not flat skip blobs centred less than this above their lowest point: with the
// bottom at 1.00, a blob at 1.02 is dropped and one at 1.05 stays.
constexpr float kContactBand = 0.03f;

glm::vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

}  // namespace

bool SeenBounds(const glm::vec4* corners, int count, glm::vec2& low, glm::vec2& high) {
    low = glm::vec2(1e9f);
    high = glm::vec2(-1e9f);
    bool seen = false;
    auto add = [&](const glm::vec4& clip) {
        glm::vec2 ndc = glm::vec2(clip) / std::max(clip.w, 1e-6f);
        low = glm::min(low, ndc);
        high = glm::max(high, ndc);
        seen = true;
    };
    // In front of the near plane (z = -w) lie the corners there and the points where the
    // segments between corners cross it; of a convex body, that bounds what is seen of it.
    for (int i = 0; i < count; ++i) {
        float di = corners[i].z + corners[i].w;
        if (di >= 0.0f) add(corners[i]);
        for (int j = i + 1; j < count; ++j) {
            float dj = corners[j].z + corners[j].w;
            if ((di >= 0.0f) != (dj >= 0.0f)) add(corners[i] + (corners[j] - corners[i]) * (di / (di - dj)));
        }
    }
    return seen;
}

bool ColumnSeenBounds(const FrameContext& frame, glm::vec2 centre, glm::vec2 radii, float bottom, float top,
                      glm::vec2& low, glm::vec2& high) {
    // Eight points around an ellipse a little wider than the given one enclose it.
    constexpr int kSides = 8;
    glm::vec4 corners[2 * kSides];
    for (int k = 0; k < kSides; ++k) {
        float angle = 0.785398f * static_cast<float>(k);
        glm::vec2 at = centre + glm::vec2(std::cos(angle), std::sin(angle)) * radii * 1.09f;
        corners[k] = frame.viewProjection * glm::vec4(at.x, top, at.y, 1.0f);
        corners[k + kSides] = frame.viewProjection * glm::vec4(at.x, bottom, at.y, 1.0f);
    }
    return SeenBounds(corners, top > bottom ? 2 * kSides : kSides, low, high);
}

void SetLighting(const GlProgram& program, const FrameContext& frame) {
    const RenderSettings& settings = *frame.settings;
    // The direction must not be zero, since normalising divides by its length.
    glm::vec3 light = glm::normalize(settings.lightDirection);
    glUniform3fv(program.Uniform("u_cameraPosition"), 1, glm::value_ptr(frame.eye));
    glUniform3fv(program.Uniform("u_lightDirection"), 1, glm::value_ptr(light));
    glm::vec3 sun = Rgb(settings.lightColor), sky = Rgb(settings.ambientSky),
              ground = Rgb(settings.ambientGround);
    glm::vec3 fog = Rgb(settings.skyHorizon);
    glUniform3fv(program.Uniform("u_lightColor"), 1, glm::value_ptr(sun));
    glUniform3fv(program.Uniform("u_ambientSky"), 1, glm::value_ptr(sky));
    glUniform3fv(program.Uniform("u_ambientGround"), 1, glm::value_ptr(ground));
    glUniform3fv(program.Uniform("u_fogColor"), 1, glm::value_ptr(fog));
    // Keeps the fog range positive when the settings are equal or reversed: start 20 and end 20
    // are sent as 20 and 20.01.
    glUniform2f(program.Uniform("u_fog"), settings.fogStart,
                std::max(settings.fogEnd, settings.fogStart + 0.01f));
    glUniform1f(program.Uniform("u_shadowStrength"), settings.shadowStrength);
    glUniformMatrix4fv(program.Uniform("u_viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame.viewProjection));
}

namespace {

/// Whether a blob's spread, a circle of `reach` around `centre` from height `bottom` to `top`,
/// can be seen in the clip-space `tile`.
bool InTile(const FrameContext& frame, glm::vec2 centre, float bottom, float top, float reach,
            const glm::vec4& tile) {
    glm::vec2 low, high;
    if (!ColumnSeenBounds(frame, centre, glm::vec2(reach), bottom, top, low, high)) return false;
    return high.x >= tile.x && high.y >= tile.y && low.x <= tile.z && low.y <= tile.w;
}

}  // namespace

void ChooseShadows(const FrameContext& frame, const Bounds& receiver, DrawShadows& into,
                   const glm::vec4* tile) {
    namespace Shadow = ShaderSources::Shadow;
    into.blobs.clear();
    into.shapes.clear();
    glm::vec3 light = glm::normalize(frame.settings->lightDirection);
    glm::vec2 leanDirection = glm::vec2(light.x, light.z) / std::max(-light.y, Shadow::kLowestSun);
    float lean = glm::length(glm::vec2(light.x, light.z)) / std::max(-light.y, Shadow::kLowestSun);
    glm::vec3 low = receiver.Min(), high = receiver.Max();
    // What is seen of a flat receiver is its top: each blob is worked out at that height once.
    bool flat = receiver.Size().y < kFlatReceiver;
    for (const ShadowBlob& blob : frame.shadows) {
        // As the shader spreads a blob: wider and shifted along the light the lower the point.
        float lift = blob.centre.y - low.y;
        if (lift < -Shadow::kBand) continue;  // all of the receiver is above it
        lift = std::max(lift, 0.0f);
        float reach = std::max(blob.radii.x, blob.radii.y) * (1.0f + Shadow::kSpread * lift) * 1.01f +
                      lean * lift * Shadow::kLean;
        glm::vec2 nearest = glm::clamp(glm::vec2(blob.centre.x, blob.centre.z), glm::vec2(low.x, low.z),
                                       glm::vec2(high.x, high.z));
        glm::vec2 apart = nearest - glm::vec2(blob.centre.x, blob.centre.z);
        if (glm::dot(apart, apart) > reach * reach) continue;
        // Over a receiver that isn't flat the spread reaches from its bottom up to the band
        // just above the blob's own bottom.
        float top = flat ? high.y : std::min(high.y, blob.centre.y + Shadow::kBand);
        if (tile && !InTile(frame, {blob.centre.x, blob.centre.z}, low.y, std::max(top, low.y), reach, *tile))
            continue;
        if (!flat) {
            if (blob.centre.y < low.y + kContactBand) continue;
            into.blobs.push_back({blob.centre, blob.strength});
            into.shapes.push_back({blob.radii, reach * reach, 0.0f});
            continue;
        }
        float height = blob.centre.y - high.y;
        float band = glm::smoothstep(-Shadow::kBand, 0.0f, height);
        if (band <= 0.0f) continue;
        float topLift = std::max(height, 0.0f);
        glm::vec2 radii = blob.radii * (1.0f + Shadow::kSpread * topLift);
        glm::vec2 centre = glm::vec2(blob.centre.x, blob.centre.z) + leanDirection * topLift * Shadow::kLean;
        into.blobs.push_back({centre, 1.0f / radii});
        into.shapes.push_back({band * blob.strength / (1.0f + Shadow::kFade * topLift), 0.0f, 0.0f, 0.0f});
    }
    into.flat = flat;
}

void SetShadows(const GlProgram& program, const DrawShadows& shadows) {
    GLint count = static_cast<GLint>(shadows.blobs.size());
    glUniform1i(program.Uniform("u_blobCount"), shadows.flat ? 0 : count);
    glUniform1i(program.Uniform("u_flatBlobCount"), shadows.flat ? count : 0);
    if (!shadows.blobs.empty()) {
        glUniform4fv(program.Uniform("u_blobs[0]"), static_cast<GLsizei>(shadows.blobs.size()),
                     glm::value_ptr(shadows.blobs[0]));
        glUniform4fv(program.Uniform("u_blobShapes[0]"), static_cast<GLsizei>(shadows.shapes.size()),
                     glm::value_ptr(shadows.shapes[0]));
    }
}

}  // namespace Platform
