#pragma once

#include "platform/render_gl/detail/gl_program.hpp"

namespace Platform {

struct FrameContext;

/// Clears the picture, and paints the pale sky gradient where the opaque world left it clear.
class SkyPass {
public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    void Clear(const FrameContext& frame);
    /// After the opaque world; without a camera the gradient runs up the screen.
    void Draw(const FrameContext& frame, bool hasCamera);

private:
    GlProgram _program;
    unsigned int _vao = 0;
};

}  // namespace Platform
