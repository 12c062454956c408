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
    /// Makes the surface program current; its frame uniforms are set once a frame.
    void Use(const FrameContext& frame, std::uint64_t frameNumber);
    void Draw(FrameContext& frame, const DrawItem& item, const GpuMesh& mesh);

private:
    struct Variant {
        std::unique_ptr<GlProgram> program;
        std::uint64_t litFrame = 0;
    };
    Variant _variants[2];  // smooth, flat
    Variant* _current = nullptr;
};

/// Sets a drawn item's blob shadows, model matrices and face culling (a mirrored node turns its
/// faces inside out) for the current program, then draws its mesh.
void DrawMesh(const GlProgram& program, FrameContext& frame, const DrawItem& item, const GpuMesh& mesh,
              bool cullBackFaces);

}  // namespace Platform
