#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/core/bounds.hpp"
#include "platform/render_gl/detail/gl_program.hpp"

namespace Platform {

struct DrawShadows;
struct FrameContext;
struct GpuMesh;

/// Blob shadows on flat receivers (the ground, paths) as decals: after the opaque surfaces each
/// receiver is drawn again once for every shadow that falls on it, cut by the scissor to the
/// shadow's rectangle on the screen, with the depth test on and no depth written, multiplying
/// what is there by what the shadow leaves of its light (the same falloff and strength as the
/// surfaces' own shadow code). Only the pixels under a shadow pay, where the receiver's shading
/// would loop over every shadow at every pixel; drawing the receiver itself keeps the shadow on
/// it whatever its outline. Overlapping shadows multiply (a little darker where two meet). The
/// scissor is what the eye sees of the column over the shadow, cut at the near plane: a shadow
/// wholly behind the eye (or off the picture) is not drawn at all.
class ShadowDecals {
public:
    ShadowDecals() = default;
    ShadowDecals(const ShadowDecals&) = delete;
    ShadowDecals& operator=(const ShadowDecals&) = delete;

    /// Starts a frame: no decals.
    void Clear() { _decals.clear(); }
    /// Adds the shadows chosen for a flat receiver (in their flat form) drawn with `mesh` placed
    /// by `model`.
    void Add(const FrameContext& frame, const DrawShadows& shadows, const Bounds& receiver,
             const GpuMesh& mesh, const glm::mat4& model);
    /// Draws them into the bound framebuffer; returns the number of draw calls.
    int Draw(const FrameContext& frame);
    std::size_t Count() const { return _decals.size(); }

private:
    struct Decal {
        const GpuMesh* mesh = nullptr;
        glm::mat4 model{1.0f};
        glm::vec4 blob{0.0f};  // centre, inverse radii
        float strength = 0.0f;
        glm::ivec4 scissor{0};  // x, y, width, height
    };
    std::unique_ptr<GlProgram> _program;
    std::vector<Decal> _decals;
};

}  // namespace Platform
