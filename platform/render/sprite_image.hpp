#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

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

/// A picture built from shapes given as signed distance fields (picture units: the square
/// spans -1..1 both ways, y up; negative inside), painted in order, each in one colour
/// (straight RGBA) composited over what lies below, anti-aliased. Icons are made of these:
///
///     SpritePicture coin;
///     coin.Fill([](glm::vec2 p) { return SpriteShapes::Circle(p, {0, 0}, 0.94f); }, kShade);
///     coin.Fill([](glm::vec2 p) { return SpriteShapes::Circle(p, {0, 0.04f}, 0.86f); }, kWhite);
///     SpriteImage image = coin.Render(128);
class SpritePicture {
public:
    using Field = std::function<float(glm::vec2)>;

    void Fill(Field shape, glm::vec4 color);
    /// The picture at `size` x `size` pixels (cut to 1..1024).
    SpriteImage Render(int size) const;

private:
    struct Layer {
        Field shape;
        glm::vec4 color;
    };
    std::vector<Layer> _layers;
};

/// Signed distances of simple shapes, in picture units (negative inside).
namespace SpriteShapes {

float Circle(glm::vec2 p, glm::vec2 centre, float radius);
/// A box of half size `half` with corners rounded by `radius`.
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius);
/// A stroke from `a` to `b`, `radius` thick on each side, with round ends.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
/// A closed polygon (any winding).
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& corners);
/// The corners of a star with `points` tips, the first pointing up (turned by `turn` radians).
std::vector<glm::vec2> StarPoints(int points, float outer, float inner, float turn = 0.0f);
glm::vec2 Rotate(glm::vec2 p, float radians);

}  // namespace SpriteShapes

}  // namespace Platform
