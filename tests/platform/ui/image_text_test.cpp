/*
 * Checks the values that UI images and text labels report after their setters run, without drawing
 * anything. Each test builds its own scene and canvas, adds one component to a rectangle and reads
 * the state back, including defaults that were not set.
 */
#include <gtest/gtest.h>

#include "platform/ui/sprite.hpp"
#include "platform/ui/text_label.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/ui_builder.hpp"

using namespace Platform;
using KestrelTest::SceneContext;
using KestrelTest::UiBuilder;

TEST(Image, FillAmountCutsTheRectangleFromItsOrigin) {
    SceneContext context;
    UiBuilder ui(context.GetScene());
    Canvas& canvas = ui.MakeCanvas();
    auto& bar = ui.MakeRect(canvas, "progress", {0, 0}, {800, 40}).Owner().AddComponent<RoundedImage>();
    EXPECT_EQ(bar.FillAmount(), 1.0f);
    EXPECT_EQ(bar.FilledRect(), (UiRect{{-400, -20}, {800, 40}}));
    // Rectangles are a lower corner plus a size, centred on the origin. A quarter of 800 is 200
    // wide: origin 0 keeps the left corner at -400, while origin 1 ends at the right edge, 400,
    // and so starts at 200. Radial360 leaves the rectangle whole whatever the amount.
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        UiRect filled;
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {{-400, -20}, {200, 40}}},
        {FillMethod::Horizontal, 1, 0.25f, {{200, -20}, {200, 40}}},
        {FillMethod::Vertical, 0, 0.5f, {{-400, -20}, {800, 20}}},
        {FillMethod::Vertical, 1, 0.5f, {{-400, 0}, {800, 20}}},
        {FillMethod::Horizontal, 0, -3.0f, {{-400, -20}, {0, 40}}},  // kept within 0..1
        {FillMethod::Horizontal, 0, 7.0f, {{-400, -20}, {800, 40}}},
        {FillMethod::Radial360, 0, 0.3f, {{-400, -20}, {800, 40}}},
    };
    // One bar serves every case, so method, origin and amount are all set each round to leave
    // nothing over from the previous one.
    for (const auto& c : cases) {
        bar.SetFillMethod(c.method);
        bar.SetFillOrigin(c.origin);
        bar.SetFillAmount(c.amount);
        EXPECT_EQ(bar.FilledRect(), c.filled) << static_cast<int>(c.method) << " " << c.amount;
    }
    // NaN compares false with both 0 and 1, so a plain range clamp could let it through; it has to
    // end up as an empty bar.
    bar.SetFillAmount(std::nanf(""));
    EXPECT_EQ(bar.FillAmount(), 0.0f);
    EXPECT_EQ(bar.CornerRadius(), 24.0f);
}

TEST(Image, SpriteColourAndAlpha) {
    SceneContext context;
    UiBuilder ui(context.GetScene());
    Canvas& canvas = ui.MakeCanvas();
    auto& icon = ui.MakeRect(canvas, "icon", {0, 0}, {120, 120}).Owner().AddComponent<Image>();
    Sprite apple("apple");
    icon.SetSprite(&apple);
    icon.SetColor({1, 0.5f, 0.5f, 1});
    // Replaces just the fourth component, so it has to follow SetColor, which brings an alpha of
    // 1.
    icon.SetAlpha(0.25f);
    EXPECT_EQ(icon.Sprite()->Name(), "apple");
    EXPECT_EQ(icon.Color(), (Color{1, 0.5f, 0.5f, 0.25f}));
    EXPECT_FLOAT_EQ(icon.EffectiveAlpha(), 0.25f);
}

TEST(TextLabel, TextColourAndAlpha) {
    SceneContext context;
    UiBuilder ui(context.GetScene());
    Canvas& canvas = ui.MakeCanvas();
    auto& label = ui.MakeRect(canvas, "timer", {0, 0}, {300, 80}).Owner().AddComponent<TextLabel>();
    label.SetText("01:05");
    label.SetFontSize(64);
    label.SetAlpha(0.0f);
    EXPECT_EQ(label.Text(), "01:05");
    EXPECT_EQ(label.FontSize(), 64.0f);
    // No colour was set, so the three ones are the default white, with only the alpha changed.
    EXPECT_EQ(label.Color(), (Color{1, 1, 1, 0}));
    EXPECT_EQ(label.Alignment(), TextAlignment::Center);
}
