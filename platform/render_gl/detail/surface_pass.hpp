#pragma once

#include <cstdint>
#include <memory>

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
    /// The program for the settings' shading, with shadows at every pixel or without.
    const GlProgram& Program(const FrameContext& frame, bool blobShadows);

    Variant _variants[4];  // smooth, flat; without and with blob shadows
    std::uint64_t _frameNumber = 0;
};

/// Sets a drawn item's blob shadows, model matrices and face culling (a mirrored node turns its
/// faces inside out) for the current program, then draws its mesh.
/// With `decals` a flat receiver's shadows go to the frame's decals instead (when it has them).
void DrawMesh(const GlProgram& program, FrameContext& frame, const DrawItem& item, const GpuMesh& mesh,
              bool cullBackFaces, bool decals = false);

}  // namespace Platform
