/*
 * Turns the screen between upright and landscape and checks that OrientationLayout moves its
 * target to the landscape position and back, while an element it wasn't given stays put.
 */
#include <gtest/gtest.h>

#include "platform/ui/orientation_layout.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/ui_builder.hpp"

using namespace Platform;

TEST(OrientationLayout, ATargetTakesItsLandscapePlaceOnlyWhileTheScreenIsWide) {
    KestrelTest::SceneContext context;
    Scene& scene = context.GetScene();
    KestrelTest::UiBuilder ui{scene};
    Canvas& canvas = ui.MakeCanvas();
    RectTransform& hint = ui.MakeRect(canvas, "Hint", {0, -360}, {920, 130});
    RectTransform& other = ui.MakeRect(canvas, "Other", {10, 20}, {100, 100});
    auto& layout = canvas.Owner().AddComponent<OrientationLayout>();
    // The two lists go together by index: the first position belongs to the first target, so both
    // have to grow in step.
    layout.Targets().push_back(Ref<SceneObject>(&hint.Owner()));
    layout.LandscapePositions().push_back({0, -110});
    context.Step();
    EXPECT_EQ(hint.AnchoredPosition(), glm::vec2(0, -360));  // upright: as authored
    // No step follows this resize or the next: the target has moved by the time SetSize returns.
    Screen::Of(scene).SetSize(1920, 1080);
    EXPECT_EQ(hint.AnchoredPosition(), glm::vec2(0, -110));
    EXPECT_EQ(other.AnchoredPosition(), glm::vec2(10, 20));  // not a target
    Screen::Of(scene).SetSize(1080, 2340);
    EXPECT_EQ(hint.AnchoredPosition(), glm::vec2(0, -360));
}
