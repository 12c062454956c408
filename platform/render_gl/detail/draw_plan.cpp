#include "platform/render_gl/detail/draw_plan.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/render_gl/detail/draw_list.hpp"
#include "platform/render_gl/render_settings.hpp"

namespace Platform {
namespace {

constexpr int kMostScreenTiledIndices = 600;
// A shadowed surface covering at least `kTiledShare` of the picture is drawn in pieces.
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

/// The pixels of the item's rectangle on the screen when it covers much of the picture.
bool LargeOnScreen(const FrameContext& frame, const Bounds& bounds, glm::ivec4& pixels) {
    glm::vec3 low = bounds.Min(), high = bounds.Max();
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
    glm::vec2 size(frame.viewport);
    glm::ivec2 pixelFrom =
        glm::clamp(glm::ivec2(glm::floor((from * 0.5f + 0.5f) * size)), glm::ivec2(0), frame.viewport);
    glm::ivec2 pixelTo =
        glm::clamp(glm::ivec2(glm::ceil((to * 0.5f + 0.5f) * size)), glm::ivec2(0), frame.viewport);
    pixels = {pixelFrom, pixelTo};
    return true;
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

int SurfaceProgramIndex(bool flatFaces, ShaderSources::BlobForm blobs, bool haze) {
    return (flatFaces ? 1 : 0) + 2 * static_cast<int>(blobs) + (haze ? 6 : 0);
}

void PlanDraw(const FrameContext& frame, const DrawItem& item, int indices, bool effect, DrawPlan& plan) {
    glm::vec3 size = item.bounds.Size();
    bool flat = size.y < kFlatReceiver;
    ChooseShadows(frame, item.bounds, plan.shadows);
    plan.hazelessRows = 0;
    // An effect's vertex code may move its corners anywhere: its bounds don't tell how far it is.
    plan.haze = effect || !NearerThanHaze(frame, item.bounds);
    if (!effect && frame.decals && flat) {
        // A flat receiver drawn opaque gets its shadows as decals: its own pixels need none. A
        // wide one reaching into the haze (the ground) is drawn without it in the rows at the
        // bottom that see only its near part, when they are enough to pay for a second draw.
        plan.mode = DrawMode::kDecals;
        plan.blobs = ShaderSources::BlobForm::kNone;
        if (plan.haze && size.x * size.z > kWideReceiver) {
            int rows = std::min(RowsNearerThanHaze(frame, item.bounds.Min().y),
                                RowsNearerThanHaze(frame, item.bounds.Max().y));
            plan.hazelessRows = rows < frame.viewport.y / 8 ? 0 : rows;
        }
        return;
    }
    // What no shadow reaches gets the program without the shadows' loops: it is cheaper at
    // every pixel even when they would run no times.
    plan.blobs = plan.shadows.Form();
    if (!effect && !plan.shadows.Empty() && indices <= kMostSurfaceTiledIndices &&
        LargeOnScreen(frame, item.bounds, plan.pixels)) {
        plan.mode = DrawMode::kSurfaceTiles;
        return;
    }
    // Every pixel loops over the blob shadows it is given. A wide flat receiver would get them
    // all: it is drawn in screen tiles instead, each with the few that land there. Its mesh is a
    // handful of triangles, so drawing it again per tile costs nothing.
    bool screenTiles =
        flat && size.x * size.z > 4.0f && indices <= kMostScreenTiledIndices && frame.shadows.size() > 4;
    plan.mode = screenTiles ? DrawMode::kScreenTiles : DrawMode::kWhole;
}

}  // namespace Platform
