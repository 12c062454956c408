#pragma once

#include <cstddef>
#include <vector>

#include "platform/render_gl/detail/gl_program.hpp"

namespace Platform {

class Scene;
struct FrameContext;

/// Draws every live particle of the scene's effects as a camera-facing disc of its colour and
/// size, growing in over its first 0.08 s and fading over the last 40 % of its life: one
/// instanced draw.
class ParticlePass {
public:
    ParticlePass();
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    /// Returns the number of particles drawn.
    int Draw(const Scene& scene, const FrameContext& frame);

private:
    GlProgram _program;
    unsigned int _vao = 0, _cornerVbo = 0, _instanceVbo = 0;
    std::size_t _capacity = 0;
    std::vector<float> _instances;
};

}  // namespace Platform
