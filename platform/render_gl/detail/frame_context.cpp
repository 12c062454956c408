#include "platform/render_gl/detail/frame_context.hpp"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render_gl/detail/gl.hpp"
#include "platform/render_gl/detail/gl_program.hpp"
#include "platform/render_gl/render_settings.hpp"

namespace Platform {
namespace {

glm::vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

}  // namespace

void SetLighting(const GlProgram& program, const FrameContext& frame) {
    const RenderSettings& settings = *frame.settings;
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
    glUniform2f(program.Uniform("u_fog"), settings.fogStart,
                std::max(settings.fogEnd, settings.fogStart + 0.01f));
    glUniform1f(program.Uniform("u_shadowStrength"), settings.shadowStrength);
    glUniform1i(program.Uniform("u_blobCount"), static_cast<GLint>(frame.blobs.size()));
    if (!frame.blobs.empty()) {
        glUniform4fv(program.Uniform("u_blobs[0]"), static_cast<GLsizei>(frame.blobs.size()),
                     glm::value_ptr(frame.blobs[0]));
        glUniform2fv(program.Uniform("u_blobRadii[0]"), static_cast<GLsizei>(frame.radii.size()),
                     glm::value_ptr(frame.radii[0]));
    }
    glUniformMatrix4fv(program.Uniform("u_viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame.viewProjection));
}

}  // namespace Platform
