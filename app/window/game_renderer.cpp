#include "app/window/game_renderer.hpp"

#include "game/looks/game_looks.hpp"
#include "platform/core/files.hpp"
#include "platform/render_gl/font_atlas.hpp"
#include "platform/render_gl/gl_renderer.hpp"

namespace Orchardly {

std::unique_ptr<Platform::GlRenderer> MakeGameRenderer(const std::string& assetsFolder,
                                                       Platform::RenderSettings settings) {
    // Read through Files, not FontAtlas::FromFile: in the browser its std::ifstream would bring
    // the streams and locales into the download.
    auto renderer = std::make_unique<Platform::GlRenderer>(
        Platform::FontAtlas(Platform::Files::ReadAllBytes(assetsFolder + "/fonts/DejaVuSans.ttf")), settings);
    Orchardly::Game::RegisterGameLooks(renderer->Looks());
    return renderer;
}

}  // namespace Orchardly
