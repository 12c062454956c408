/*
 * Fills the background in two steps around the opaque drawing. Clear wipes colour and depth before
 * it, and Draw later covers the pixels that still hold the cleared depth with a single triangle.
 * Both take the horizon colour from the same frame settings.
 */
#include "platform/render_gl/detail/sky_pass.hpp"

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/render_gl/detail/frame_context.hpp"
#include "platform/render_gl/detail/gl.hpp"
#include "platform/render_gl/detail/shader_sources.hpp"
#include "platform/render_gl/render_settings.hpp"
#include "platform/render_gl/render_stats.hpp"

namespace Platform {

SkyPass::SkyPass() : _program("sky", ShaderSources::SkyVertex(), ShaderSources::SkyFragment()) {
    // Nothing is attached to this vertex array: the draw reads no vertex buffer, but a core
    // profile still refuses to draw without one bound.
    glGenVertexArrays(1, &_vao);
}

SkyPass::~SkyPass() {
    glDeleteVertexArrays(1, &_vao);
}

void SkyPass::Clear(const FrameContext& frame) {
    const RenderSettings& settings = *frame.settings;
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // glClear obeys the depth mask, and Draw leaves it off, so without this line the next clear
    // would keep the old depth.
    glDepthMask(GL_TRUE);
    glClearColor(settings.skyHorizon.r, settings.skyHorizon.g, settings.skyHorizon.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SkyPass::Draw(const FrameContext& frame, bool hasCamera) {
    const RenderSettings& settings = *frame.settings;
    // Drawn after the opaque world, on the far plane: only the pixels nothing covers are
    // painted, the rest fail the depth test before any shading.
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // The cleared depth is 1.0, so a sky at exactly 1.0 passes only if equality counts; GL_LESS
    // would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    _program.Use();
    glm::mat4 inverse = glm::inverse(frame.viewProjection);
    glUniformMatrix4fv(_program.Uniform("u_inverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(_program.Uniform("u_cameraPosition"), 1, glm::value_ptr(frame.eye));
    glUniform3f(_program.Uniform("u_top"), settings.skyTop.r, settings.skyTop.g, settings.skyTop.b);
    glUniform3f(_program.Uniform("u_horizon"), settings.skyHorizon.r, settings.skyHorizon.g,
                settings.skyHorizon.b);
    glUniform1i(_program.Uniform("u_hasCamera"), hasCamera ? 1 : 0);
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++frame.stats->drawCalls;
}

}  // namespace Platform
