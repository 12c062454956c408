#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// A painted picture: `width` x `height` pixels, row 0 at the top, RGBA with the colour
/// premultiplied by its alpha (so that filtering never darkens the edges).
struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// Alpha of the pixel at (x, y), 0..255.
    std::uint8_t AlphaAt(int x, int y) const {
        return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                        4 +
                    3];
    }
};

/// Paints the pictures `Sprite`s name, since the game ships no picture files: icons built
/// from circles, rounded boxes, strokes and polygons, anti-aliased, mostly white so that an
/// image's colour tints them. A name it doesn't know gets a plain rounded square.
///
/// Names: "Circle", "Ring", "Knob", "RoundedSquare", "Star", "Sparkle", "Heart", "Plus",
/// "Minus", "Check", "Cross", "Play", "Arrow", "Clock", "Coin", "Drop", "Leaf", "Tap",
/// "Swirl", "Eye", "Apple" (in its own colours).
class SpritePainter {
public:
    static SpriteImage Paint(std::string_view name, int size = 128);
    static bool Knows(std::string_view name);
    static const std::vector<std::string>& Names();
};

}  // namespace Platform
