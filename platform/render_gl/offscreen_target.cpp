/*
 * Provides a framebuffer to draw into without a window and reads its picture back as RGBA bytes,
 * top row first. Drawing goes to a colour and depth buffer that may be multisampled; reading first
 * copies the colour into a second, single-sampled framebuffer, because multisampled pixels can't
 * be read directly. The row flip is a free function, so it also serves whatever other framebuffer
 * is bound for reading.
 */
#include "platform/render_gl/offscreen_target.hpp"

#include <algorithm>
#include <cstring>

#include <glm/common.hpp>

#include "platform/core/errors.hpp"
#include "platform/render_gl/detail/gl.hpp"

namespace Platform {

OffscreenTarget::OffscreenTarget(glm::ivec2 size, int samples) : _size(glm::max(size, glm::ivec2(1))) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // The request is cut to what the GL offers, and 1 is treated as no multisampling. Asking for 8
    // where the limit is 4 gives 4.
    _samples = std::clamp(samples, 0, static_cast<int>(most));
    if (_samples == 1) _samples = 0;

    glGenFramebuffers(1, &_drawFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
    glGenRenderbuffers(1, &_color);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, _size.x, _size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, _size.x, _size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    glGenFramebuffers(1, &_resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFramebuffer);
    glGenRenderbuffers(1, &_resolveColor);
    glBindRenderbuffer(GL_RENDERBUFFER, _resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _size.x, _size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolveColor);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        // A constructor that throws never gets its destructor run, so the GL objects have to be
        // released here.
        Destroy();
        throw InvalidOperationException("Offscreen framebuffer incomplete");
    }
}

OffscreenTarget::~OffscreenTarget() {
    Destroy();
}

// The GL ignores the name 0 when deleting, so zeroing the names makes a second call do nothing.
void OffscreenTarget::Destroy() {
    GLuint framebuffers[] = {_drawFramebuffer, _resolveFramebuffer};
    glDeleteFramebuffers(2, framebuffers);
    GLuint renderbuffers[] = {_color, _depth, _resolveColor};
    glDeleteRenderbuffers(3, renderbuffers);
    _drawFramebuffer = _resolveFramebuffer = _color = _depth = _resolveColor = 0;
}

void OffscreenTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
}

// Leaves the drawing framebuffer bound, whatever was bound before, so drawing can go on after a
// read.
std::vector<std::uint8_t> OffscreenTarget::ReadPixels() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFramebuffer);
    // Source and destination rectangles are the same, as a copy out of a multisampled buffer
    // requires; this is the step that averages the samples.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFramebuffer);
    auto pixels = ReadFramebufferPixels(_size);
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
    return pixels;
}

// Reads from the framebuffer bound for reading, four bytes per pixel with no padding between rows.
// The pack alignment it sets stays in force afterwards.
std::vector<std::uint8_t> ReadFramebufferPixels(glm::ivec2 size) {
    std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(size.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads from the bottom row up.
    std::vector<std::uint8_t> line(row);
    // Swaps rows from the outside in and stops at the middle: of 5 rows, 0 and 4 change places,
    // then 1 and 3, and row 2 stays.
    for (int y = 0; y < size.y / 2; ++y) {
        std::uint8_t* top = pixels.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = pixels.data() + static_cast<std::size_t>(size.y - 1 - y) * row;
        std::memcpy(line.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, line.data(), row);
    }
    return pixels;
}

}  // namespace Platform
