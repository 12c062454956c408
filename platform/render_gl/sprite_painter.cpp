/*
 * Turns a sprite name and a pixel size into an RGBA image: a painter registered in the looks goes
 * first, and a built-in shape steps in when there is none or its image has the wrong size.
 */
#include "platform/render_gl/sprite_painter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"
#include "platform/render/render_looks.hpp"

namespace Platform {
namespace {

const glm::vec4 kWhite(1.0f);

// Any name other than "Circle" and "Ring" ends in the rounded square, so this is also the fallback
// for unknown names.
SpritePicture PlainShape(std::string_view name) {
    using namespace SpriteShapes;
    SpritePicture picture;
    if (name == "Circle")
        picture.Fill([](glm::vec2 p) { return Circle(p, {0, 0}, 0.94f); }, kWhite);
    else if (name == "Ring")
        picture.Fill([](glm::vec2 p) { return std::abs(Circle(p, {0, 0}, 0.82f)) - 0.12f; }, kWhite);
    else
        picture.Fill([](glm::vec2 p) { return Box(p, {0, 0}, {0.92f, 0.92f}, 0.32f); }, kWhite);
    return picture;
}

}  // namespace

const std::vector<std::string>& SpritePainter::PlainShapes() {
    static const std::vector<std::string> names = {"Circle", "Ring", "RoundedSquare"};
    return names;
}

bool SpritePainter::Knows(const RenderLooks& looks, std::string_view name) {
    const auto& plain = PlainShapes();
    return looks.FindSprite(name) || std::find(plain.begin(), plain.end(), name) != plain.end();
}

SpriteImage SpritePainter::Paint(const RenderLooks& looks, std::string_view name, int size) {
    // The painter gets the clamped size and its image is checked against it: a request for 4000
    // must come back as 1024 by 1024.
    size = std::clamp(size, 1, 1024);
    if (const SpritePaint* paint = looks.FindSprite(name)) {
        SpriteImage image = (*paint)(size);
        // Four bytes a pixel: size 128 needs exactly 65536.
        if (image.width == size && image.height == size &&
            image.rgba.size() == static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4)
            return image;
        Log::Error("Sprite '" + std::string(name) + "' was painted at another size than " +
                   std::to_string(size) + "; it is drawn as a plain square");
    }
    return PlainShape(name).Render(size);
}

}  // namespace Platform
