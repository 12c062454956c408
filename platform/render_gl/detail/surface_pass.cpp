#include "platform/render_gl/detail/surface_pass.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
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
// A shadowed surface near the eye is drawn in up to this many pieces of its own rectangle on
// the screen, when it covers at least `kTiledShare` of the picture.
constexpr int kSurfaceTileColumns = 3;
constexpr int kSurfaceTileRows = 4;
constexpr int kMostSurfaceTiledIndices = 6000;
constexpr float kTiledShare = 1.0f / 12.0f;
constexpr int kHazeRowStep = 8;
constexpr float kWideReceiver = 16.0f;  // square metres

/// Where the haze is still nothing in 8-bit colour: it rises as a smoothstep from its start,
/// so at 1 % of the way in it is 0.0003.
float HazeFreeDistance(const FrameContext& frame) {
    const RenderSettings& settings = *frame.settings;
    float end = std::max(settings.fogEnd, settings.fogStart + 0.01f);
    return settings.fogStart + 0.01f * (end - settings.fogStart);
}

/// Whether the ray through the picture's point `ndc` meets the plane at `height` no farther
/// from the eye than `limit`.
bool MeetsPlaneWithin(const FrameContext& frame, const glm::mat4& inverse, glm::vec2 ndc, float height,
                      float limit) {
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    if (std::abs(nearPoint.w) < 1e-6f || std::abs(farPoint.w) < 1e-6f) return false;
    glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 direction = glm::vec3(farPoint) / farPoint.w - from;
    if (std::abs(direction.y) < 1e-6f) return false;
    float along = (height - from.y) / direction.y;
    if (along < 0.0f) return false;  // it looks away from the plane
    return glm::distance(from + direction * along, frame.eye) <= limit;
}

}  // namespace

bool NearerThanHaze(const FrameContext& frame, const Bounds& bounds) {
    // The farthest point of a box from the eye is the corner on the far side along every axis.
    glm::vec3 low = bounds.Min(), high = bounds.Max();
    glm::vec3 farthest(std::abs(low.x - frame.eye.x) > std::abs(high.x - frame.eye.x) ? low.x : high.x,
                       std::abs(low.y - frame.eye.y) > std::abs(high.y - frame.eye.y) ? low.y : high.y,
                       std::abs(low.z - frame.eye.z) > std::abs(high.z - frame.eye.z) ? low.z : high.z);
    return glm::distance(farthest, frame.eye) <= HazeFreeDistance(frame);
}

int RowsNearerThanHaze(const FrameContext& frame, float height) {
    // What a band of rows sees of the plane is a four-sided piece of it (when all its corners
    // see the plane), and the distance from the eye, convex on the plane, is largest at one of
    // its corners: the band is clear of the haze when its four corners are.
    glm::mat4 inverse = glm::inverse(frame.viewProjection);
    float limit = HazeFreeDistance(frame);
    auto clear = [&](float y) {
        return MeetsPlaneWithin(frame, inverse, {-1.0f, y}, height, limit) &&
               MeetsPlaneWithin(frame, inverse, {1.0f, y}, height, limit);
    };
    if (!clear(-1.0f)) return 0;
    int rows = frame.viewport.y;
    for (; rows > 0; rows -= std::min(rows, kHazeRowStep))
        if (clear(static_cast<float>(rows) / static_cast<float>(frame.viewport.y) * 2.0f - 1.0f)) break;
    return rows;
}

void SurfacePass::Use(const FrameContext&, std::uint64_t frameNumber) {
    _frameNumber = frameNumber;
}

const GlProgram& SurfacePass::Program(const FrameContext& frame, bool blobShadows, bool haze) {
    // Only the shadings drawn are built, when first drawn.
    bool flat = frame.settings->flatShading;
    // The shadows in the form the receiver's were chosen in (`ChooseShadows` just before).
    ShaderSources::BlobForm form = !blobShadows      ? ShaderSources::BlobForm::kNone
                                   : frame.flatBlobs ? ShaderSources::BlobForm::kFlat
                                                     : ShaderSources::BlobForm::kFull;
    Variant& variant = _variants[(flat ? 1 : 0) + 2 * static_cast<int>(form) + (haze ? 6 : 0)];
    if (!variant.program) {
        std::string name = std::string(flat ? "surface" : "smooth surface") +
                           (blobShadows ? (frame.flatBlobs ? " (flat shadows)" : "") : " (decal shadows)") +
                           (haze ? "" : " (no haze)");
        variant.program = std::make_unique<GlProgram>(name, ShaderSources::SurfaceVertex(flat),
                                                      ShaderSources::SurfaceFragment(flat, form, haze));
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
    // What lies wholly nearer than the haze's start needs none; a flat receiver reaching into it
    // (the ground) is drawn without it in the rows at the bottom that see only its near part.
    bool haze = !NearerThanHaze(frame, item.bounds);
    glm::vec3 size = item.bounds.Size();
    bool wide = size.x * size.z > kWideReceiver;  // a small one isn't worth a second draw
    const GlProgram* hazeless = haze && decals && wide ? &Program(frame, false, false) : nullptr;
    if (shadowed && mesh.count <= kMostSurfaceTiledIndices && DrawInTiles(frame, item, mesh, haze)) return;
    DrawMesh(Program(frame, shadowed, haze), frame, item, mesh, true, decals, hazeless);
}

bool SurfacePass::DrawInTiles(FrameContext& frame, const DrawItem& item, const GpuMesh& mesh, bool haze) {
    // Its rectangle on the screen, from the corners of its bounds.
    glm::vec3 low = item.bounds.Min(), high = item.bounds.Max();
    glm::vec4 corners[8];
    for (int k = 0; k < 8; ++k)
        corners[k] = frame.viewProjection *
                     glm::vec4(k & 1 ? high.x : low.x, k & 2 ? high.y : low.y, k & 4 ? high.z : low.z, 1.0f);
    glm::vec2 from, to;
    if (!SeenBounds(corners, 8, from, to)) return false;
    from = glm::clamp(from, glm::vec2(-1.0f), glm::vec2(1.0f));
    to = glm::clamp(to, glm::vec2(-1.0f), glm::vec2(1.0f));
    glm::vec2 span = to - from;
    if (span.x * span.y < 4.0f * kTiledShare) return false;  // clip space is 2 x 2
    // Each piece gets only the shadows that can be seen in it, and none the program without
    // their loops; a shadow is the darkest of those reaching a pixel, so the pieces together
    // are the picture drawn whole.
    glm::vec2 size(frame.viewport);
    glm::ivec2 pixelFrom =
        glm::clamp(glm::ivec2(glm::floor((from * 0.5f + 0.5f) * size)), glm::ivec2(0), frame.viewport);
    glm::ivec2 pixelTo =
        glm::clamp(glm::ivec2(glm::ceil((to * 0.5f + 0.5f) * size)), glm::ivec2(0), frame.viewport);
    int triangles = frame.stats->triangles;
    glEnable(GL_SCISSOR_TEST);
    for (int row = 0; row < kSurfaceTileRows; ++row) {
        for (int column = 0; column < kSurfaceTileColumns; ++column) {
            glm::ivec2 a = pixelFrom + (pixelTo - pixelFrom) * glm::ivec2(column, row) /
                                           glm::ivec2(kSurfaceTileColumns, kSurfaceTileRows);
            glm::ivec2 b = pixelFrom + (pixelTo - pixelFrom) * glm::ivec2(column + 1, row + 1) /
                                           glm::ivec2(kSurfaceTileColumns, kSurfaceTileRows);
            if (b.x <= a.x || b.y <= a.y) continue;
            glm::vec4 tile(glm::vec2(a) / size * 2.0f - 1.0f, glm::vec2(b) / size * 2.0f - 1.0f);
            ChooseShadows(frame, item.bounds, &tile);
            glScissor(a.x, a.y, b.x - a.x, b.y - a.y);
            DrawMesh(Program(frame, !frame.blobs.empty(), haze), frame, item, mesh, true, false, nullptr,
                     &tile);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    frame.stats->triangles = triangles + mesh.count / 3;  // counted once
    return true;
}

void DrawMesh(const GlProgram& program, FrameContext& frame, const DrawItem& item, const GpuMesh& mesh,
              bool cullBackFaces, bool decals, const GlProgram* hazeless, const glm::vec4* tile) {
    Color color = item.material->Color();
    glm::mat3 linear(item.model);
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    auto place = [&](const GlProgram& used) {
        glUniformMatrix4fv(used.Uniform("u_model"), 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(used.Uniform("u_normalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(used.Uniform("u_color"), color.r, color.g, color.b, std::min(color.a, 1.0f));
    };
    place(program);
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
        int rows = 0;
        if (hazeless) {
            rows = std::min(RowsNearerThanHaze(frame, item.bounds.Min().y),
                            RowsNearerThanHaze(frame, item.bounds.Max().y));
        }
        if (rows < frame.viewport.y / 8) rows = 0;  // too few to pay for the second draw
        if (rows <= 0) {
            glDrawArrays(GL_TRIANGLES, 0, mesh.count);
            ++frame.stats->drawCalls;
            return;
        }
        // The near rows without the haze, the rest with it.
        glEnable(GL_SCISSOR_TEST);
        if (rows < frame.viewport.y) {
            glScissor(0, rows, frame.viewport.x, frame.viewport.y - rows);
            glDrawArrays(GL_TRIANGLES, 0, mesh.count);
            ++frame.stats->drawCalls;
            frame.stats->triangles += mesh.count / 3;
        }
        hazeless->Use();
        place(*hazeless);
        SetShadows(*hazeless, frame);
        glScissor(0, 0, frame.viewport.x, rows);
        glDrawArrays(GL_TRIANGLES, 0, mesh.count);
        ++frame.stats->drawCalls;
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Every pixel loops over the blob shadows it is given. A wide flat receiver (the ground)
    // would get them all: it is drawn in screen tiles instead, each with the few that land
    // there. Its mesh is a handful of triangles, so drawing it again per tile costs nothing.
    bool tiled = !tile && size.y < 0.05f && size.x * size.z > 4.0f && mesh.count <= kMostTiledIndices &&
                 frame.shadows.size() > 4;
    if (!tiled) {
        ChooseShadows(frame, item.bounds, tile);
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
            glm::vec4 screenTile(glm::vec2(from) / glm::vec2(frame.viewport) * 2.0f - 1.0f,
                                 glm::vec2(to) / glm::vec2(frame.viewport) * 2.0f - 1.0f);
            glScissor(from.x, from.y, to.x - from.x, to.y - from.y);
            ChooseShadows(frame, item.bounds, &screenTile);
            SetShadows(program, frame);
            glDrawArrays(GL_TRIANGLES, 0, mesh.count);
            ++frame.stats->drawCalls;
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace Platform
