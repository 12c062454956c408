#include "platform/render_gl/sprite_painter.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Platform {
namespace {

using glm::vec2;

// Signed distances in picture units (the picture spans -1..1 both ways, y up); negative inside.
float Circle(vec2 p, vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float Box(vec2 p, vec2 centre, vec2 half, float radius) {
    vec2 q = glm::abs(p - centre) - half + vec2(radius);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(vec2 p, vec2 a, vec2 b, float radius) {
    vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

float Polygon(vec2 p, const std::vector<vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        vec2 e = v[j] - v[i], w = p - v[i];
        vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

std::vector<vec2> StarPoints(int points, float outer, float inner, float turn = 0.0f) {
    std::vector<vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = glm::half_pi<float>() + turn +
                  glm::pi<float>() * static_cast<float>(i) / static_cast<float>(points);
        float r = (i % 2 == 0) ? outer : inner;
        v.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return v;
}

vec2 Rotate(vec2 p, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

using Field = std::function<float(vec2)>;

/// Layers painted in order, each a shape in one colour (straight RGBA), composited "over".
class Picture {
public:
    void Fill(Field shape, glm::vec4 color) { _layers.push_back({std::move(shape), color}); }

    SpriteImage Render(int size) const {
        SpriteImage image;
        image.width = image.height = size;
        image.rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
        float pixel = 2.0f / static_cast<float>(size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                vec2 p(-1.0f + (static_cast<float>(x) + 0.5f) * pixel,
                       1.0f - (static_cast<float>(y) + 0.5f) * pixel);
                glm::vec4 out(0.0f);  // premultiplied
                for (const auto& layer : _layers) {
                    float coverage = std::clamp(0.5f - layer.shape(p) / pixel, 0.0f, 1.0f);
                    float a = layer.color.a * coverage;
                    out = glm::vec4(glm::vec3(layer.color) * a, a) + out * (1.0f - a);
                }
                std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                  static_cast<std::size_t>(x)) *
                                 4;
                for (int c = 0; c < 4; ++c)
                    image.rgba[at + static_cast<std::size_t>(c)] =
                        static_cast<std::uint8_t>(std::lround(std::clamp(out[c], 0.0f, 1.0f) * 255.0f));
            }
        }
        return image;
    }

private:
    struct Layer {
        Field shape;
        glm::vec4 color;
    };
    std::vector<Layer> _layers;
};

const glm::vec4 kWhite(1.0f);
const glm::vec4 kShade(0.82f, 0.84f, 0.88f, 1.0f);

Picture Draw(std::string_view name) {
    Picture pic;
    if (name == "Circle") {
        pic.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.94f); }, kWhite);
    } else if (name == "Ring") {
        pic.Fill([](vec2 p) { return std::abs(Circle(p, {0, 0}, 0.82f)) - 0.12f; }, kWhite);
    } else if (name == "Knob") {
        pic.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.94f); }, kShade);
        pic.Fill([](vec2 p) { return Circle(p, {0, 0.08f}, 0.8f); }, kWhite);
    } else if (name == "Star") {
        auto star = StarPoints(5, 0.95f, 0.42f);
        pic.Fill([star](vec2 p) { return Polygon(p + vec2(0, 0.05f), star) - 0.04f; }, kWhite);
    } else if (name == "Sparkle") {
        auto star = StarPoints(4, 0.95f, 0.22f);
        pic.Fill([star](vec2 p) { return Polygon(p, star) - 0.03f; }, kWhite);
    } else if (name == "Heart") {
        pic.Fill(
            [](vec2 p) {
                vec2 q(std::abs(p.x), p.y + 0.1f);
                float lobe = Circle(q, {0.4f, 0.38f}, 0.45f);
                float tip = Polygon(q, {{0.0f, -0.85f}, {0.82f, 0.2f}, {0.0f, 0.45f}}) - 0.03f;
                return std::min(lobe, tip);
            },
            kWhite);
    } else if (name == "Plus") {
        pic.Fill(
            [](vec2 p) {
                return std::min(Box(p, {0, 0}, {0.8f, 0.2f}, 0.2f), Box(p, {0, 0}, {0.2f, 0.8f}, 0.2f));
            },
            kWhite);
    } else if (name == "Minus") {
        pic.Fill([](vec2 p) { return Box(p, {0, 0}, {0.8f, 0.2f}, 0.2f); }, kWhite);
    } else if (name == "Check") {
        pic.Fill(
            [](vec2 p) {
                return std::min(Segment(p, {-0.68f, 0.02f}, {-0.2f, -0.5f}, 0.17f),
                                Segment(p, {-0.2f, -0.5f}, {0.7f, 0.52f}, 0.17f));
            },
            kWhite);
    } else if (name == "Cross") {
        pic.Fill(
            [](vec2 p) {
                return std::min(Segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.17f),
                                Segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.17f));
            },
            kWhite);
    } else if (name == "Play") {
        pic.Fill(
            [](vec2 p) {
                return Polygon(p, {{-0.5f, -0.72f}, {0.72f, 0.0f}, {-0.5f, 0.72f}}) - 0.12f;
            },
            kWhite);
    } else if (name == "Arrow") {
        pic.Fill(
            [](vec2 p) {
                float head = Polygon(p, {{-0.62f, 0.05f}, {0.0f, 0.72f}, {0.62f, 0.05f}}) - 0.1f;
                return std::min(head, Box(p, {0, -0.3f}, {0.2f, 0.5f}, 0.16f));
            },
            kWhite);
    } else if (name == "Clock") {
        pic.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.94f); }, kWhite);
        pic.Fill([](vec2 p) { return std::abs(Circle(p, {0, 0}, 0.78f)) - 0.03f; }, kShade);
        pic.Fill(
            [](vec2 p) {
                return std::min(Segment(p, {0, 0}, {0, 0.6f}, 0.09f),
                                Segment(p, {0, 0}, {0.42f, -0.2f}, 0.09f));
            },
            glm::vec4(0.3f, 0.32f, 0.36f, 1.0f));
    } else if (name == "Coin") {
        pic.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.94f); }, kShade);
        pic.Fill([](vec2 p) { return Circle(p, {0, 0.04f}, 0.86f); }, kWhite);
        pic.Fill([](vec2 p) { return std::abs(Circle(p, {0, 0.04f}, 0.62f)) - 0.06f; }, kShade);
        auto star = StarPoints(5, 0.38f, 0.17f);
        pic.Fill([star](vec2 p) { return Polygon(p - vec2(0, 0.02f), star); }, kShade);
    } else if (name == "Drop") {
        pic.Fill(
            [](vec2 p) {
                float body = Circle(p, {0, -0.3f}, 0.6f);
                float tip = Polygon(p, {{-0.52f, -0.02f}, {0.0f, 0.95f}, {0.52f, -0.02f}});
                return std::min(body, tip);
            },
            kWhite);
        // A highlight: the lower-left quarter of a thin ring.
        pic.Fill(
            [](vec2 p) {
                return std::max({std::abs(Circle(p, {0, -0.3f}, 0.38f)) - 0.06f, p.x, p.y + 0.3f});
            },
            kShade);
    } else if (name == "Leaf") {
        pic.Fill(
            [](vec2 p) {
                vec2 q = Rotate(p, -glm::quarter_pi<float>());
                return std::max(Circle(q, {0.55f, 0}, 1.05f), Circle(q, {-0.55f, 0}, 1.05f));
            },
            kWhite);
        pic.Fill([](vec2 p) { return Segment(p, {-0.62f, -0.62f}, {0.5f, 0.5f}, 0.05f); }, kShade);
    } else if (name == "Tap") {
        pic.Fill([](vec2 p) { return std::abs(Circle(p, {0, 0}, 0.85f)) - 0.06f; }, glm::vec4(1, 1, 1, 0.5f));
        pic.Fill([](vec2 p) { return std::abs(Circle(p, {0, 0}, 0.6f)) - 0.07f; }, glm::vec4(1, 1, 1, 0.8f));
        pic.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.34f); }, kWhite);
    } else if (name == "Swirl") {
        pic.Fill(
            [](vec2 p) {
                // A spiral as a chain of short strokes.
                float d = 1e9f;
                vec2 previous(0.0f);
                for (int i = 0; i <= 40; ++i) {
                    float t = static_cast<float>(i) / 40.0f;
                    float a = t * glm::two_pi<float>() * 1.75f;
                    vec2 q = vec2(std::cos(a), std::sin(a)) * (0.1f + 0.72f * t);
                    if (i > 0) d = std::min(d, Segment(p, previous, q, 0.1f));
                    previous = q;
                }
                return d;
            },
            kWhite);
    } else if (name == "Eye") {
        pic.Fill(
            [](vec2 p) {
                return std::max(Circle(p, {0, -0.7f}, 1.2f), Circle(p, {0, 0.7f}, 1.2f));
            },
            kWhite);
        pic.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.32f); }, glm::vec4(0.25f, 0.27f, 0.3f, 1.0f));
    } else if (name == "Apple") {
        pic.Fill(
            [](vec2 p) {
                return Segment(p, {0.0f, 0.45f}, {0.1f, 0.85f}, 0.07f);
            },
            {0.45f, 0.3f, 0.16f, 1.0f});
        pic.Fill(
            [](vec2 p) {
                vec2 q(std::abs(p.x), p.y);
                return Circle(q, {0.3f, -0.12f}, 0.62f);
            },
            {0.86f, 0.18f, 0.16f, 1.0f});
        pic.Fill([](vec2 p) { return Circle(p, {-0.3f, 0.12f}, 0.14f); }, {1.0f, 0.55f, 0.5f, 0.9f});
        pic.Fill(
            [](vec2 p) {
                vec2 q = Rotate(p - vec2(0.38f, 0.72f), -0.5f);
                return std::max(Circle(q, {0, 0.14f}, 0.3f), Circle(q, {0, -0.14f}, 0.3f));
            },
            {0.36f, 0.7f, 0.25f, 1.0f});
    } else {
        pic.Fill([](vec2 p) { return Box(p, {0, 0}, {0.92f, 0.92f}, 0.32f); }, kWhite);
    }
    return pic;
}

}  // namespace

const std::vector<std::string>& SpritePainter::Names() {
    static const std::vector<std::string> names = {
        "Circle", "Ring",  "Knob",  "RoundedSquare", "Star",  "Sparkle", "Heart",
        "Plus",   "Minus", "Check", "Cross",         "Play",  "Arrow",   "Clock",
        "Coin",   "Drop",  "Leaf",  "Tap",           "Swirl", "Eye",     "Apple"};
    return names;
}

bool SpritePainter::Knows(std::string_view name) {
    const auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

SpriteImage SpritePainter::Paint(std::string_view name, int size) {
    return Draw(name).Render(std::clamp(size, 1, 1024));
}

}  // namespace Platform
