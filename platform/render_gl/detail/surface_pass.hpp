#pragma once

#include <cstdint>
#include <memory>

#include "platform/render_gl/detail/draw_plan.hpp"
#include "platform/render_gl/detail/gl_program.hpp"

namespace Platform {

struct DrawItem;
struct FrameContext;
struct GpuMesh;

/// Draws renderers with the plain lit surface (shader "Standard" and any name no effect is
/// registered for): the material's colour, lit per face, with blob shadows and haze.
class SurfacePass {
public:
    /// Starts the surfaces' use in a frame; a program's frame uniforms are set once a frame, when
    /// it is first drawn with.
    void Use(const FrameContext& frame, std::uint64_t frameNumber);
    /// Plans the item's draw (`PlanDraw`) and draws it so.
    void Draw(FrameContext& frame, const DrawItem& item, const GpuMesh& mesh);

private:
    struct Variant {
        std::unique_ptr<GlProgram> program;
        std::uint64_t litFrame = 0;
    };
    /// The program for the settings' shading with the shadow loop of `blobs` (or none), with
    /// the haze or without; made current.
    const GlProgram& Program(const FrameContext& frame, ShaderSources::BlobForm blobs, bool haze);
    /// A shadowed surface that covers much of the picture, drawn in pieces of its rectangle on
    /// the screen, each with only the shadows seen there.
    void DrawInTiles(FrameContext& frame, const DrawItem& item, const GpuMesh& mesh);

    Variant _variants[kSurfacePrograms];
    std::uint64_t _frameNumber = 0;
    DrawPlan _plan;
    DrawShadows _tileShadows;
};

/// Draws an item as `plan` says with `program` (current; for the decals' near rows `hazeless`,
/// the same surface without the haze): its model matrices, colour and face culling (a mirrored
/// node turns its faces inside out), the shadows, the mesh. A plan with surface tiles is the
/// surfaces' own (`SurfacePass`).
void DrawPlanned(const GlProgram& program, FrameContext& frame, const DrawItem& item, const GpuMesh& mesh,
                 const DrawPlan& plan, bool cullBackFaces, const GlProgram* hazeless = nullptr);

}  // namespace Platform
