/*
 * Lends the world's drawing a framebuffer of its own and, in End, puts the finished picture into
 * the framebuffer that was bound at Begin. The constructor settles once between two ways:
 * multisampled renderbuffers resolved by a blit, or a plain texture drawn through the edge filter.
 * `_samples` carries that choice, so Resize, End and the destructor branch on it, and `_color`
 * names a renderbuffer or a texture accordingly. Begin has to precede End, which reads the
 * `_target` and `_size` it sets, and the GL context must be current for all of it.
 */
#include "platform/render_gl/detail/world_target.hpp"

#include <algorithm>
#include <stdexcept>

#include <glm/common.hpp>

#include "platform/render_gl/detail/gl.hpp"

namespace Platform {
namespace {

// One triangle made from gl_VertexID alone, without a vertex buffer: its corners (-1,-1), (3,-1)
// and (-1,3) reach past the clip square, so it covers the whole viewport with no diagonal seam.
constexpr const char* kVertex = R"(#version 300 es
precision highp float;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The four diagonal neighbours give the edge's direction (across the luma's gradient); two
// pairs of reads along it, a third and a half pixel's span out, blend the pixel with what lies
// on either side of the edge. Where the wider blend leaves the range of the neighbourhood it
// reached over a second edge: the narrower one is kept.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_picture;
uniform vec2 u_texel;
out vec4 o_color;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 low = max(at - 1, ivec2(0)), high = min(at + 1, textureSize(u_picture, 0) - 1);
    vec3 m = texelFetch(u_picture, at, 0).rgb;
    float lumaNW = dot(texelFetch(u_picture, ivec2(low.x, high.y), 0).rgb, kLuma);
    float lumaNE = dot(texelFetch(u_picture, high, 0).rgb, kLuma);
    float lumaSW = dot(texelFetch(u_picture, low, 0).rgb, kLuma);
    float lumaSE = dot(texelFetch(u_picture, ivec2(high.x, low.y), 0).rgb, kLuma);
    float lumaM = dot(m, kLuma);
    float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
    vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * (0.25 / 8.0), 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * u_texel;
    vec2 uv = gl_FragCoord.xy * u_texel;
    vec3 a = 0.5 * (textureLod(u_picture, uv + dir * (1.0 / 3.0 - 0.5), 0.0).rgb +
                    textureLod(u_picture, uv + dir * (2.0 / 3.0 - 0.5), 0.0).rgb);
    vec3 b = a * 0.5 + 0.25 * (textureLod(u_picture, uv - dir * 0.5, 0.0).rgb + textureLod(u_picture, uv + dir * 0.5, 0.0).rgb);
    float lumaB = dot(b, kLuma);
    o_color = vec4(lumaB < lumaMin || lumaB > lumaMax ? a : b, 1.0);
}
)";

}  // namespace

// Anything up to 1 becomes 0, the value that stands for the filtered way in the other methods.
WorldTarget::WorldTarget(int samples) : _samples(samples > 1 ? samples : 0) {
    if (_samples > 0) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        _samples = std::min(_samples, static_cast<int>(most));
        // Resolving needs no shader, so `_program` and `_vao` stay empty here. A request for 8
        // where the GL offers 4 leaves `_samples` at 4.
        if (_samples > 1) return;
        _samples = 0;  // the GL offers none: filtered
    }
    _program = GlProgram("edge filter", kVertex, kFragment);
    // Holds no attributes, but a core profile refuses to draw unless some vertex array is bound.
    glGenVertexArrays(1, &_vao);
}

WorldTarget::~WorldTarget() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    // Renderbuffers and textures have separate names, so the one in `_color` must be deleted as
    // the kind it was made as. `_samples` doesn't change after the constructor, so this test
    // agrees with the one in Resize.
    if (_color && _samples > 0) glDeleteRenderbuffers(1, &_color);
    if (_color && _samples == 0) glDeleteTextures(1, &_color);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
}

// Makes the GL names on the first call and afterwards only gives them new storage. `_size` is
// written last, once the framebuffer is known to be complete: after a throw it still holds the old
// value, and a Begin with the same new size tries again.
void WorldTarget::Resize(glm::ivec2 size) {
    if (!_framebuffer) glGenFramebuffers(1, &_framebuffer);
    if (!_depth) glGenRenderbuffers(1, &_depth);
    if (_samples > 0) {
        if (!_color) glGenRenderbuffers(1, &_color);
        glBindRenderbuffer(GL_RENDERBUFFER, _color);
        // Colour and depth take the same sample count; with differing counts the framebuffer would
        // be incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("The world's multisampled framebuffer is incomplete");
        _size = size;
        return;
    }
    if (!_color) glGenTextures(1, &_color);
    glBindTexture(GL_TEXTURE_2D, _color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The filter reads between texels and needs linear blending. The default minifying filter
    // expects mipmaps, without which this single-level texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The filter reads up to 4 pixels away (8 times the half span), so near the border it leaves
    // the picture; clamping repeats the border pixel instead of fetching the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("The edge filter's framebuffer is incomplete");
    _size = size;
}

void WorldTarget::Begin(glm::ivec2 size) {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_target);
    // A side of 0 becomes 1, which keeps the storage valid and the division by `_size` in End
    // finite.
    size = glm::max(size, glm::ivec2(1));
    // `_size` starts at (0, 0), which no clamped size equals, so the first Begin always creates
    // the storage.
    if (size != _size) Resize(size);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void WorldTarget::End() {
    if (_samples > 0) {
        // Resolved into the bound framebuffer (which has no multisampling of its own).
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(_target));
        // OpenGL ES resolves samples only between identical rectangles, so nothing may be scaled
        // or shifted here.
        glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        GLenum discard[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
        // Has to follow the blit, which still reads the colour samples; afterwards neither
        // attachment is needed.
        glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, discard);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_target));
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_target));
    glViewport(0, 0, _size.x, _size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    _program.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _color);
    glUniform1i(_program.Uniform("u_picture"), 0);
    // The size of one pixel in texture coordinates: 1/800 and 1/600 for an 800 by 600 picture.
    glUniform2f(_program.Uniform("u_texel"), 1.0f / static_cast<float>(_size.x),
                1.0f / static_cast<float>(_size.y));
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Switched back on because glClear leaves the depth buffer alone while the mask is off. Depth
    // test, blending and culling are still disabled when End returns.
    glDepthMask(GL_TRUE);
    // What was drawn into the world's picture need not be kept (a tiled GPU skips writing it back).
    GLenum discard[] = {GL_DEPTH_ATTACHMENT};
    // Invalidation acts on a bound framebuffer, so the world's own is bound again for a moment and
    // the caller's put back last.
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, discard);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_target));
}

}  // namespace Platform
