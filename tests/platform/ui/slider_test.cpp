/*
 * Drags sliders with simulated fingers and checks that the value follows the finger's x across the
 * slider's width, kept within 0..1. A new value moves the fill and the handle and raises
 * ValueChanged; Dragged is raised as well when a finger caused it, but not for SetValue. The
 * second test sets neither fill nor handle, so a slider has to work without them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/input/pointer_input.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/ui_builder.hpp"

using namespace Platform;
using KestrelTest::SceneContext;
using KestrelTest::UiBuilder;

namespace {

class SliderTest : public ::testing::Test {
protected:
    SceneContext context;
    Scene& scene = context.GetScene();
    UiBuilder ui{scene};
    Canvas& canvas = ui.MakeCanvas();
};

}  // namespace

TEST_F(SliderTest, FollowsTheFingerAcrossItsWidth) {
    // 400 wide, centred: from x = 340 to 740 on the 1080-wide screen.
    RectTransform& area = ui.MakeRect(canvas, "Slider", {0, 0}, {400, 100});
    RectTransform& fillRect = ui.MakeRect(area, "Fill", {0, 0}, {400, 40});
    Image& fill = fillRect.Owner().AddComponent<Image>();
    RectTransform& handle = ui.MakeRect(area, "Handle", {0, 0}, {80, 80});
    Slider& slider = area.Owner().AddComponent<Slider>();
    slider.SetFill(&fill);
    slider.SetHandle(&handle);
    std::vector<float> seen;
    std::vector<float> dragged;
    slider.ValueChanged.Subscribe([&](float value) { seen.push_back(value); });
    slider.Dragged.Subscribe([&](float value) { dragged.push_back(value); });
    auto& pointer = PointerInput::Of(scene);

    pointer.Press(0, {440, 960});
    // The press sets the value at once, without a move: (440 - 340) / 400 = 0.25.
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    EXPECT_TRUE(slider.IsHeld());
    pointer.Move(0, {640, 2000});  // off the slider: still held, the height doesn't matter
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(handle.ScreenCenter().x, 640.0f);
    pointer.Move(0, {5000, 960});
    // 5000 is far past the right end, so the value stops at 1. Releasing at the same x changes
    // nothing, which leaves three entries in seen.
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    pointer.Release(0, {5000, 960});
    pointer.Move(0, {340, 960});  // lifted: nothing follows
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1.0f}));

    // NaN becomes 0, a change from 1, and raises the fourth ValueChanged. Then -3 is raised to 0
    // too, so the value stays the same.
    slider.SetValue(NAN);
    EXPECT_EQ(slider.Value(), 0.0f);
    slider.SetValue(-3);
    EXPECT_EQ(seen.size(), 4u);  // 0 again: no change, no event
    EXPECT_FLOAT_EQ(handle.ScreenCenter().x, 340.0f);
    EXPECT_EQ(dragged, (std::vector<float>{0.25f, 0.75f, 1.0f}));  // set from code: not dragged
}

TEST_F(SliderTest, OnlyTheLatestFingerDownMovesIt) {
    RectTransform& area = ui.MakeRect(canvas, "Slider", {0, 0}, {400, 100});
    Slider& slider = area.Owner().AddComponent<Slider>();
    int dragged = 0;
    slider.Dragged.Subscribe([&](float) { ++dragged; });
    auto& pointer = PointerInput::Of(scene);

    pointer.Press(0, {540, 960});
    pointer.Move(0, {540, 100});  // same x: same value, no event
    EXPECT_EQ(dragged, 1);
    pointer.Press(1, {340, 960});  // a second finger takes it over ...
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
    pointer.Move(0, {740, 960});  // ... and the first one no longer moves it
    // Finger 0 has lost the slider, so its release must leave finger 1's hold alone.
    pointer.Release(0, {740, 960});
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
    EXPECT_TRUE(slider.IsHeld());
    pointer.Release(1, {340, 960});
    EXPECT_FALSE(slider.IsHeld());
    // One event came from the press at 0.5 and one from the takeover at 0; finger 0's later move
    // and release added none.
    EXPECT_EQ(dragged, 2);
}
