#pragma once

#include <memory>
#include <string>

#include "platform/render_gl/render_settings.hpp"

namespace Platform {
class GlRenderer;
}  // namespace Platform

namespace Orchardly {

/// The renderer the game draws with, made in the current GL context: the game's font from the
/// assets folder ("fonts/DejaVuSans.ttf") and the game's looks registered. The window, the
/// scripted player's pictures, the browser and the benchmarks all draw with this one.
std::unique_ptr<Platform::GlRenderer> MakeGameRenderer(const std::string& assetsFolder,
                                                       Platform::RenderSettings settings = {});

}  // namespace Orchardly
