#include <gtest/gtest.h>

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

}  // namespace

TEST(SpritePainter, EveryIconIsPaintedInsideItsSquare) {
    for (const std::string& name : SpritePainter::Names()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(SpritePainter::Knows(name));
        SpriteImage image = SpritePainter::Paint(name, 64);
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
}

TEST(SpritePainter, ShapesLandWhereTheirNamesSay) {
    SpriteImage circle = SpritePainter::Paint("Circle", 100);
    SpriteImage ring = SpritePainter::Paint("Ring", 100);
    EXPECT_EQ(circle.AlphaAt(50, 50), 255);
    EXPECT_EQ(ring.AlphaAt(50, 50), 0);                         // a ring is open in the middle
    EXPECT_EQ(ring.AlphaAt(50, 9), 255);                        // and solid on its rim
    EXPECT_EQ(circle.AlphaAt(20, 50), circle.AlphaAt(79, 50));  // symmetric
    SpriteImage arrow = SpritePainter::Paint("Arrow", 100);
    EXPECT_EQ(arrow.AlphaAt(50, 20), 255);  // the head points up (row 0 is the top)
    EXPECT_EQ(arrow.AlphaAt(20, 80), 0);
    // Anti-aliased: the circle's edge has pixels between clear and solid.
    int partial = 0;
    for (int x = 0; x < 100; ++x)
        if (circle.AlphaAt(x, 50) > 0 && circle.AlphaAt(x, 50) < 255) ++partial;
    EXPECT_GE(partial, 2);
}

TEST(SpritePainter, UnknownNamesGetAPlainRoundedSquareAndSizesAreKeptSane) {
    EXPECT_FALSE(SpritePainter::Knows("Tractor"));
    EXPECT_EQ(SpritePainter::Paint("Tractor", 32).rgba, SpritePainter::Paint("RoundedSquare", 32).rgba);
    EXPECT_EQ(SpritePainter::Paint("Circle", 0).width, 1);
    EXPECT_EQ(SpritePainter::Paint("Circle", 100000).width, 1024);
    EXPECT_EQ(SpritePainter::Paint("Apple", 64).rgba[(32 * 64 + 32) * 4 + 0],
              219);  // red, in its own colours
}
