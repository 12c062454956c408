#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/sprite_image.hpp"

namespace Platform {

class RenderLooks;

/// Paints the pictures `Sprite`s name, since the game ships no picture files. The engine knows
/// only plain shapes, "Circle", "Ring" and "RoundedSquare"; every other picture (icons) is
/// painted by whoever registered its name in the `RenderLooks`. A name nobody knows gets the
/// plain rounded square.
class SpritePainter {
public:
    static SpriteImage Paint(const RenderLooks& looks, std::string_view name, int size = 128);
    /// Whether the name is registered or one of the plain shapes.
    static bool Knows(const RenderLooks& looks, std::string_view name);
    /// The plain shapes the engine paints itself.
    static const std::vector<std::string>& PlainShapes();
};

}  // namespace Platform
