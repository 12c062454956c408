#pragma once

#include <cstdint>
#include <functional>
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
    /// Starts the surface draws of a frame (frame uniforms are set once a frame per program).
    void Use(const FrameContext& frame, std::uint64_t frameNumber);
    void Draw(FrameContext& frame, const DrawItem& item, const GpuMesh& mesh);

private:
    /// The surface program for the settings' shading and the blob shadows' form, made current.
    const GlProgram& Program(const FrameContext& frame, bool flatBlobs);

    struct Variant {
        std::unique_ptr<GlProgram> program;
        std::uint64_t litFrame = 0;
    };
    Variant _variants[4];  // smooth, flat faces; + 2: shadows in the flat form
    Variant* _current = nullptr;
    std::uint64_t _frameNumber = 0;
};

/// Chooses a drawn item's blob shadows, takes the program for their form (`program(flatBlobs)`,
/// made current), sets its model matrices, colour and shadows and the face culling (a mirrored
/// node turns its faces inside out), then draws its mesh.
void DrawMesh(const std::function<const GlProgram&(bool flatBlobs)>& program, FrameContext& frame,
              const DrawItem& item, const GpuMesh& mesh, bool cullBackFaces);

}  // namespace Platform
