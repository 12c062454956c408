#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace Platform {

/// A framebuffer of its own, for pictures that no window shows (screenshots, benchmarks):
/// drawn with multisampling, then resolved into plain pixels that can be read back.
/// Needs a current GL context.
class OffscreenTarget {
public:
    /// `samples` is cut to what the GL offers (0 or 1: no multisampling). An invalid-operation
    /// error "Offscreen framebuffer incomplete" when the GL can't make it.
    OffscreenTarget(glm::ivec2 size, int samples = 4);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    glm::ivec2 Size() const { return _size; }
    /// Makes it the framebuffer that drawing goes to.
    void Bind() const;
    /// Resolves what was drawn and reads it: RGBA, the top row first.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    void Destroy();

    glm::ivec2 _size;
    int _samples = 0;
    unsigned int _drawFramebuffer = 0, _color = 0, _depth = 0;
    unsigned int _resolveFramebuffer = 0, _resolveColor = 0;
};

/// Reads the bound framebuffer's pixels: RGBA, the top row first.
std::vector<std::uint8_t> ReadFramebufferPixels(glm::ivec2 size);

}  // namespace Platform
