/*
 * Supplies the game's procedural looks: icons painted from signed distances, a shader effect for a
 * stirred liquid, and a small hop for running characters. RegisterGameLooks hands them to the
 * render looks as sprites, a shader effect and a pose hook. The sprites and GameSpriteNames read
 * the same icon table, so the names match what is registered. The liquid's parts depend on one
 * another: the mesh is a unit disc, the placement scales it to the renderer's bounds, and the
 * uniforms pass the resulting radius and sink to the shaders, which bend and light the funnel.
 */
#include "game/looks/game_looks.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/animator.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/render_looks.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

namespace Orchardly::Game {
namespace {

using namespace Platform::SpriteShapes;
using glm::vec2;
using Platform::SpritePicture;

const glm::vec4 kWhite(1.0f);
// Close to white, so a tinted icon keeps these parts only a little darker than its white ones.
const glm::vec4 kShade(0.82f, 0.84f, 0.88f, 1.0f);

using Paint = void (*)(SpritePicture&);

// The showcase's icons, mostly white so that an image's colour tints them ("Apple" in its own colours).
const std::vector<std::pair<const char*, Paint>>& Icons() {
    // The distances are negative inside a shape, so min joins shapes, max keeps their overlap,
    // max(a, -b) cuts b out of a, and subtracting a number grows the outline by that much.
    // Coordinates run from about -1 to 1 with y upwards. Later fills cover earlier ones, so the
    // order within a painter matters. The painters must stay free of captures, or they no longer
    // convert to the plain function pointer `Paint`.
    static const std::vector<std::pair<const char*, Paint>> icons = {
        {"Knob",
         [](SpritePicture& pic) {
             pic.Fill([](glm::vec2 p) { return Circle(p, {0, 0}, 0.94f); }, kShade);
             // Raised by 0.08, the white disc leaves a grey rim of 0.06 at the top (0.94 - 0.88)
             // and 0.22 at the bottom (0.94 - 0.72), which reads as thickness.
             pic.Fill([](glm::vec2 p) { return Circle(p, {0, 0.08f}, 0.8f); }, kWhite);
         }},
        {"Star",
         [](SpritePicture& pic) {
             auto star = StarPoints(5, 0.95f, 0.42f);
             // Adding to the sample point moves the shape the other way, so the star sits 0.05
             // lower. Taking 0.04 off the distance thickens it and softens its points.
             pic.Fill([star](glm::vec2 p) { return Polygon(p + glm::vec2(0, 0.05f), star) - 0.04f; }, kWhite);
         }},
        {"Sparkle",
         [](SpritePicture& pic) {
             auto star = StarPoints(4, 0.95f, 0.22f);
             pic.Fill([star](glm::vec2 p) { return Polygon(p, star) - 0.03f; }, kWhite);
         }},
        {"Heart",
         [](SpritePicture& pic) {
             pic.Fill(
                 [](glm::vec2 p) {
                     // Taking the absolute x mirrors the right half onto the left, so one lobe and
                     // half a tip describe the whole heart. The point (-0.4, 0.28) becomes (0.4,
                     // 0.38), the centre of the lobe.
                     vec2 q(std::abs(p.x), p.y + 0.1f);
                     float lobe = Circle(q, {0.4f, 0.38f}, 0.45f);
                     float tip = Polygon(q, {{0.0f, -0.85f}, {0.82f, 0.2f}, {0.0f, 0.45f}}) - 0.03f;
                     return std::min(lobe, tip);
                 },
                 kWhite);
         }},
        {"Plus",
         [](SpritePicture& pic) {
             pic.Fill(
                 [](glm::vec2 p) {
                     return std::min(Box(p, {0, 0}, {0.8f, 0.2f}, 0.2f), Box(p, {0, 0}, {0.2f, 0.8f}, 0.2f));
                 },
                 kWhite);
         }},
        {"Minus",
         [](SpritePicture& pic) {
             pic.Fill([](glm::vec2 p) { return Box(p, {0, 0}, {0.8f, 0.2f}, 0.2f); }, kWhite);
         }},
        {"Check",
         [](SpritePicture& pic) {
             pic.Fill(
                 [](glm::vec2 p) {
                     // The strokes share the point (-0.2, -0.5), so they meet in a closed corner.
                     return std::min(Segment(p, {-0.68f, 0.02f}, {-0.2f, -0.5f}, 0.17f),
                                     Segment(p, {-0.2f, -0.5f}, {0.7f, 0.52f}, 0.17f));
                 },
                 kWhite);
         }},
        {"Clipboard",
         [](SpritePicture& pic) {
             pic.Fill(
                 [](glm::vec2 p) {
                     float board = Box(p, {0, -0.06f}, {0.62f, 0.84f}, 0.12f);
                     float lines = std::min({Box(p, {0, 0.3f}, {0.38f, 0.06f}, 0.05f),
                                             Box(p, {0, 0.0f}, {0.38f, 0.06f}, 0.05f),
                                             Box(p, {-0.1f, -0.3f}, {0.28f, 0.06f}, 0.05f)});
                     float clip = Box(p, {0, 0.8f}, {0.3f, 0.14f}, 0.08f);
                     // The negated lines are cut through the board as gaps, not painted on it. The
                     // clip is joined after the cut, so the lines can't cut into it.
                     return std::min(std::max(board, -lines), clip);
                 },
                 kWhite);
         }},
        {"Cross",
         [](SpritePicture& pic) {
             pic.Fill(
                 [](glm::vec2 p) {
                     return std::min(Segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.17f),
                                     Segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.17f));
                 },
                 kWhite);
         }},
        {"Play",
         [](SpritePicture& pic) {
             pic.Fill(
                 [](glm::vec2 p) {
                     return Polygon(p, {{-0.5f, -0.72f}, {0.72f, 0.0f}, {-0.5f, 0.72f}}) - 0.12f;
                 },
                 kWhite);
         }},
        {"Arrow",
         [](SpritePicture& pic) {
             pic.Fill(
                 [](glm::vec2 p) {
                     // The head's base reaches below the top of the shaft (0.2), so the two
                     // overlap and leave no gap.
                     float head = Polygon(p, {{-0.62f, 0.05f}, {0.0f, 0.72f}, {0.62f, 0.05f}}) - 0.1f;
                     return std::min(head, Box(p, {0, -0.3f}, {0.2f, 0.5f}, 0.16f));
                 },
                 kWhite);
         }},
        {"Clock",
         [](SpritePicture& pic) {
             pic.Fill([](glm::vec2 p) { return Circle(p, {0, 0}, 0.94f); }, kWhite);
             // The absolute distance to a circle less a half width gives a ring, here from radius
             // 0.75 to 0.81.
             pic.Fill([](glm::vec2 p) { return std::abs(Circle(p, {0, 0}, 0.78f)) - 0.03f; }, kShade);
             pic.Fill(
                 [](glm::vec2 p) {
                     return std::min(Segment(p, {0, 0}, {0, 0.6f}, 0.09f),
                                     Segment(p, {0, 0}, {0.42f, -0.2f}, 0.09f));
                 },
                 glm::vec4(0.3f, 0.32f, 0.36f, 1.0f));
         }},
        {"Coin",
         [](SpritePicture& pic) {
             pic.Fill([](glm::vec2 p) { return Circle(p, {0, 0}, 0.94f); }, kShade);
             pic.Fill([](glm::vec2 p) { return Circle(p, {0, 0.04f}, 0.86f); }, kWhite);
             pic.Fill([](glm::vec2 p) { return std::abs(Circle(p, {0, 0.04f}, 0.62f)) - 0.06f; }, kShade);
             auto star = StarPoints(5, 0.38f, 0.17f);
             pic.Fill([star](glm::vec2 p) { return Polygon(p - glm::vec2(0, 0.02f), star); }, kShade);
         }},
        {"Drop",
         [](SpritePicture& pic) {
             pic.Fill(
                 [](glm::vec2 p) {
                     float body = Circle(p, {0, -0.3f}, 0.6f);
                     float tip = Polygon(p, {{-0.52f, -0.02f}, {0.0f, 0.95f}, {0.52f, -0.02f}});
                     return std::min(body, tip);
                 },
                 kWhite);
             // A highlight: the lower-left quarter of a thin ring.
             pic.Fill(
                 [](glm::vec2 p) {
                     // The extra terms are half planes: p.x is negative only on the left, and p.y
                     // + 0.3 only below the body's centre. With max, a point must satisfy both and
                     // lie in the ring.
                     return std::max({std::abs(Circle(p, {0, -0.3f}, 0.38f)) - 0.06f, p.x, p.y + 0.3f});
                 },
                 kShade);
         }},
        {"Leaf",
         [](SpritePicture& pic) {
             pic.Fill(
                 [](glm::vec2 p) {
                     // Two circles of radius 1.05, centred 0.55 to either side, overlap in a lens
                     // 1.0 wide and about 1.79 long. Turning the sample point by 45 degrees lays
                     // the lens along a diagonal, the direction the vein takes too.
                     vec2 q = Rotate(p, -glm::quarter_pi<float>());
                     return std::max(Circle(q, {0.55f, 0}, 1.05f), Circle(q, {-0.55f, 0}, 1.05f));
                 },
                 kWhite);
             pic.Fill([](glm::vec2 p) { return Segment(p, {-0.62f, -0.62f}, {0.5f, 0.5f}, 0.05f); }, kShade);
         }},
        // The harvest button: a basket with fruit in it.
        {"Basket",
         [](SpritePicture& pic) {
             const glm::vec4 wicker(0.86f, 0.62f, 0.32f, 1.0f), rim(0.62f, 0.4f, 0.18f, 1.0f);
             pic.Fill(
                 [](glm::vec2 p) {
                     // The term 0.02 - p.y is positive below y = 0.02, so only the upper half of
                     // the ring remains as the handle. The fruit is painted over it, then the
                     // basket over the lower part of the fruit, and the rim last.
                     return std::max(std::abs(Circle(p, {0, 0.02f}, 0.62f)) - 0.08f, 0.02f - p.y);
                 },
                 rim);
             pic.Fill(
                 [](glm::vec2 p) {
                     return Circle(p, {-0.26f, 0.14f}, 0.3f);
                 },
                 {0.88f, 0.2f, 0.16f, 1.0f});
             pic.Fill(
                 [](glm::vec2 p) {
                     return Circle(p, {0.28f, 0.12f}, 0.28f);
                 },
                 {1.0f, 0.58f, 0.12f, 1.0f});
             pic.Fill(
                 [](glm::vec2 p) {
                     return Polygon(p, {{-0.86f, 0.02f}, {0.86f, 0.02f}, {0.58f, -0.86f}, {-0.58f, -0.86f}}) -
                            0.03f;
                 },
                 wicker);
             pic.Fill(
                 [](glm::vec2 p) {
                     float d = Box(p, {0, 0.02f}, {0.92f, 0.1f}, 0.08f);
                     // The woven lines shorten as the basket narrows downwards: at y = -0.3 the
                     // inset is 0.32 * 0.3 = 0.096, so the line ends at x = -0.704 and 0.704; at y
                     // = -0.58 it ends at -0.62 and 0.62.
                     for (float y : {-0.3f, -0.58f})
                         d = std::min(d, Segment(p, {-0.8f + (0.02f - y) * 0.3f, y},
                                                 {0.8f - (0.02f - y) * 0.3f, y}, 0.035f));
                     return d;
                 },
                 rim);
         }},
        // The take button: an open hand, palm up to receive.
        {"Hand",
         [](SpritePicture& pic) {
             pic.Fill(
                 [](glm::vec2 p) {
                     float d = Box(p, {0.04f, -0.36f}, {0.4f, 0.4f}, 0.22f);
                     const float tips[] = {0.62f, 0.8f, 0.74f, 0.56f};
                     for (int i = 0; i < 4; ++i) {
                         // With the 0.04 added below, the fingers stand at x = -0.23, -0.02, 0.19
                         // and 0.40. A spacing of 0.21 against a width of 0.2 keeps a narrow gap
                         // between them, and their lower ends at y = -0.2 lie inside the palm, so
                         // they join it.
                         float x = -0.27f + 0.21f * static_cast<float>(i);
                         d = std::min(d, Segment(p, {x + 0.04f, -0.2f}, {x + 0.04f, tips[i]}, 0.1f));
                     }
                     return std::min(d, Segment(p, {-0.3f, -0.4f}, {-0.72f, 0.08f}, 0.11f));
                 },
                 kWhite);
             pic.Fill(
                 [](glm::vec2 p) {
                     return Segment(p, {-0.1f, -0.78f}, {0.36f, -0.78f}, 0.025f);
                 },
                 kShade);
         }},
        {"Tap",
         [](SpritePicture& pic) {
             pic.Fill(
                 [](glm::vec2 p) {
                     // The outer ring is the most transparent (0.5), the next less so (0.8) and
                     // the centre solid, so the ripple fades outwards.
                     return std::abs(Circle(p, {0, 0}, 0.85f)) - 0.06f;
                 },
                 glm::vec4(1, 1, 1, 0.5f));
             pic.Fill(
                 [](glm::vec2 p) {
                     return std::abs(Circle(p, {0, 0}, 0.6f)) - 0.07f;
                 },
                 glm::vec4(1, 1, 1, 0.8f));
             pic.Fill([](glm::vec2 p) { return Circle(p, {0, 0}, 0.34f); }, kWhite);
         }},
        {"Swirl",
         [](SpritePicture& pic) {
             pic.Fill(
                 [](glm::vec2 p) {
                     // A spiral as a chain of short strokes.
                     float d = 1e9f;
                     glm::vec2 previous(0.0f);
                     // Forty strokes join 41 points over 1.75 turns, about 15.75 degrees apart,
                     // while the radius grows from 0.1 to 0.82. The first point has no
                     // predecessor, so it only sets `previous`.
                     for (int i = 0; i <= 40; ++i) {
                         float t = static_cast<float>(i) / 40.0f;
                         float a = t * glm::two_pi<float>() * 1.75f;
                         vec2 q = glm::vec2(std::cos(a), std::sin(a)) * (0.1f + 0.72f * t);
                         if (i > 0) d = std::min(d, Segment(p, previous, q, 0.1f));
                         previous = q;
                     }
                     return d;
                 },
                 kWhite);
         }},
        {"Eye",
         [](SpritePicture& pic) {
             pic.Fill(
                 [](glm::vec2 p) {
                     // Circles of radius 1.2, centred 0.7 above and below, overlap in a lying
                     // lens: half height 1.2 - 0.7 = 0.5, half width about 0.97.
                     return std::max(Circle(p, {0, -0.7f}, 1.2f), Circle(p, {0, 0.7f}, 1.2f));
                 },
                 kWhite);
             pic.Fill(
                 [](glm::vec2 p) {
                     return Circle(p, {0, 0}, 0.32f);
                 },
                 glm::vec4(0.25f, 0.27f, 0.3f, 1.0f));
         }},
        {"Apple",
         [](SpritePicture& pic) {
             pic.Fill(
                 [](glm::vec2 p) {
                     return Segment(p, {0.0f, 0.45f}, {0.1f, 0.85f}, 0.07f);
                 },
                 {0.45f, 0.3f, 0.16f, 1.0f});
             pic.Fill(
                 [](glm::vec2 p) {
                     // The mirrored circles at x = -0.3 and 0.3 overlap in the middle, which
                     // leaves the dips at the top and bottom. The stem is painted earlier, so the
                     // body hides its foot.
                     vec2 q(std::abs(p.x), p.y);
                     return Circle(q, {0.3f, -0.12f}, 0.62f);
                 },
                 {0.86f, 0.18f, 0.16f, 1.0f});
             pic.Fill(
                 [](glm::vec2 p) {
                     return Circle(p, {-0.3f, 0.12f}, 0.14f);
                 },
                 {1.0f, 0.55f, 0.5f, 0.9f});
             pic.Fill(
                 [](glm::vec2 p) {
                     // The point is moved to the leaf's centre before it is turned, so the leaf
                     // tilts about its own middle; the other way round it would swing about the
                     // middle of the picture. The lens is 0.32 thick and about 0.53 long. The
                     // other fruits' leaves are built the same way.
                     vec2 q = Rotate(p - glm::vec2(0.38f, 0.72f), -0.5f);
                     return std::max(Circle(q, {0, 0.14f}, 0.3f), Circle(q, {0, -0.14f}, 0.3f));
                 },
                 {0.36f, 0.7f, 0.25f, 1.0f});
         }},
        // The fruits' own pictures (the crate's and the pot's buttons), in their own colours.
        {"Orange",
         [](SpritePicture& pic) {
             pic.Fill([](glm::vec2 p) { return Circle(p, {0, -0.08f}, 0.78f); }, {0.98f, 0.55f, 0.08f, 1.0f});
             pic.Fill(
                 [](glm::vec2 p) {
                     return Circle(p, {-0.28f, 0.16f}, 0.16f);
                 },
                 {1.0f, 0.78f, 0.45f, 0.9f});
             pic.Fill([](glm::vec2 p) { return Circle(p, {0, 0.62f}, 0.09f); }, {0.45f, 0.3f, 0.16f, 1.0f});
             pic.Fill(
                 [](glm::vec2 p) {
                     vec2 q = Rotate(p - glm::vec2(0.3f, 0.74f), -0.4f);
                     return std::max(Circle(q, {0, 0.13f}, 0.28f), Circle(q, {0, -0.13f}, 0.28f));
                 },
                 {0.3f, 0.62f, 0.22f, 1.0f});
         }},
        {"Strawberry",
         [](SpritePicture& pic) {
             pic.Fill(
                 [](glm::vec2 p) {
                     vec2 q(std::abs(p.x), p.y);
                     float top = Circle(q, {0.28f, 0.22f}, 0.5f);
                     float tip = Polygon(q, {{0.0f, -0.88f}, {0.74f, 0.2f}, {0.0f, 0.5f}}) - 0.08f;
                     return std::min(top, tip);
                 },
                 {0.84f, 0.1f, 0.2f, 1.0f});
             pic.Fill(
                 [](glm::vec2 p) {
                     // Starts far beyond the picture's own distances, so the first seed replaces
                     // it and the smallest distance wins.
                     float d = 1e9f;
                     const vec2 seeds[] = {{-0.3f, 0.15f},   {0.3f, 0.15f},   {0.0f, -0.05f},
                                           {-0.22f, -0.35f}, {0.22f, -0.35f}, {0.0f, -0.6f}};
                     for (vec2 seed : seeds)
                         d = std::min(d, Circle(p, seed, 0.05f));
                     return d;
                 },
                 {1.0f, 0.86f, 0.45f, 1.0f});
             pic.Fill(
                 [](glm::vec2 p) {
                     auto star = StarPoints(5, 0.36f, 0.12f);
                     return Polygon(p - glm::vec2(0.0f, 0.66f), star);
                 },
                 {0.3f, 0.62f, 0.22f, 1.0f});
         }},
        {"GoldenPear",
         [](SpritePicture& pic) {
             pic.Fill(
                 [](glm::vec2 p) {
                     // The 0.04 comes off after the join, so both circles grow, to radii of 0.56
                     // and 0.36.
                     return std::min(Circle(p, {0, -0.35f}, 0.52f), Circle(p, {0, 0.22f}, 0.32f)) - 0.04f;
                 },
                 {0.96f, 0.78f, 0.2f, 1.0f});
             pic.Fill(
                 [](glm::vec2 p) {
                     return Circle(p, {-0.2f, -0.2f}, 0.12f);
                 },
                 {1.0f, 0.95f, 0.7f, 0.9f});
             pic.Fill(
                 [](glm::vec2 p) {
                     return Segment(p, {0.0f, 0.5f}, {0.08f, 0.86f}, 0.06f);
                 },
                 {0.45f, 0.3f, 0.16f, 1.0f});
             pic.Fill(
                 [](glm::vec2 p) {
                     vec2 q = Rotate(p - glm::vec2(0.3f, 0.72f), -0.6f);
                     return std::max(Circle(q, {0, 0.12f}, 0.26f), Circle(q, {0, -0.12f}, 0.26f));
                 },
                 {0.36f, 0.7f, 0.25f, 1.0f});
         }},
        // A pair of cherries on a forked stem.
        {"Cherry",
         [](SpritePicture& pic) {
             pic.Fill(
                 [](glm::vec2 p) {
                     // Both stems end at (0.08, 0.72), which forms the fork. Their lower ends lie
                     // inside the cherries, which are painted afterwards and hide them.
                     return std::min(Segment(p, {-0.38f, -0.2f}, {0.08f, 0.72f}, 0.06f),
                                     Segment(p, {0.4f, -0.3f}, {0.08f, 0.72f}, 0.06f));
                 },
                 {0.45f, 0.3f, 0.16f, 1.0f});
             pic.Fill(
                 [](glm::vec2 p) {
                     return std::min(Circle(p, {-0.4f, -0.42f}, 0.42f), Circle(p, {0.42f, -0.5f}, 0.4f));
                 },
                 {0.8f, 0.06f, 0.12f, 1.0f});
             pic.Fill(
                 [](glm::vec2 p) {
                     return std::min(Circle(p, {-0.56f, -0.28f}, 0.1f), Circle(p, {0.27f, -0.36f}, 0.1f));
                 },
                 {1.0f, 0.55f, 0.55f, 0.9f});
             pic.Fill(
                 [](glm::vec2 p) {
                     vec2 q = Rotate(p - glm::vec2(0.36f, 0.7f), -0.9f);
                     return std::max(Circle(q, {0, 0.12f}, 0.26f), Circle(q, {0, -0.12f}, 0.26f));
                 },
                 {0.36f, 0.7f, 0.25f, 1.0f});
         }},
        // An oval lemon lying on its side, a nub at each end.
        {"Lemon",
         [](SpritePicture& pic) {
             pic.Fill(
                 [](glm::vec2 p) {
                     vec2 q = Rotate(p, 0.35f);
                     float body = std::max(Circle(q, {0, 0.42f}, 0.98f), Circle(q, {0, -0.42f}, 0.98f));
                     // The nubs reach 0.88 along the axis, about as far as the body's pointed ends
                     // (0.885), so they blunt the tips and hardly lengthen the lemon.
                     float nubs = std::min(Circle(q, {-0.74f, 0}, 0.14f), Circle(q, {0.74f, 0}, 0.14f));
                     return std::min(body, nubs);
                 },
                 {1.0f, 0.86f, 0.16f, 1.0f});
             pic.Fill(
                 [](glm::vec2 p) {
                     // Uses the body's rotation, so the highlight keeps its place on the lemon;
                     // change both angles together.
                     return Circle(Rotate(p, 0.35f), {-0.24f, 0.22f}, 0.13f);
                 },
                 {1.0f, 0.97f, 0.7f, 0.9f});
             pic.Fill(
                 [](glm::vec2 p) {
                     vec2 q = Rotate(p - glm::vec2(0.46f, 0.52f), -0.5f);
                     return std::max(Circle(q, {0, 0.12f}, 0.26f), Circle(q, {0, -0.12f}, 0.26f));
                 },
                 {0.3f, 0.62f, 0.22f, 1.0f});
         }},
        // Three blueberries, each with its crown.
        {"Blueberry",
         [](SpritePicture& pic) {
             // The three fills share these centres, so moving a berry moves its highlight and
             // crown with it. The lower two are 0.8 apart with radii of 0.44, so they overlap
             // slightly.
             const vec2 berries[] = {{-0.4f, -0.36f}, {0.4f, -0.36f}, {0.0f, 0.3f}};
             pic.Fill(
                 [berries](glm::vec2 p) {
                     float d = 1e9f;
                     for (vec2 berry : berries)
                         d = std::min(d, Circle(p, berry, 0.44f));
                     return d;
                 },
                 {0.27f, 0.36f, 0.78f, 1.0f});
             pic.Fill(
                 [berries](glm::vec2 p) {
                     float d = 1e9f;
                     for (vec2 berry : berries)
                         d = std::min(d, Circle(p, berry + glm::vec2(-0.16f, 0.14f), 0.09f));
                     return d;
                 },
                 {0.62f, 0.7f, 0.95f, 0.9f});
             pic.Fill(
                 [berries](glm::vec2 p) {
                     auto star = StarPoints(5, 0.14f, 0.06f);
                     float d = 1e9f;
                     for (vec2 berry : berries)
                         d = std::min(d, Polygon(p - berry - glm::vec2(0.08f, 0.12f), star));
                     return d;
                 },
                 {0.16f, 0.2f, 0.45f, 1.0f});
         }},
    };
    return icons;
}

/// A unit disc facing up, in rings, so the liquid's funnel can bend it.
Platform::Mesh DiscMesh(int rings, int segments) {
    // Vertex 0 is the centre and each ring adds `segments` vertices after it. With 16 rings and 48
    // segments that makes 769 vertices and 4464 indices. At least one ring is needed, because the
    // inner fan refers to ring 1 regardless.
    Platform::Mesh mesh;
    mesh.positions.push_back({0, 0, 0});
    for (int ring = 1; ring <= rings; ++ring) {
        float r = static_cast<float>(ring) / static_cast<float>(rings);
        for (int s = 0; s < segments; ++s) {
            float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            mesh.positions.push_back({r * std::cos(a), 0.0f, r * std::sin(a)});
        }
    }
    mesh.normals.assign(mesh.positions.size(), glm::vec3(0, 1, 0));
    // The modulo closes the ring: with 48 segments, at(1, 48) is at(1, 0), vertex 1, so the last
    // segment joins the first without duplicate vertices.
    auto at = [&](int ring, int s) {
        return static_cast<std::uint32_t>(1 + (ring - 1) * segments + (s % segments));
    };
    // The angle runs from x towards z, so s + 1 comes before s here to make the triangle face up
    // like its normal. The quads between the rings keep the same facing.
    for (int s = 0; s < segments; ++s)
        mesh.indices.insert(mesh.indices.end(), {0u, at(1, s + 1), at(1, s)});
    for (int ring = 1; ring < rings; ++ring)
        for (int s = 0; s < segments; ++s)
            mesh.indices.insert(mesh.indices.end(), {at(ring, s), at(ring, s + 1), at(ring + 1, s + 1),
                                                     at(ring, s), at(ring + 1, s + 1), at(ring + 1, s)});
    return mesh;
}

// The sink is subtracted after the model transform, so it is in world units and the disc's scale
// doesn't change it. It is full at the centre and zero at the rim: a sink of 0.4 lowers a point
// halfway out by 0.1. `v_disc` keeps the flat unit coordinates for the fragment pattern.
constexpr const char* kLiquidVertex = R"(
uniform float u_sink;
out vec3 v_world;
out vec2 v_disc;
void main() {
    // The surface sinks towards the centre, to a point: the vortex's funnel.
    float r = min(length(a_position.xz), 1.0);
    vec4 world = u_model * vec4(a_position, 1.0);
    world.y -= u_sink * (1.0 - r) * (1.0 - r);
    v_world = world.xyz;
    v_disc = a_position.xz;
    gl_Position = u_viewProjection * world;
}
)";

// The slope is the derivative of the vertex stage's height, divided by the radius to reach world
// units, so change both formulas together. `stir` is full from a depth of 0.25 and winds the arms
// tighter. The factor 3 on the angle must stay whole, or a seam shows where atan jumps by a full
// turn. The inner smoothstep of `band` hides the arms near the centre, where the angle has no
// meaning.
constexpr const char* kLiquidFragment = R"(
uniform float u_depth;
uniform float u_sink;
uniform float u_radius;
uniform float u_rotation;
in vec3 v_world;
in vec2 v_disc;
void main() {
    float r = length(v_disc);
    // The funnel's own slope: height -sink * (1 - r)^2 over a disc of radius u_radius.
    vec2 slope = r > 1e-4 ? v_disc / r * (2.0 * u_sink * (1.0 - min(r, 1.0)) / max(u_radius, 1e-4)) : vec2(0.0);
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
    // Seen from above, a falling rotation value turns the pattern clockwise, one turn per unit.
    float angle = atan(v_disc.y, v_disc.x) - u_rotation * 6.2831853;
    float stir = clamp(u_depth * 4.0, 0.0, 1.0);
    float arms = 0.5 + 0.5 * sin(3.0 * angle + (2.0 + 9.0 * stir) * 3.14159265 * r);
    float band = smoothstep(0.55, 0.7, arms) * smoothstep(0.05, 0.3, r);
    vec3 base = mix(u_color.rgb, vec3(1.0), band * (0.07 + 0.2 * stir));
    base *= 1.0 - 0.4 * stir * (1.0 - r) * (1.0 - r);
    base = mix(base, vec3(1.0), smoothstep(0.88, 0.98, r) * 0.3);
    vec3 color = Shade(base, v_world, n);
    vec3 view = normalize(u_cameraPosition - v_world);
    float glint = pow(max(dot(reflect(u_lightDirection, n), view), 0.0), 24.0);
    o_color = vec4(color + u_lightColor * glint * 0.2, u_color.a);
}
)";

}  // namespace

Platform::ShaderEffect LiquidEffect() {
    Platform::ShaderEffect effect;
    effect.vertexSource = kLiquidVertex;
    effect.fragmentSource = kLiquidFragment;
    effect.mesh = std::make_shared<const Platform::Mesh>(DiscMesh(16, 48));
    effect.placement = [](const Platform::Renderer& renderer) {
        Platform::Bounds local = renderer.LocalBounds();
        // Half of the shorter horizontal side, so the disc stays within the bounds: a size of 2 by
        // 3 gives a radius of 1. The disc lies at the top of the bounds, and its y scale stays 1
        // because the mesh is flat.
        float radius = std::min(local.Size().x, local.Size().z) * 0.5f;
        return glm::translate(glm::mat4(1.0f), {local.Center().x, local.Max().y, local.Center().z}) *
               glm::scale(glm::mat4(1.0f), {radius, 1.0f, radius});
    };
    effect.uniforms = [](const Platform::Renderer&, const Platform::Material& material,
                         const glm::mat4& model, Platform::EffectUniforms& uniforms) {
        // A material without `_DepthScale` gets 1.5. A depth of 0.2 then gives a sink of 0.3 and,
        // in the fragment shader, a stir of 0.8. Negative depths become 0, so the surface never
        // bulges upwards.
        float scale = material.HasFloat("_DepthScale") ? material.GetFloat("_DepthScale") : 1.5f;
        float depth = std::max(material.GetFloat("_Depth"), 0.0f);
        uniforms.SetFloat("u_depth", depth);
        uniforms.SetFloat("u_sink", depth * scale);
        // The first column is the model's x axis, whose length is the unit disc's radius after
        // scaling. This stands for the whole disc only while x and z are scaled alike.
        uniforms.SetFloat("u_radius", glm::length(glm::vec3(model[0])));
        uniforms.SetFloat("u_rotation", material.GetFloat("_RotationValue"));
    };
    effect.castsShadow = false;
    // The liquid is a single open sheet, so with culling on it would vanish when seen from below.
    effect.cullBackFaces = false;
    return effect;
}

// Gives the height a renderer is lifted by, or 0 without an active animator whose "Run" flag is
// set. The animator is looked up through the parents, so the separate meshes of one character find
// the same one and rise together.
float RunHop(const Platform::Renderer& renderer) {
    static const int kRun = Platform::Animator::StringToHash("Run");
    const auto* animator = renderer.Owner().GetComponentInParent<Platform::Animator>();
    if (!animator || !animator->IsActiveAndEnabled() || !animator->GetBool(kRun)) return 0.0f;
    double time = renderer.GetScene().GetTime().TimeSinceStart();
    // The absolute sine turns each half wave into one hop, so a hop lasts pi / 10, about 0.31
    // seconds, and peaks at 0.08. The phase comes from the scene's time, not from the start of the
    // run, so a run can begin in mid-hop.
    return static_cast<float>(std::abs(std::sin(time * 10.0))) * 0.08f;
}

const std::vector<std::string>& GameSpriteNames() {
    // Built on the first call, in the table's order, and kept for the rest of the program, so the
    // returned reference stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& [name, paint] : Icons())
            list.emplace_back(name);
        return list;
    }();
    return names;
}

void RegisterGameLooks(Platform::RenderLooks& looks) {
    for (const auto& [name, paint] : Icons()) {
        // Copied into a plain variable because C++17 doesn't allow a lambda to capture a
        // structured binding.
        Paint painter = paint;
        looks.AddSprite(name, [painter](int size) {
            // The picture is painted anew for each requested size, so the shapes are sampled at
            // that size and not scaled from another one.
            SpritePicture picture;
            painter(picture);
            return picture.Render(size);
        });
    }
    looks.AddShaderEffect(kLiquidShader, LiquidEffect());
    looks.AddPoseHook([](const Platform::Renderer& renderer) {
        float hop = RunHop(renderer);
        // The identity leaves a renderer that isn't hopping where it is.
        return hop > 0.0f ? glm::translate(glm::mat4(1.0f), {0.0f, hop, 0.0f}) : glm::mat4(1.0f);
    });
}

}  // namespace Orchardly::Game
