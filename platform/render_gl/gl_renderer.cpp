/*
 * Puts a frame together: the world goes straight into the bound framebuffer or through a
 * WorldTarget, and the UI is drawn over it. Render begins by dealing with the fence left by the
 * previous frame and ends by setting a new one, noting the time of its steps in `_passes`.
 * DrawSplash works apart from this, computing the title's pixels on the CPU from the font's
 * distance fields and copying them in with a blit. It borrows the font from the UI pass, so both
 * share one atlas. Drawing and destruction need the GL context to be current.
 */
#include "platform/render_gl/gl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/common.hpp>

#include "platform/render/camera.hpp"
#include "platform/render_gl/detail/gl.hpp"
#include "platform/render_gl/detail/pass_clock.hpp"
#include "platform/render_gl/detail/ui_pass.hpp"
#include "platform/render_gl/detail/world_pass.hpp"
#include "platform/render_gl/detail/world_target.hpp"
#include "platform/render_gl/font_atlas.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_rect.hpp"

namespace Platform {

GlRenderer::GlRenderer(FontAtlas font, RenderSettings settings)
    : _settings(settings),
      _world(std::make_unique<WorldPass>()),
      _ui(std::make_unique<UiPass>(std::move(font))) {}

GlRenderer::~GlRenderer() {
    _edges.reset();
    if (_lastFrame) glDeleteSync(static_cast<GLsync>(_lastFrame));
}

void GlRenderer::Render(const Scene& scene, glm::ivec2 viewport) {
    _passes = {};
    PassClock clock(false);
    if (_lastFrame) {
#ifndef __EMSCRIPTEN__
        // A browser paces frames itself (and allows no waiting); elsewhere one frame in flight.
        constexpr GLuint64 kLongestWait = 10'000'000'000ull;  // nanoseconds
        // The flush bit sends the fence to the GPU if it is still queued; otherwise the wait could
        // run its full length. After ten seconds the frame goes ahead regardless.
        glClientWaitSync(static_cast<GLsync>(_lastFrame), GL_SYNC_FLUSH_COMMANDS_BIT, kLongestWait);
#endif
        glDeleteSync(static_cast<GLsync>(_lastFrame));
    }
    clock.Lap(_passes.wait);
    // 0 draws without a target of its own, 1 asks for the filter and more is a sample count. A
    // `worldSamples` of 4 gives 4 whatever `smoothEdges` says; a value of 1 leaves the choice to
    // `smoothEdges`.
    int own = _settings.worldSamples > 1 ? _settings.worldSamples : (_settings.smoothEdges ? 1 : 0);
    // The target is rebuilt only when the choice changes, the old one being freed first.
    // `_ownTarget` keeps the number asked for, not the one the GL granted, so a capped count
    // doesn't cause a rebuild each frame.
    if (own != _ownTarget) {
        _edges.reset();
        if (own) _edges = std::make_unique<WorldTarget>(own);
        _ownTarget = own;
    }
    if (_edges) _edges->Begin(viewport);
    _world->Draw(scene, Camera::Main(scene), _settings, _looks, viewport, _passes,
                 _ui->Occluders(scene, viewport));
    if (_edges) {
        PassClock edgeClock(_settings.finishEachPass);
        _edges->End();
        edgeClock.Lap(_passes.edges);
    }
    PassClock uiClock(_settings.finishEachPass);
    // Comes after End, when the caller's framebuffer is bound again, so the edge filter doesn't
    // touch the UI's letters.
    _ui->Draw(scene, _looks, viewport);
    uiClock.Lap(_passes.ui);
    // Signalled once the GPU has finished everything issued up to here; the next Render takes it
    // up, and the destructor deletes the last one.
    _lastFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GlRenderer::DrawBlankSky(glm::ivec2 viewport) const {
    // The viewport doesn't limit glClear, which fills the whole bound framebuffer; it is set for
    // drawing that follows.
    glViewport(0, 0, viewport.x, viewport.y);
    const Color& sky = _settings.skyHorizon;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::DrawSplash(glm::ivec2 viewport, std::string_view title) {
    DrawBlankSky(viewport);
    GLint samples = 0, target = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    // OpenGL ES refuses to blit into a multisampled framebuffer, so there the blank sky is all
    // that is shown, as it is for an empty title or a tiny window.
    if (samples > 0 || title.empty() || viewport.x < 8 || viewport.y < 8) return;
    // The title a seventh of the short side high, in the middle; its pixels, y up.
    FontAtlas& font = _ui->Font();
    float size = static_cast<float>(std::min(viewport.x, viewport.y)) * 0.14f;
    UiRect whole{{0.0f, 0.0f}, glm::vec2(viewport)};
    std::vector<GlyphQuad> letters = font.Layout(title, size, whole, TextAlignment::Center);
    if (letters.empty()) return;
    // Starts inside out, low at the far corner and high at zero, so that the first letter sets
    // both.
    glm::vec2 low(viewport), high(0.0f);
    for (const GlyphQuad& q : letters) {
        low = glm::min(low, q.min);
        high = glm::max(high, q.max);
    }
    // Keeps the box inside the window and at least one pixel wide and high, even where the title
    // runs past the edges.
    glm::ivec2 from = glm::clamp(glm::ivec2(glm::floor(low)), glm::ivec2(0), viewport - 1);
    glm::ivec2 to = glm::clamp(glm::ivec2(glm::ceil(high)), from + 1, viewport);
    glm::ivec2 box = to - from;
    const Color& sky = _settings.skyHorizon;
    const glm::vec3 skyColor(sky.r, sky.g, sky.b), ink(0.22f, 0.42f, 0.2f);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(box.x) * static_cast<std::size_t>(box.y) * 4);
    std::vector<float> cover(static_cast<std::size_t>(box.x) * static_cast<std::size_t>(box.y), 0.0f);
    // The atlas and its size are read only after Layout, which may have baked letters and made it
    // higher.
    const std::vector<std::uint8_t>& field = font.Pixels();
    const int fieldWidth = font.AtlasWidth(), fieldHeight = font.AtlasHeight();
    auto distance = [&](glm::vec2 uv) {  // bilinear, 0..1
        // Texel centres lie at halves, hence the 0.5: u = 0.5 across 1024 texels gives 511.5, an
        // even blend of columns 511 and 512.
        glm::vec2 p = uv * glm::vec2(fieldWidth, fieldHeight) - 0.5f;
        glm::ivec2 i = glm::ivec2(glm::floor(p));
        glm::vec2 f = p - glm::floor(p);
        auto at = [&](int x, int y) {
            x = std::clamp(x, 0, fieldWidth - 1);
            y = std::clamp(y, 0, fieldHeight - 1);
            return static_cast<float>(
                       field[static_cast<std::size_t>(y) * static_cast<std::size_t>(fieldWidth) +
                             static_cast<std::size_t>(x)]) /
                   255.0f;
        };
        float top = glm::mix(at(i.x, i.y), at(i.x + 1, i.y), f.x);
        float bottom = glm::mix(at(i.x, i.y + 1), at(i.x + 1, i.y + 1), f.x);
        return glm::mix(top, bottom, f.y);
    };
    for (const GlyphQuad& q : letters) {
        glm::vec2 extent = q.max - q.min;
        if (extent.x <= 0.0f || extent.y <= 0.0f) continue;
        // How far the field falls over one picture pixel: the edge smoothed over about one.
        float atlasPerPixel = std::abs(q.uvMax.y - q.uvMin.y) * static_cast<float>(fieldHeight) / extent.y;
        // The field falls by 0.5 over 8 atlas pixels, 0.0625 for each. At a title size of 96 one
        // picture pixel spans half an atlas pixel, so `soft` is 0.0625 * 0.5 * 0.75, about 0.023.
        float soft = 0.5f / static_cast<float>(FontAtlas::kSpread) * atlasPerPixel * 0.75f;
        // Clamped to the box as well, since `cover` is indexed relative to `from` and has no room
        // outside it.
        glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor(q.min)), from, to);
        glm::ivec2 b = glm::clamp(glm::ivec2(glm::ceil(q.max)), from, to);
        for (int y = a.y; y < b.y; ++y)
            for (int x = a.x; x < b.x; ++x) {
                glm::vec2 t = (glm::vec2(x, y) + 0.5f - q.min) / extent;
                // uvMin.y is the larger v, because the quad's y runs up while atlas rows run down;
                // mixing from uvMin to uvMax therefore keeps the letter upright.
                glm::vec2 uv = glm::mix(q.uvMin, q.uvMax, t);
                float d = distance(uv);
                float c = glm::smoothstep(0.5f - soft, 0.5f + soft, d);
                float& kept = cover[static_cast<std::size_t>(y - from.y) * static_cast<std::size_t>(box.x) +
                                    static_cast<std::size_t>(x - from.x)];
                // Quads overlap by the margins of their fields. Taking the greater cover stops the
                // empty margin of one letter from erasing its neighbour.
                kept = std::max(kept, c);
            }
    }
    for (std::size_t i = 0; i < cover.size(); ++i) {
        // The cast cuts off the fraction, so the added 0.5 makes it round: 127.5 becomes 128.
        glm::vec3 c = glm::mix(skyColor, ink, cover[i]) * 255.0f + 0.5f;
        pixels[i * 4 + 0] = static_cast<std::uint8_t>(c.r);
        pixels[i * 4 + 1] = static_cast<std::uint8_t>(c.g);
        pixels[i * 4 + 2] = static_cast<std::uint8_t>(c.b);
        pixels[i * 4 + 3] = 255;
    }
    GLuint texture = 0, framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, box.x, box.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer);
    // Only the read binding changes, so the blit still draws into the framebuffer the caller had
    // bound. If the temporary one is incomplete, the blank sky stays.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        glBlitFramebuffer(0, 0, box.x, box.y, from.x, from.y, to.x, to.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
}

void GlRenderer::Finish() {
    glFinish();
}

std::string GlRenderer::DescribeContext() {
    // glGetString gives null on an error, such as having no current context, and a std::string
    // can't be built from that.
    auto text = [](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        return std::string(value ? value : "?");
    };
    return text(GL_VERSION) + "; " + text(GL_RENDERER);
}

const WorldStats& GlRenderer::World() const {
    return _world->Stats();
}

int GlRenderer::UiElementCount() const {
    return _ui->ElementCount();
}

}  // namespace Platform
