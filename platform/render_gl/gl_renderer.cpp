#include "platform/render_gl/gl_renderer.hpp"

#include "platform/render/camera.hpp"
#include "platform/render_gl/detail/gl.hpp"
#include "platform/render_gl/detail/pass_clock.hpp"
#include "platform/render_gl/detail/ui_pass.hpp"
#include "platform/render_gl/detail/world_pass.hpp"
#include "platform/render_gl/font_atlas.hpp"

namespace Platform {

GlRenderer::GlRenderer(FontAtlas font, RenderSettings settings)
    : _settings(settings),
      _world(std::make_unique<WorldPass>()),
      _ui(std::make_unique<UiPass>(std::move(font))) {}

GlRenderer::~GlRenderer() {
    if (_lastFrame) glDeleteSync(static_cast<GLsync>(_lastFrame));
}

void GlRenderer::Render(const Scene& scene, glm::ivec2 viewport) {
    _passes = {};
    PassClock clock(false);
    if (_lastFrame) {
#ifndef __EMSCRIPTEN__
        // A browser paces frames itself (and allows no waiting); elsewhere one frame in flight.
        constexpr GLuint64 kLongestWait = 10'000'000'000ull;  // nanoseconds
        glClientWaitSync(static_cast<GLsync>(_lastFrame), GL_SYNC_FLUSH_COMMANDS_BIT, kLongestWait);
#endif
        glDeleteSync(static_cast<GLsync>(_lastFrame));
    }
    clock.Lap(_passes.wait);
    _world->Draw(scene, Camera::Main(scene), _settings, _looks, viewport, _passes,
                 _ui->Occluders(scene, viewport));
    PassClock uiClock(_settings.finishEachPass);
    _ui->Draw(scene, _looks, viewport);
    uiClock.Lap(_passes.ui);
    _lastFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GlRenderer::DrawBlankSky(glm::ivec2 viewport) const {
    glViewport(0, 0, viewport.x, viewport.y);
    const Color& sky = _settings.skyHorizon;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::Finish() {
    glFinish();
}

std::string GlRenderer::DescribeContext() {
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
