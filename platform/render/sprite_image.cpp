/*
 * Paints small pictures from layered shapes, each a function giving the signed distance from a
 * point to its edge, negative inside. Render samples every layer at each pixel centre, turns
 * distance into soft coverage and blends the layers in the order Fill added them. The SpriteShapes
 * functions supply such distances, in the same coordinates: -1 to 1 on both axes with Y up.
 */
#include "platform/render/sprite_image.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec3.hpp>

namespace Platform {

using glm::vec2;

void SpritePicture::Fill(Field shape, glm::vec4 color) {
    _layers.push_back({std::move(shape), color});
}

SpriteImage SpritePicture::Render(int size) const {
    size = std::clamp(size, 1, 1024);
    SpriteImage image;
    image.width = image.height = size;
    image.rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Row 0 is the top of the picture. At size 4 a pixel is 0.5 wide, so the first centre
            // is (-0.75, 0.75).
            vec2 p(-1.0f + (static_cast<float>(x) + 0.5f) * pixel,
                   1.0f - (static_cast<float>(y) + 0.5f) * pixel);
            glm::vec4 out(0.0f);  // premultiplied
            for (const auto& layer : _layers) {
                // The edge fades over one pixel: a centre on the edge gets 0.5, half a pixel
                // inside gets 1 and half a pixel outside gets 0.
                float coverage = std::clamp(0.5f - layer.shape(p) / pixel, 0.0f, 1.0f);
                float a = layer.color.a * coverage;
                out = glm::vec4(glm::vec3(layer.color) * a, a) + out * (1.0f - a);
            }
            std::size_t at =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) *
                4;
            for (int c = 0; c < 4; ++c)
                image.rgba[at + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(out[c], 0.0f, 1.0f) * 255.0f));
        }
    }
    return image;
}

namespace SpriteShapes {

float Circle(vec2 p, vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float Box(vec2 p, vec2 centre, vec2 half, float radius) {
    // `half` includes the rounded corners. For p (1, 0), half (0.5, 0.5) and radius 0.1, q is
    // (0.6, -0.4) and the distance is 0.6 - 0.1 = 0.5.
    vec2 q = glm::abs(p - centre) - half + vec2(radius);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(vec2 p, vec2 a, vec2 b, float radius) {
    vec2 pa = p - a, ba = b - a;
    // Clamping stops at the end points, which rounds the caps. The small floor turns a segment
    // with equal ends into a circle instead of dividing zero by zero.
    float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

// Needs at least one point, and neighbouring points must differ because each edge's squared length
// is a divisor. The last point joins the first.
float Polygon(vec2 p, const std::vector<vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        vec2 e = v[j] - v[i], w = p - v[i];
        vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // The sign flips at each edge crossed by a ray running sideways from p, so an odd number
        // of crossings leaves it negative, meaning inside.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Outer and inner points alternate counter-clockwise, starting straight up when `turn` is 0. Five
// points give 10 vertices, 36 degrees apart.
std::vector<vec2> StarPoints(int points, float outer, float inner, float turn) {
    std::vector<vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = glm::half_pi<float>() + turn +
                  glm::pi<float>() * static_cast<float>(i) / static_cast<float>(points);
        float r = (i % 2 == 0) ? outer : inner;
        v.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return v;
}

// Turns the point counter-clockwise: (1, 0) by a quarter turn becomes (0, 1). Rotating the sample
// point before measuring a shape turns the shape the opposite way.
vec2 Rotate(vec2 p, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

}  // namespace SpriteShapes
}  // namespace Platform
