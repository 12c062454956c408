#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/render/render_looks.hpp"
#include "platform/render_gl/render_settings.hpp"
#include "platform/render_gl/render_stats.hpp"

namespace Platform {

class FontAtlas;
class Scene;
class WorldTarget;
class UiPass;
class WorldPass;

/// Draws a whole scene with OpenGL ES 3.0 (WebGL2 in a browser): the world as its main camera
/// sees it, then its screen-space UI on top. It only reads the scene. What the game adds to
/// the looks (shader effects, sprite pictures, poses) is registered in `Looks()` before the
/// first frame. Needs a current GL context for its whole life.
///
///     GlRenderer renderer(FontAtlas::FromFile(assets + "/fonts/DejaVuSans.ttf"));
///     Showcase::RegisterShowcaseLooks(renderer.Looks());
///     Screen::Of(scene).SetSize(width, height);
///     scene.Frame(dt);
///     renderer.Render(scene, {width, height});
class GlRenderer {
public:
    explicit GlRenderer(FontAtlas font, RenderSettings settings = {});
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Draws into the bound framebuffer, `viewport` pixels large (the size the scene's
    /// `Screen` was given). Natively it first waits for the frame before to be finished, so a
    /// run that never shows its frames (headless, off screen) doesn't queue them without end.
    void Render(const Scene& scene, glm::ivec2 viewport);

    /// Fills the bound framebuffer with the sky's colour: a first picture that builds no
    /// program, for a window to show at once while the first frame's programs are built.
    void DrawBlankSky(glm::ivec2 viewport) const;
    /// The sky's colour with `title` across its middle: a first picture that builds no program
    /// either (the letters are painted from the font on the processor and copied in). Into a
    /// multisampled framebuffer, which takes no such copy, only the sky.
    void DrawSplash(glm::ivec2 viewport, std::string_view title);

    /// Waits until the GL has finished everything asked of it (for timing, and so that a
    /// headless run never queues frames without end).
    static void Finish();
    /// The current context's GL version and renderer ("OpenGL ES 3.2 Mesa ...; llvmpipe ...").
    static std::string DescribeContext();

    RenderSettings& Settings() { return _settings; }
    RenderLooks& Looks() { return _looks; }
    const WorldStats& World() const;
    /// Where the last frame's time went, pass by pass (see `RenderSettings::finishEachPass`).
    const PassTimes& Passes() const { return _passes; }
    int UiElementCount() const;

private:
    RenderSettings _settings;
    RenderLooks _looks;
    PassTimes _passes;
    void* _lastFrame = nullptr;  // the GL fence after the last frame drawn
    std::unique_ptr<WorldPass> _world;
    std::unique_ptr<UiPass> _ui;
    std::unique_ptr<WorldTarget> _edges;  // the world's own framebuffer, when asked for
    int _ownTarget = 0;                   // its samples, or 1 for the edge filter
};

}  // namespace Platform
