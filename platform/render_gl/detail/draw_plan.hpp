#pragma once

#include <glm/vec4.hpp>

#include "platform/core/bounds.hpp"
#include "platform/render_gl/detail/frame_context.hpp"
#include "platform/render_gl/detail/shader_sources.hpp"

namespace Platform {

struct DrawItem;

/// How one item is drawn this frame.
enum class DrawMode {
    kWhole,         // one draw, receiving the plan's shadows
    kDecals,        // a flat receiver drawn opaque: no shadow code, the plan's shadows laid on as decals
    kSurfaceTiles,  // large on the screen: pieces of its rectangle, each with the shadows seen there
    kScreenTiles,   // a wide flat receiver: the picture's tiles, each with the shadows landing there
};

/// What an item's draw is, decided once before it is drawn: the mode, its program (the shadow
/// loop's form and the haze; for tiles each piece's form is that of its own shadows) and the
/// shadows it takes.
struct DrawPlan {
    DrawMode mode = DrawMode::kWhole;
    ShaderSources::BlobForm blobs = ShaderSources::BlobForm::kNone;
    bool haze = true;
    /// With decals: how many rows at the bottom of the picture see only the receiver's part
    /// nearer than the haze, drawn with the program without it (0: none worth a second draw).
    int hazelessRows = 0;
    /// With surface tiles: its rectangle on the screen in pixels (from x, y; to x, y).
    glm::ivec4 pixels{0};
    /// What the draw receives (whole, screen tiles: the program's form) or lays on as decals.
    DrawShadows shadows;
};

/// Plans a plain surface's draw (`effect`: a registered effect's, which takes no decals, no
/// surface tiles and keeps the haze) with a mesh of `indices` corners.
void PlanDraw(const FrameContext& frame, const DrawItem& item, int indices, bool effect, DrawPlan& plan);

/// The surfaces' programs: per-face or smooth shading, the shadow loop's form, with the haze or
/// without; `SurfaceProgramIndex` numbers them 0 .. `kSurfacePrograms` - 1.
constexpr int kSurfacePrograms = 12;
int SurfaceProgramIndex(bool flatFaces, ShaderSources::BlobForm blobs, bool haze);

/// Whether every point of `bounds` (world) is nearer the eye than where the haze starts (so
/// near that the haze there is nothing in 8-bit colour).
bool NearerThanHaze(const FrameContext& frame, const Bounds& bounds);
/// How many rows at the bottom of the picture see the plane at `height` only nearer than where
/// the haze starts (0 when none or the eye is below it).
int RowsNearerThanHaze(const FrameContext& frame, float height);

}  // namespace Platform
