#include <gtest/gtest.h>

#include "game/looks/game_looks.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/log.hpp"
#include "platform/render/render_looks.hpp"
#include "platform/render_gl/sprite_painter.hpp"

using namespace Platform;

namespace {

int OpaquePixels(const SpriteImage& image) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.AlphaAt(x, y) > 200) ++count;
    return count;
}

class SpritePainterTest : public ::testing::Test {
protected:
    SpritePainterTest() { Orchardly::Game::RegisterGameLooks(showcase); }

    LogCapture logs;
    RenderLooks plain;
    RenderLooks showcase;
};

}  // namespace

TEST_F(SpritePainterTest, EveryPlainShapeAndShowcaseIconIsPaintedInsideItsSquare) {
    std::vector<std::string> names = SpritePainter::PlainShapes();
    names.insert(names.end(), Orchardly::Game::GameSpriteNames().begin(),
                 Orchardly::Game::GameSpriteNames().end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(SpritePainter::Knows(showcase, name));
        SpriteImage image = SpritePainter::Paint(showcase, name, 64);
        ASSERT_EQ(image.width, 64);
        ASSERT_EQ(image.height, 64);
        ASSERT_EQ(image.rgba.size(), 64u * 64u * 4u);
        EXPECT_GT(OpaquePixels(image), 64 * 64 / 20);
        EXPECT_LT(OpaquePixels(image), 64 * 64);
        for (int corner : {0, 63})
            EXPECT_EQ(image.AlphaAt(corner, corner), 0);  // corners stay clear: nothing is square
        // Premultiplied: no colour brighter than its coverage.
        for (std::size_t i = 0; i < image.rgba.size(); i += 4)
            ASSERT_LE(std::max({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]}), image.rgba[i + 3] + 1);
    }
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(SpritePainterTest, ShapesLandWhereTheirNamesSay) {
    SpriteImage circle = SpritePainter::Paint(plain, "Circle", 100);
    SpriteImage ring = SpritePainter::Paint(plain, "Ring", 100);
    EXPECT_EQ(circle.AlphaAt(50, 50), 255);
    EXPECT_EQ(ring.AlphaAt(50, 50), 0);                         // a ring is open in the middle
    EXPECT_EQ(ring.AlphaAt(50, 9), 255);                        // and solid on its rim
    EXPECT_EQ(circle.AlphaAt(20, 50), circle.AlphaAt(79, 50));  // symmetric
    SpriteImage arrow = SpritePainter::Paint(showcase, "Arrow", 100);
    EXPECT_EQ(arrow.AlphaAt(50, 20), 255);  // the head points up (row 0 is the top)
    EXPECT_EQ(arrow.AlphaAt(20, 80), 0);
    // Anti-aliased: the circle's edge has pixels between clear and solid.
    int partial = 0;
    for (int x = 0; x < 100; ++x)
        if (circle.AlphaAt(x, 50) > 0 && circle.AlphaAt(x, 50) < 255) ++partial;
    EXPECT_GE(partial, 2);
}

// The engine knows no icons: a name is the game's to register, else it is a plain square.
TEST_F(SpritePainterTest, IconsComeFromTheLooksAndUnknownNamesGetAPlainRoundedSquare) {
    auto square = SpritePainter::Paint(plain, "RoundedSquare", 32).rgba;
    EXPECT_FALSE(SpritePainter::Knows(plain, "Apple"));
    EXPECT_EQ(SpritePainter::Paint(plain, "Apple", 32).rgba, square);
    EXPECT_FALSE(SpritePainter::Knows(showcase, "Tractor"));
    EXPECT_EQ(SpritePainter::Paint(showcase, "Tractor", 32).rgba, square);
    EXPECT_EQ(SpritePainter::Paint(showcase, "Apple", 64).rgba[(32 * 64 + 32) * 4 + 0], 219);  // its own red
    EXPECT_EQ(SpritePainter::Paint(plain, "Circle", 0).width, 1);
    EXPECT_EQ(SpritePainter::Paint(plain, "Circle", 100000).width, 1024);

    // A registered painter is asked for the size drawn; one that paints another size is refused.
    int asked = 0;
    plain.AddSprite("Dot", [&asked](int size) {
        asked = size;
        SpritePicture dot;
        dot.Fill([](glm::vec2 p) { return SpriteShapes::Circle(p, {0, 0}, 0.5f); }, glm::vec4(1.0f));
        return dot.Render(size);
    });
    EXPECT_EQ(OpaquePixels(SpritePainter::Paint(plain, "Dot", 40)),
              OpaquePixels(SpritePainter::Paint(plain, "Dot", 40)));
    EXPECT_EQ(asked, 40);
    EXPECT_LT(OpaquePixels(SpritePainter::Paint(plain, "Dot", 40)), 40 * 40 / 2);
    EXPECT_TRUE(logs.Errors().empty());
    plain.AddSprite("Dot", [](int) { return SpriteImage{}; });
    EXPECT_EQ(SpritePainter::Paint(plain, "Dot", 32).rgba, square);
    EXPECT_TRUE(logs.HasError("Sprite 'Dot' was painted at another size than 32"));
    EXPECT_THROW(plain.AddSprite("", [](int) { return SpriteImage{}; }), ArgumentException);
    EXPECT_THROW(plain.AddSprite("Empty", nullptr), ArgumentException);
}
