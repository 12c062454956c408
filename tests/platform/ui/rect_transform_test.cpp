/*
 * Checks where rectangles land on the screen, given their anchors, pivot, size and parent.
 * Elements are built under one canvas, which scales its reference units to the screen's pixels,
 * and the results are read as world corners, centres or anchored positions. The anchored position
 * and the node's own position describe the same place, so the tests change one and read the other,
 * also across resizing, copying and re-parenting. World y grows upward: corner 0 is the bottom
 * left, corner 2 the top right.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/ui/screen.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/ui_builder.hpp"

using namespace Platform;
using KestrelTest::SceneContext;
using KestrelTest::UiBuilder;

namespace {

// Compares both axes within a tolerance, since scaling leaves small rounding errors, and prints
// the two points when they differ.
void ExpectNear(glm::vec2 a, glm::vec2 b, float tolerance = 1e-3f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, tolerance)))
        << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

class RectTest : public ::testing::Test {
protected:
    SceneContext context;
    Scene& scene = context.GetScene();
    UiBuilder ui{scene};
    Canvas& canvas = ui.MakeCanvas();
};

}  // namespace

TEST_F(RectTest, CanvasScalesTheReferenceToFitAnyScreen) {
    // The scale is the smaller of the two ratios of screen to reference, the reference being
    // turned with the screen. For 1536x2048 they are 1.42 and 1.07, so 1.07 is taken: the height
    // stays 1920 units and the width becomes 1440.
    struct Case {
        int width, height;
        float scale;
        glm::vec2 size;  // canvas size in reference units
    } cases[] = {
        {1080, 1920, 1.0f, {1080, 1920}},
        {720, 1280, 2.0f / 3.0f, {1080, 1920}},
        {1080, 2400, 1.0f, {1080, 2400}},  // a taller phone: more room top and bottom
        {1536, 2048, 2048.0f / 1920.0f, {1536 * 1920.0f / 2048.0f, 1920}},  // a tablet
        // Turned to landscape, a screen keeps the sizes it has upright: the short sides match.
        {1920, 1080, 1.0f, {1920, 1080}},
        {1280, 720, 2.0f / 3.0f, {1920, 1080}},
        {2048, 1536, 2048.0f / 1920.0f, {1920, 1536 * 1920.0f / 2048.0f}},  // a tablet lying down
    };
    auto* rect = canvas.GetComponent<RectTransform>();
    auto& corner = ui.MakeRect(canvas, "corner", {0, 0}, {100, 100});
    // Anchor and pivot both at the top right pin the element's own corner to the canvas corner,
    // whatever the screen size.
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::Of(scene).SetSize(c.width, c.height);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f);
        ExpectNear(rect->Size(), c.size, 1e-2f);
        // The canvas covers the screen exactly, and a corner element sits in the corner.
        ExpectNear(glm::vec2(rect->WorldCorners()[0]), {0, 0}, 1e-2f);
        ExpectNear(glm::vec2(rect->WorldCorners()[2]), {c.width, c.height}, 1e-2f);
        ExpectNear(glm::vec2(corner.WorldCorners()[2]), {c.width, c.height}, 1e-2f);
        // 100 units are 100 * scale pixels: on a 720x1280 screen the element starts 66.7 pixels in
        // from the corner.
        ExpectNear(glm::vec2(corner.WorldCorners()[0]), glm::vec2(c.width, c.height) - 100.0f * c.scale,
                   1e-2f);
    }
}

TEST_F(RectTest, ACanvasAloneGetsItsRectangle) {
    auto& object = scene.CreateObject("Overlay");
    // No RectTransform is added here: the canvas brings its own, already sized to the screen.
    auto& overlay = object.AddComponent<Canvas>();
    auto* rect = object.GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    ExpectNear(rect->Size(), {1080, 1920});
    ExpectNear(rect->ScreenCenter(), {540, 960});
    // Half the reference doubles the scale, 1080 / 540 = 2, and the canvas now measures 540x960
    // units on the same screen.
    overlay.SetReferenceResolution({540, 960});
    EXPECT_FLOAT_EQ(overlay.ScaleFactor(), 2.0f);
    ExpectNear(rect->Size(), {540, 960});
}

TEST_F(RectTest, AnchorsPivotAndSizePlaceTheRectangle) {
    auto& panel = ui.MakeRect(canvas, "panel", {0, 0}, {600, 1000});
    // Size is the span between the anchors plus sizeDelta, and the pivot is the point that the
    // anchored position places. The bar spans the panel's 600 across and adds 80 of height; its
    // pivot is on its top edge, 10 below the panel's 1460, so it reaches from 1450 down to 1370.
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        glm::vec2 min,
            size;  // expected world rectangle (screen pixels; the panel spans 240..840 x 460..1460)
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {490, 935}, {100, 50}},
        {"bottom left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {250, 480}, {100, 50}},
        {"top right, pivot top right", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {730, 1390}, {100, 50}},
        {"stretched over the panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {240, 460}, {600, 1000}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {260, 480}, {560, 960}},
        {"bar across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, -10}, {240, 1370}, {600, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& rect = ui.MakeRect(panel, c.name, {0, 0}, {0, 0});
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchored);
        ExpectNear(glm::vec2(rect.WorldCorners()[0]), c.min);
        ExpectNear(rect.Size(), c.size);
        // Reads back what was set, so working out the node's place loses nothing.
        ExpectNear(rect.AnchoredPosition(), c.anchored);
    }
}

TEST_F(RectTest, ChildrenKeepTheirAnchoredPositionsWhenTheParentResizes) {
    auto& bar = ui.MakeRect(canvas, "bar", {0, 0}, {40, 1000});
    auto& marker = ui.MakeRect(bar, "marker", {0, 0}, {40, 40});
    marker.SetAnchors({0.5f, 0}, {0.5f, 0});
    marker.SetPivot({0.5f, 0});
    marker.SetAnchoredPositionY(300);
    // The bar is centred at 960 and 1000 high, so its bottom is at 460; the marker is anchored
    // there, 300 up.
    EXPECT_NEAR(marker.WorldCorners()[0].y, 460 + 300, 1e-3f);
    // Growing to 1200 lowers the bar's bottom to 360. The marker follows that edge, so its screen
    // place changes while its anchored position doesn't.
    bar.SetSizeDelta({40, 1200});
    EXPECT_NEAR(marker.AnchoredPosition().y, 300, 1e-3f);
    EXPECT_NEAR(marker.WorldCorners()[0].y, 360 + 300, 1e-3f);
    // The marker's top offset, as the cut panel reads it.
    EXPECT_NEAR(bar.Height() - marker.AnchoredPosition().y, 900, 1e-3f);
}

TEST_F(RectTest, MovingTheNodeDirectlyIsReadBack) {
    auto& button = ui.MakeRect(canvas, "button", {0, 0}, {200, 200});
    // This goes past the RectTransform, which must work out its anchored position from where the
    // node now is: 100 - 540 = -440 and 200 - 960 = -760.
    button.GetTransform().SetPosition({100, 200, 0});  // a screen point, as a follower puts it
    ExpectNear(button.AnchoredPosition(), {100 - 540, 200 - 960});
    ExpectNear(button.ScreenCenter(), {100, 200});
    button.SetPosition({300, 400, 0});
    ExpectNear(button.AnchoredPosition(), {300 - 540, 400 - 960});
    // Sets x alone; the y of 400 given through the node has to survive.
    button.SetAnchoredPositionX(0);
    ExpectNear(button.ScreenCenter(), {540, 400});
}

TEST_F(RectTest, CopiesUnderAnotherParentKeepTheirAnchoredPlace) {
    // The two halves of the screen, 0 to 540 and 540 to 1080. The same anchored place in each is
    // therefore 540 pixels apart on the screen.
    auto& left = ui.MakeRect(canvas, "left", {-270, 0}, {540, 1920});
    auto& right = ui.MakeRect(canvas, "right", {270, 0}, {540, 1920});
    auto& original = ui.MakeRect(left, "icon", {0, 100}, {120, 120});
    // Anchored to its parent's bottom left corner, so {0, 100} is the screen point (0, 100) in the
    // left half and (540, 100) in the right.
    original.SetAnchors({0, 0}, {0, 0});
    SceneObject& copy = scene.Instantiate(original.Owner(), &right.GetTransform());
    auto* rect = copy.GetComponent<RectTransform>();
    ExpectNear(rect->AnchoredPosition(), {0, 100});
    ExpectNear(rect->ScreenCenter(), {540, 100});
    ExpectNear(original.ScreenCenter(), {0, 100});
    // Re-parenting keeping the local pose keeps the anchored place; keeping the world pose
    // keeps the screen place.
    original.GetTransform().SetParent(&right.GetTransform(), false);
    ExpectNear(original.ScreenCenter(), {540, 100});
    // Back under the left half with its world pose kept: the icon stays at 540 on the screen,
    // which is now 540 from its parent's corner.
    original.GetTransform().SetParent(&left.GetTransform(), true);
    ExpectNear(original.ScreenCenter(), {540, 100});
    ExpectNear(original.AnchoredPosition(), {540, 100});
}

TEST_F(RectTest, HitTestingFollowsScaleAndRefusesAFlatElement) {
    // The canvas scale is 2/3 here, so the 300x150 button covers 200x100 pixels, 100 and 50 either
    // side of its centre at (360, 640).
    Screen::Of(scene).SetSize(720, 1280);
    auto& button = ui.MakeRect(canvas, "button", {0, 0}, {300, 150});
    EXPECT_TRUE(button.ContainsScreenPoint({360, 640}));
    EXPECT_TRUE(button.ContainsScreenPoint({360 + 99, 640 + 49}));  // 150 x 75 pixels
    EXPECT_FALSE(button.ContainsScreenPoint({360 + 101, 640}));
    // The element's own scale counts too: half the width grows from 100 to 110 pixels, so 105 is
    // now inside.
    button.GetTransform().SetLocalScale({1.1f, 1.1f, 1});
    EXPECT_TRUE(button.ContainsScreenPoint({360 + 105, 640}));
    // Scaled to nothing it has no area, and even its centre must not count as a hit.
    button.GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(button.ContainsScreenPoint({360, 640}));
}
