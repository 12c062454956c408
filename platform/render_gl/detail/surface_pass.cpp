/*
 * Draws lit surfaces with their blob shadows, choosing for each item how the shadows are worked
 * out. `Use` notes the frame number, then `Draw` has `PlanDraw` fill `_plan` and either cuts the
 * item's own screen rectangle into pieces or hands the plan to `DrawPlanned`, which takes its
 * program from the caller. `Program` builds a shader variant when it is first wanted and sets its
 * lighting once per frame number. Shadows planned as decals are only queued in `frame.decals`
 * here, to be drawn after the surfaces.
 */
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

// Every tile draws the whole mesh again under a scissor, so more tiles mean fewer shadows per
// pixel but more vertex work: 24 draws over the screen, 12 over a surface's own rectangle.
constexpr int kTileColumns = 4;
constexpr int kTileRows = 6;
constexpr int kSurfaceTileColumns = 3;
constexpr int kSurfaceTileRows = 4;

/// Sets the item's placement and colour uniforms of `program`.
void Place(const GlProgram& program, const DrawItem& item, const glm::mat3& normalMatrix) {
    Color color = item.material->Color();
    glUniformMatrix4fv(program.Uniform("u_model"), 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(program.Uniform("u_normalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(program.Uniform("u_color"), color.r, color.g, color.b, std::min(color.a, 1.0f));
}

/// Places the item for `program`, sets its face culling and binds its mesh.
void Prepare(const GlProgram& program, FrameContext& frame, const DrawItem& item, const GpuMesh& mesh,
             bool cullBackFaces) {
    glm::mat3 linear(item.model);
    // The inverse transpose keeps normals at right angles to a surface scaled unevenly: a scale of
    // (2, 1, 1) multiplies normals by (0.5, 1, 1).
    Place(program, item, glm::transpose(glm::inverse(linear)));
    if (cullBackFaces) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // A mirroring placement, such as a scale of (-1, 1, 1) with determinant -1, turns the
        // winding round, so its front faces are the clockwise ones.
        glFrontFace(glm::determinant(linear) < 0.0f ? GL_CW : GL_CCW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glBindVertexArray(mesh.vao);
    // Triangles are counted here and draw calls in `DrawArrays`, so code that draws one prepared
    // mesh several times must settle the triangle count itself.
    frame.stats->triangles += mesh.count / 3;
}

void DrawArrays(FrameContext& frame, const GpuMesh& mesh) {
    glDrawArrays(GL_TRIANGLES, 0, mesh.count);
    ++frame.stats->drawCalls;
}

}  // namespace

// Binds nothing. The number has to change from frame to frame, or `Program` would keep the
// lighting it set before.
void SurfacePass::Use(const FrameContext&, std::uint64_t frameNumber) {
    _frameNumber = frameNumber;
}

const GlProgram& SurfacePass::Program(const FrameContext& frame, ShaderSources::BlobForm blobs, bool haze) {
    // Only the shadings drawn are built, when first drawn.
    bool flat = frame.settings->flatShading;
    Variant& variant = _variants[SurfaceProgramIndex(flat, blobs, haze)];
    if (!variant.program) {
        std::string name = std::string(flat ? "surface" : "smooth surface") +
                           (blobs == ShaderSources::BlobForm::kNone   ? " (decal shadows)"
                            : blobs == ShaderSources::BlobForm::kFlat ? " (flat shadows)"
                                                                      : "") +
                           (haze ? "" : " (no haze)");
        variant.program =
            std::make_unique<GlProgram>(name, ShaderSources::SurfaceVertex(flat),
                                        ShaderSources::SurfaceFragment(flat, blobs, haze).c_str());
    }
    variant.program->Use();  // other passes' programs may have been used since
    // Uniform values stay with their program, so one setting per frame lasts for all its items.
    // The program must already be in use, as uniforms go to the current one.
    if (variant.litFrame != _frameNumber) {
        variant.litFrame = _frameNumber;
        SetLighting(*variant.program, frame);
    }
    return *variant.program;
}

void SurfacePass::Draw(FrameContext& frame, const DrawItem& item, const GpuMesh& mesh) {
    PlanDraw(frame, item, mesh.count, false, _plan);
    if (_plan.mode == DrawMode::kSurfaceTiles) {
        DrawInTiles(frame, item, mesh);
        return;
    }
    // The hazeless program is fetched first on purpose: `Program` leaves what it returns in use,
    // and `DrawPlanned` sets uniforms at once without calling `Use`, so the main program must be
    // the last one fetched.
    const GlProgram* hazeless =
        _plan.hazelessRows > 0 ? &Program(frame, ShaderSources::BlobForm::kNone, false) : nullptr;
    DrawPlanned(Program(frame, _plan.blobs, _plan.haze), frame, item, mesh, _plan, true, hazeless);
}

void SurfacePass::DrawInTiles(FrameContext& frame, const DrawItem& item, const GpuMesh& mesh) {
    // Each piece gets only the shadows that can be seen in it, and none the program without
    // their loops; a shadow is the darkest of those reaching a pixel, so the pieces together
    // are the picture drawn whole.
    glm::vec2 size(frame.viewport);
    glm::ivec2 pixelFrom(_plan.pixels.x, _plan.pixels.y), pixelTo(_plan.pixels.z, _plan.pixels.w);
    int triangles = frame.stats->triangles;
    glEnable(GL_SCISSOR_TEST);
    for (int row = 0; row < kSurfaceTileRows; ++row) {
        for (int column = 0; column < kSurfaceTileColumns; ++column) {
            // Neighbouring tiles work out their common edge by the same integer formula, so they
            // leave no gap and no overlap: 100 pixels in 3 columns split at 0, 33, 66 and 100. A
            // rectangle 2 pixels wide splits at 0, 0, 1 and 2, and its empty first column is
            // skipped.
            glm::ivec2 a = pixelFrom + (pixelTo - pixelFrom) * glm::ivec2(column, row) /
                                           glm::ivec2(kSurfaceTileColumns, kSurfaceTileRows);
            glm::ivec2 b = pixelFrom + (pixelTo - pixelFrom) * glm::ivec2(column + 1, row + 1) /
                                           glm::ivec2(kSurfaceTileColumns, kSurfaceTileRows);
            if (b.x <= a.x || b.y <= a.y) continue;
            glm::vec4 tile(glm::vec2(a) / size * 2.0f - 1.0f, glm::vec2(b) / size * 2.0f - 1.0f);
            ChooseShadows(frame, item.bounds, _tileShadows, &tile);
            glScissor(a.x, a.y, b.x - a.x, b.y - a.y);
            const GlProgram& program = Program(frame, _tileShadows.Form(), _plan.haze);
            // Repeated for each tile because the tile's shadows may have picked another program,
            // which needs its own placement and colour.
            Prepare(program, frame, item, mesh, true);
            SetShadows(program, _tileShadows);
            DrawArrays(frame, mesh);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    frame.stats->triangles = triangles + mesh.count / 3;  // counted once
}

void DrawPlanned(const GlProgram& program, FrameContext& frame, const DrawItem& item, const GpuMesh& mesh,
                 const DrawPlan& plan, bool cullBackFaces, const GlProgram* hazeless) {
    Prepare(program, frame, item, mesh, cullBackFaces);
    switch (plan.mode) {
        case DrawMode::kWhole:
        // `SurfacePass::Draw` handles this mode before coming here; for another caller the item is
        // drawn whole with all the plan's shadows.
        case DrawMode::kSurfaceTiles:
            SetShadows(program, plan.shadows);
            DrawArrays(frame, mesh);
            return;
        case DrawMode::kDecals: {
            // Its shadows are laid on it afterwards, only where they fall.
            frame.decals->Add(frame, plan.shadows, item.bounds, mesh, item.model);
            // An empty set replaces whatever shadows an earlier draw left in the program, so the
            // item is not darkened both here and by its decals.
            static const DrawShadows kNone;
            SetShadows(program, kNone);
            int rows = hazeless ? plan.hazelessRows : 0;
            if (rows <= 0) {
                DrawArrays(frame, mesh);
                return;
            }
            // The near rows without the haze, the rest with it.
            glEnable(GL_SCISSOR_TEST);
            // Scissor rows count from the bottom of the picture. With 720 rows and 300 hazeless
            // ones, this band covers 300 to 719 and the one below 0 to 299. When the hazeless rows
            // fill the picture this draw is left out, and its extra triangles are not counted.
            if (rows < frame.viewport.y) {
                glScissor(0, rows, frame.viewport.x, frame.viewport.y - rows);
                DrawArrays(frame, mesh);
                frame.stats->triangles += mesh.count / 3;
            }
            // Placement, colour and shadows belong to a program and must be set again, while the
            // bound mesh and the culling carry over from `Prepare`. The hazeless program stays in
            // use afterwards.
            hazeless->Use();
            glm::mat3 linear(item.model);
            Place(*hazeless, item, glm::transpose(glm::inverse(linear)));
            SetShadows(*hazeless, kNone);
            glScissor(0, 0, frame.viewport.x, rows);
            DrawArrays(frame, mesh);
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        case DrawMode::kScreenTiles:
            break;
    }
    DrawShadows& tileShadows = frame.tileShadows;
    glEnable(GL_SCISSOR_TEST);
    for (int row = 0; row < kTileRows; ++row) {
        for (int column = 0; column < kTileColumns; ++column) {
            // These tiles divide the whole viewport and share one program; only the shadows
            // change. At 1920 pixels wide, column 1 spans 480 to 960, which is -0.5 to 0 in
            // `screenTile`.
            glm::ivec2 from(frame.viewport.x * column / kTileColumns, frame.viewport.y * row / kTileRows);
            glm::ivec2 to(frame.viewport.x * (column + 1) / kTileColumns,
                          frame.viewport.y * (row + 1) / kTileRows);
            if (to.x <= from.x || to.y <= from.y) continue;
            glm::vec4 screenTile(glm::vec2(from) / glm::vec2(frame.viewport) * 2.0f - 1.0f,
                                 glm::vec2(to) / glm::vec2(frame.viewport) * 2.0f - 1.0f);
            glScissor(from.x, from.y, to.x - from.x, to.y - from.y);
            ChooseShadows(frame, item.bounds, tileShadows, &screenTile);
            SetShadows(program, tileShadows);
            DrawArrays(frame, mesh);
        }
    }
    // Left on, the scissor would cut later draws to the last tile.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace Platform
