#include "platform/render_gl/detail/surface_pass.hpp"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "platform/render/material.hpp"
#include "platform/render_gl/detail/draw_list.hpp"
#include "platform/render_gl/detail/frame_context.hpp"
#include "platform/render_gl/detail/gl.hpp"
#include "platform/render_gl/detail/gpu_meshes.hpp"
#include "platform/render_gl/detail/shader_sources.hpp"
#include "platform/render_gl/render_settings.hpp"
#include "platform/render_gl/render_stats.hpp"

namespace Platform {

SurfacePass::SurfacePass()
    : _program("surface", ShaderSources::SurfaceVertex(), ShaderSources::SurfaceFragment()) {}

void SurfacePass::Use(const FrameContext& frame, std::uint64_t frameNumber) {
    _program.Use();
    if (_litFrame == frameNumber) return;
    _litFrame = frameNumber;
    SetLighting(_program, frame);
    glUniform1i(_program.Uniform("u_flat"), frame.settings->flatShading ? 1 : 0);
}

void SurfacePass::Draw(FrameContext& frame, const DrawItem& item, const GpuMesh& mesh) {
    DrawMesh(_program, frame, item, mesh, true);
}

void DrawMesh(const GlProgram& program, FrameContext& frame, const DrawItem& item, const GpuMesh& mesh,
              bool cullBackFaces) {
    SetShadows(program, frame, item.bounds);
    Color color = item.material->Color();
    glm::mat3 linear(item.model);
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    glUniformMatrix4fv(program.Uniform("u_model"), 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(program.Uniform("u_normalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(program.Uniform("u_color"), color.r, color.g, color.b, std::min(color.a, 1.0f));
    if (cullBackFaces) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(glm::determinant(linear) < 0.0f ? GL_CW : GL_CCW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
    ++frame.stats->drawCalls;
}

}  // namespace Platform
