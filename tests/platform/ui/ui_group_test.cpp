/*
 * Checks how a UiGroup's alpha and input blocking decide which element a tap reaches. The fixture
 * puts a panel with its own button over a button on the canvas, so a tap at the centre either
 * stops at the panel or falls through to the button below. UiInput::HitTest and IsReachable show
 * the decision directly, and click counts show it through real taps. Fade changes the alpha only
 * as the context runs frames.
 */
#include <gtest/gtest.h>

#include "platform/input/pointer_input.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_input.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/ui_builder.hpp"

using namespace Platform;
using KestrelTest::SceneContext;
using KestrelTest::UiBuilder;

namespace {

constexpr glm::vec2 kCentre{540, 960};

/// Steps a group's alpha towards a target over a duration, frame by frame, the way a fade
/// does, and sets input blocking at its start as the panels do.
class Fade : public Component {
public:
    UiGroup* group = nullptr;
    // Before Start is called, from and to are both 0, so any frame that updates this component
    // sets the alpha to 0. The tests that set alpha by hand therefore run no frames.
    float from = 0, to = 0, duration = 0.33f, elapsed = 0;
    void Start(float target) {
        // Starting from the current alpha keeps a fade that is turned round halfway from jumping.
        from = group->Alpha();
        to = target;
        elapsed = 0;
        group->SetBlocksInput(target > 0);
    }

protected:
    void OnUpdate() override {
        elapsed += static_cast<float>(GetScene().GetTime().DeltaTime());
        // The cap at 1 makes the alpha stop at the target however far the last frame overshoots,
        // so the tests can compare with exactly 0 and 1.
        float t = std::min(elapsed / duration, 1.0f);
        group->SetAlpha(from + (to - from) * t);
    }
};

class UiGroupTest : public ::testing::Test {
protected:
    SceneContext context;
    Scene& scene = context.GetScene();
    UiBuilder ui{scene};
    Canvas& canvas = ui.MakeCanvas();
    Button& interaction = ui.MakeButton(canvas, "interaction", {0, 0});
    UiGroup& panel = ui.MakePanel(canvas, "panel");
    Button& touch = ui.MakeButton(panel, "Touch", {0, -700});
    Fade& fade = panel.Owner().AddComponent<Fade>();
    PointerInput& input = PointerInput::Of(scene);

    // Fade reads group in Start and in each update, so it must be set before either runs.
    void SetUp() override { fade.group = &panel; }
};

}  // namespace

TEST_F(UiGroupTest, APanelFadedOutStopsBlockingAndFadedInBlocksAtOnce) {
    fade.Start(0.0f);  // FadeOut: stop blocking at once, alpha to 0 over 0.33 s
    // No frame has run, so the alpha is still 1; only the blocking flag has changed, and that
    // alone lets the tap through.
    EXPECT_EQ(UiInput::HitTest(scene, kCentre).target, &interaction);
    context.RunFor(0.34);
    EXPECT_EQ(panel.Alpha(), 0.0f);
    input.Tap(1, kCentre);
    EXPECT_EQ(interaction.ClickCount(), 1);

    fade.Start(1.0f);  // FadeIn: block at once
    // One frame is needed to lift the alpha above 0: a group at alpha 0 lets input through even
    // when its blocking flag is set.
    context.Step();
    EXPECT_TRUE(UiInput::HitTest(scene, kCentre).blocked);
    EXPECT_EQ(UiInput::HitTest(scene, kCentre + glm::vec2(0, -700)).target, &touch);
    context.RunFor(0.34);
    EXPECT_EQ(panel.Alpha(), 1.0f);
    input.Tap(1, kCentre);
    EXPECT_EQ(interaction.ClickCount(), 1);
}

TEST_F(UiGroupTest, AnInvisibleGroupNeverSwallowsTapsEvenWhenLeftBlocking) {
    panel.SetAlpha(0.0f);
    EXPECT_TRUE(panel.BlocksInput());
    EXPECT_TRUE(panel.LetsInputThrough());
    EXPECT_EQ(UiInput::HitTest(scene, kCentre).target, &interaction);
    // The tap passes through the panel, but the panel's own button can't be hit either, and
    // nothing lies below it at this spot.
    EXPECT_EQ(UiInput::HitTest(scene, kCentre + glm::vec2(0, -700)).target, nullptr);
    EXPECT_FALSE(UiInput::IsReachable(touch.Owner()));
    panel.SetAlpha(0.01f);
    EXPECT_TRUE(UiInput::IsReachable(touch.Owner()));
    // A disabled group component neither fades, nor gates, nor blocks.
    panel.SetAlpha(0.0f);
    panel.SetEnabled(false);
    EXPECT_TRUE(UiInput::IsReachable(touch.Owner()));
    EXPECT_FLOAT_EQ(UiGroup::EffectiveAlpha(touch.Owner()), 1.0f);
    EXPECT_EQ(UiInput::HitTest(scene, kCentre).target, &interaction);
}

TEST_F(UiGroupTest, GroupAlphasMultiplyDownTheTree) {
    auto& label = ui.MakeRect(panel, "hint", {0, 0}, {600, 100}).Owner().AddComponent<TextLabel>();
    auto& inner = label.Owner().AddComponent<UiGroup>();
    label.SetAlpha(0.5f);
    panel.SetAlpha(0.5f);
    inner.SetAlpha(0.8f);
    // The group on the label's own object counts as well as the panel above it: 0.5 * 0.5 * 0.8 =
    // 0.2.
    EXPECT_FLOAT_EQ(label.EffectiveAlpha(), 0.2f);
    panel.SetAlpha(2.0f);  // kept within 0..1
    EXPECT_FLOAT_EQ(panel.Alpha(), 1.0f);
    panel.SetAlpha(std::nanf(""));
    EXPECT_FLOAT_EQ(panel.Alpha(), 0.0f);
}
