#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/bounds.hpp"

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
    void Draw(FrameContext& frame, const DrawItem& item, const GpuMesh& mesh);

private:
    struct Variant {
        std::unique_ptr<GlProgram> program;
        std::uint64_t litFrame = 0;
    };
    /// The program for the settings' shading, with shadows at every pixel (in the form of those
    /// chosen last, `frame.flatBlobs`) or without, with the haze or without.
    const GlProgram& Program(const FrameContext& frame, bool blobShadows, bool haze);
    /// A shadowed surface that covers much of the picture, drawn in pieces of its rectangle on
    /// the screen, each with only the shadows seen there; false (nothing drawn) when it is
    /// small on the screen.
    bool DrawInTiles(FrameContext& frame, const DrawItem& item, const GpuMesh& mesh, bool haze);

    Variant _variants[12];  // smooth, flat; no blob shadows, flat form, full form; without and with haze
    std::uint64_t _frameNumber = 0;
};

/// Sets a drawn item's blob shadows, model matrices and face culling (a mirrored node turns its
/// faces inside out) for the current program, then draws its mesh.
/// With `decals` a flat receiver's shadows go to the frame's decals instead (when it has them);
/// given `hazeless` (the same surface without the haze) as well, the rows at the bottom of the
/// picture where all of the receiver is nearer than the haze's start are drawn with that.
/// With a `tile` (clip space, see `ChooseShadows`; the caller sets the scissor) only the
/// shadows that can be seen there.
void DrawMesh(const GlProgram& program, FrameContext& frame, const DrawItem& item, const GpuMesh& mesh,
              bool cullBackFaces, bool decals = false, const GlProgram* hazeless = nullptr,
              const glm::vec4* tile = nullptr);

/// Whether every point of `bounds` (world) is nearer the eye than where the haze starts (so
/// near that the haze there is nothing in 8-bit colour).
bool NearerThanHaze(const FrameContext& frame, const Bounds& bounds);
/// How many rows at the bottom of the picture see the plane at `height` only nearer than where
/// the haze starts (0 when none or the eye is below it).
int RowsNearerThanHaze(const FrameContext& frame, float height);

}  // namespace Platform
