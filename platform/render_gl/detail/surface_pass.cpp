#include "platform/render_gl/detail/surface_pass.hpp"

#include <algorithm>
#include <string>

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "platform/render/material.hpp"
#include "platform/render_gl/detail/draw_list.hpp"
#include "platform/render_gl/detail/frame_context.hpp"
#include "platform/render_gl/detail/gl.hpp"
#include "platform/render_gl/detail/gpu_meshes.hpp"
#include "platform/render_gl/detail/shader_sources.hpp"
#include "platform/render_gl/detail/shadow_decals.hpp"
#include "platform/render_gl/render_settings.hpp"
#include "platform/render_gl/render_stats.hpp"

namespace Platform {
namespace {

constexpr int kTileColumns = 4;
constexpr int kTileRows = 6;
constexpr int kMostTiledIndices = 600;
}  // namespace

void SurfacePass::Use(const FrameContext&, std::uint64_t frameNumber) {
    _frameNumber = frameNumber;
}

const GlProgram& SurfacePass::Program(const FrameContext& frame, bool blobShadows) {
    // Only the shadings drawn are built, when first drawn.
    bool flat = frame.settings->flatShading;
    Variant& variant = _variants[(flat ? 1 : 0) + (blobShadows ? 2 : 0)];
    if (!variant.program) {
        std::string name =
            std::string(flat ? "surface" : "smooth surface") + (blobShadows ? "" : " (decal shadows)");
        variant.program = std::make_unique<GlProgram>(name, ShaderSources::SurfaceVertex(flat),
                                                      ShaderSources::SurfaceFragment(flat, blobShadows));
    }
    variant.program->Use();  // other passes' programs may have been used since
    if (variant.litFrame != _frameNumber) {
        variant.litFrame = _frameNumber;
        SetLighting(*variant.program, frame);
    }
    return *variant.program;
}

void SurfacePass::Draw(FrameContext& frame, const DrawItem& item, const GpuMesh& mesh) {
    // A flat receiver drawn opaque gets its shadows as decals: its own pixels need none.
    bool decals = frame.decals && item.bounds.Size().y < kFlatReceiver;
    // Nor does one that no shadow reaches: the program without the shadows' loops is cheaper
    // at every pixel even when they would run no times.
    bool shadowed = !decals;
    if (shadowed) {
        ChooseShadows(frame, item.bounds);
        shadowed = !frame.blobs.empty();
    }
    DrawMesh(Program(frame, shadowed), frame, item, mesh, true, decals);
}

void DrawMesh(const GlProgram& program, FrameContext& frame, const DrawItem& item, const GpuMesh& mesh,
              bool cullBackFaces, bool decals) {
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
    frame.stats->triangles += mesh.count / 3;
    glm::vec3 size = item.bounds.Size();
    if (decals && frame.decals && size.y < kFlatReceiver) {
        // Its shadows are laid on it afterwards, only where they fall.
        ChooseShadows(frame, item.bounds);
        frame.decals->Add(frame, item.bounds, mesh, item.model);
        frame.blobs.clear();
        frame.shapes.clear();
        SetShadows(program, frame);
        glDrawArrays(GL_TRIANGLES, 0, mesh.count);
        ++frame.stats->drawCalls;
        return;
    }
    // Every pixel loops over the blob shadows it is given. A wide flat receiver (the ground)
    // would get them all: it is drawn in screen tiles instead, each with the few that land
    // there. Its mesh is a handful of triangles, so drawing it again per tile costs nothing.
    bool tiled = size.y < 0.05f && size.x * size.z > 4.0f && mesh.count <= kMostTiledIndices &&
                 frame.shadows.size() > 4;
    if (!tiled) {
        ChooseShadows(frame, item.bounds);
        SetShadows(program, frame);
        glDrawArrays(GL_TRIANGLES, 0, mesh.count);
        ++frame.stats->drawCalls;
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    for (int row = 0; row < kTileRows; ++row) {
        for (int column = 0; column < kTileColumns; ++column) {
            glm::ivec2 from(frame.viewport.x * column / kTileColumns, frame.viewport.y * row / kTileRows);
            glm::ivec2 to(frame.viewport.x * (column + 1) / kTileColumns,
                          frame.viewport.y * (row + 1) / kTileRows);
            if (to.x <= from.x || to.y <= from.y) continue;
            glm::vec4 tile(glm::vec2(from) / glm::vec2(frame.viewport) * 2.0f - 1.0f,
                           glm::vec2(to) / glm::vec2(frame.viewport) * 2.0f - 1.0f);
            glScissor(from.x, from.y, to.x - from.x, to.y - from.y);
            ChooseShadows(frame, item.bounds, &tile);
            SetShadows(program, frame);
            glDrawArrays(GL_TRIANGLES, 0, mesh.count);
            ++frame.stats->drawCalls;
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace Platform
