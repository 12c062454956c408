#include "platform/render_gl/detail/shadow_decals.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/render_gl/detail/frame_context.hpp"
#include "platform/render_gl/detail/gl.hpp"
#include "platform/render_gl/detail/gpu_meshes.hpp"
#include "platform/render_gl/detail/shader_sources.hpp"
#include "platform/render_gl/render_settings.hpp"

namespace Platform {
namespace {

glm::vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

/// The pixels the ellipse `centre` ± `radii` on a flat receiver from height `bottom` to `top`
/// can cover, as a scissor rectangle: the column over the ellipse, cut at the near plane, seen
/// from the eye (a part behind the eye adds nothing). Empty (width 0) when none of it can be
/// seen.
glm::ivec4 ScreenRectangle(const FrameContext& frame, glm::vec2 centre, glm::vec2 radii, float bottom,
                           float top) {
    glm::vec2 low, high;
    if (!ColumnSeenBounds(frame, centre, radii, bottom, top, low, high)) return {0, 0, 0, 0};
    // Far outside the picture a corner's pixel would not fit an int.
    low = glm::clamp(low, glm::vec2(-2.0f), glm::vec2(2.0f));
    high = glm::clamp(high, glm::vec2(-2.0f), glm::vec2(2.0f));
    glm::vec2 size(frame.viewport);
    glm::ivec2 from =
        glm::clamp(glm::ivec2(glm::floor((low * 0.5f + 0.5f) * size)) - 1, glm::ivec2(0), frame.viewport);
    glm::ivec2 to =
        glm::clamp(glm::ivec2(glm::ceil((high * 0.5f + 0.5f) * size)) + 1, glm::ivec2(0), frame.viewport);
    return {from.x, from.y, std::max(to.x - from.x, 0), std::max(to.y - from.y, 0)};
}

}  // namespace

void ShadowDecals::Add(const FrameContext& frame, const DrawShadows& shadows, const Bounds& receiver,
                       const GpuMesh& mesh, const glm::mat4& model) {
    for (std::size_t i = 0; i < shadows.blobs.size(); ++i) {
        // Flat form: centre and inverse radii; the strength in the shape's x.
        float strength = shadows.shapes[i].x;
        if (strength <= 0.0f) continue;
        glm::vec4 blob = shadows.blobs[i];
        glm::ivec4 scissor = ScreenRectangle(frame, {blob.x, blob.y}, 1.0f / glm::vec2(blob.z, blob.w),
                                             receiver.Min().y, receiver.Max().y);
        if (scissor.z <= 0 || scissor.w <= 0) continue;
        _decals.push_back({&mesh, model, blob, strength, scissor});
    }
}

int ShadowDecals::Draw(const FrameContext& frame) {
    if (_decals.empty()) return 0;
    if (!_program) {
        _program = std::make_unique<GlProgram>("shadow decals", ShaderSources::DecalVertex(),
                                               ShaderSources::DecalFragment());
    }
    const RenderSettings& settings = *frame.settings;
    // A flat receiver is seen from above: its ambient light is the sky's and its sun the light's
    // at the sun's height. The shadow takes its shares of the first and the second away (as the
    // surfaces' `Shadowed`), the same share of every receiver's colour: one factor per channel.
    namespace Shadow = ShaderSources::Shadow;
    glm::vec3 light = glm::normalize(settings.lightDirection);
    glm::vec3 ambient = Rgb(settings.ambientSky);
    glm::vec3 sun = Rgb(settings.lightColor) * std::max(-light.y, 0.0f);
    glm::vec3 darken = (Shadow::kAmbientTaken * ambient + Shadow::kSunTaken * sun) /
                       glm::max(ambient + sun, glm::vec3(1e-4f));

    _program->Use();
    glUniformMatrix4fv(_program->Uniform("u_viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame.viewProjection));
    glUniform3fv(_program->Uniform("u_cameraPosition"), 1, glm::value_ptr(frame.eye));
    glUniform2f(_program->Uniform("u_fog"), settings.fogStart,
                std::max(settings.fogEnd, settings.fogStart + 0.01f));
    glUniform3fv(_program->Uniform("u_darken"), 1, glm::value_ptr(darken));
    glUniform1f(_program->Uniform("u_shadowStrength"), settings.shadowStrength);
    int modelAt = _program->Uniform("u_model"), blobAt = _program->Uniform("u_blob"),
        strengthAt = _program->Uniform("u_strength");

    glDisable(GL_CULL_FACE);  // a flat receiver: what is seen of it is its top, the depth test keeps it so
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);  // the picture times the shadow's factor
    glEnable(GL_SCISSOR_TEST);
    const glm::mat4* model = nullptr;
    int draws = 0;
    for (const Decal& decal : _decals) {
        if (!model || *model != decal.model) {
            glUniformMatrix4fv(modelAt, 1, GL_FALSE, glm::value_ptr(decal.model));
            model = &decal.model;
        }
        glUniform4fv(blobAt, 1, glm::value_ptr(decal.blob));
        glUniform1f(strengthAt, decal.strength);
        glScissor(decal.scissor.x, decal.scissor.y, decal.scissor.z, decal.scissor.w);
        glBindVertexArray(decal.mesh->vao);
        glDrawArrays(GL_TRIANGLES, 0, decal.mesh->count);
        ++draws;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return draws;
}

}  // namespace Platform
