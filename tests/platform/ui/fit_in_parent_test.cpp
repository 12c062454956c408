/*
 * Resizes the screen from upright to landscape and back under one tall window, stepping the scene
 * after each change, and checks that FitInParent shrinks the window just enough to keep its margin
 * and then gives back its authored size and place.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/fit_in_parent.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/ui_builder.hpp"

using namespace Platform;

TEST(FitInParent, ATallWindowShowsWholeOnALandscapeScreenAndAsAuthoredUpright) {
    KestrelTest::SceneContext context;
    Scene& scene = context.GetScene();
    KestrelTest::UiBuilder ui{scene};
    Canvas& canvas = ui.MakeCanvas();
    RectTransform& window = ui.MakeRect(canvas, "Window", {0, -120}, {960, 1500});
    auto& fit = window.Owner().AddComponent<FitInParent>();
    fit.SetMargin(24);
    // Landscape leaves 1080 - 2 * 24 = 1032 units of height for a window of 1500, a scale of
    // 0.688. Kept at -120 it would reach down to 540 - 120 - 516 = -96, so it has to be moved as
    // well as shrunk.
    struct Case {
        int width, height;
        float scale;
    } cases[] = {
        {1080, 1920, 1.0f},                   // fits: as authored
        {1920, 1080, (1080 - 48) / 1500.0f},  // turned: scaled to the height, moved in
        {1080, 1920, 1.0f},                   // and back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::Of(scene).SetSize(c.width, c.height);
        context.Step();
        EXPECT_NEAR(window.GetTransform().LocalScale().x, c.scale, 1e-4f);
        EXPECT_NEAR(window.GetTransform().LocalScale().y, c.scale, 1e-4f);
        auto corners = window.WorldCorners();
        // The margin is set in canvas units while the corners are in screen pixels, hence the
        // canvas scale.
        const float margin = 24 * canvas.ScaleFactor();
        EXPECT_GE(corners[0].x, margin - 0.5f);
        EXPECT_GE(corners[0].y, margin - 0.5f);
        EXPECT_LE(corners[2].x, static_cast<float>(c.width) - margin + 0.5f);
        EXPECT_LE(corners[2].y, static_cast<float>(c.height) - margin + 0.5f);
        // The authored place is promised only where the window fits unscaled.
        if (c.scale == 1.0f) {
            EXPECT_NEAR(window.AnchoredPosition().y, -120.0f, 1e-3f);
        }
    }
}
