#pragma once

#include <glm/vec2.hpp>

#include "platform/render_gl/detail/gl_program.hpp"

namespace Platform {

/// The world drawn into a picture of its own, then put into the framebuffer that was bound,
/// where the UI is drawn over it: multisampled and resolved (`samples` > 1), or without
/// multisampling and its edges smoothed by a filter as it is copied (each pixel on an edge
/// blended with its neighbours along the edge, a filter of the FXAA kind, nine reads a pixel).
/// So a window without multisampling of its own (quicker to open) still shows smooth edges.
class WorldTarget {
public:
    /// `samples` > 1: multisampled; else filtered.
    explicit WorldTarget(int samples);
    ~WorldTarget();
    WorldTarget(const WorldTarget&) = delete;
    WorldTarget& operator=(const WorldTarget&) = delete;

    /// Remembers the bound framebuffer and binds the world's picture, `size` pixels large.
    void Begin(glm::ivec2 size);
    /// Draws the world's picture, its edges smoothed, into the framebuffer bound at `Begin`.
    void End();

private:
    void Resize(glm::ivec2 size);

    int _samples = 0;
    GlProgram _program;  // the filter's (none when multisampled)
    unsigned int _vao = 0;
    unsigned int _framebuffer = 0, _color = 0, _depth = 0;
    int _target = 0;  // the framebuffer bound at Begin
    glm::ivec2 _size{0, 0};
};

}  // namespace Platform
