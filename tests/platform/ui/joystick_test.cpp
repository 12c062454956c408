/*
 * Drives on-screen joysticks with simulated fingers through PointerInput and checks the axes, knob
 * position and hold state that come out. The fixture builds a scene, a canvas and one fixed
 * joystick; tests press, move and release by pointer id and read the joystick between those steps.
 * Screen points have y pointing up, and one canvas unit is one pixel until a test resizes the
 * screen. The fixture's joystick has a radius of 110 units, so a 110-pixel offset is full
 * deflection.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/input/pointer_input.hpp"
#include "platform/ui/screen.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/ui_builder.hpp"

using namespace Platform;
using KestrelTest::SceneContext;
using KestrelTest::UiBuilder;

namespace {

// The tolerance applies to each component separately. A NaN on either side fails the check,
// because no comparison with NaN holds.
void ExpectNear(glm::vec2 a, glm::vec2 b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f)))
        << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// Members are initialised in declaration order and build on each other: scene comes from context,
// ui from scene, canvas from ui. Keep context first. GoogleTest makes a new fixture for each test,
// so a held finger or a changed screen size doesn't carry over.
class JoystickTest : public ::testing::Test {
protected:
    SceneContext context;
    Scene& scene = context.GetScene();
    UiBuilder ui{scene};
    Canvas& canvas = ui.MakeCanvas();
    // Fixed, bottom centre: its base centre is at screen (540, 360).
    Joystick& joystick = ui.MakeJoystick(canvas, "Joystick", {0, -600}, {400, 400});
    PointerInput& input = PointerInput::Of(scene);
    const glm::vec2 base{540, 360};
};

}  // namespace

// Offsets are divided by the 110-pixel radius, so (55, 55) gives (0.5, 0.5). Past the rim the
// heading is kept and the length cut to 1. The offset (7, -7) is 9.9 pixels long and reads zero,
// as (10, 0) does. Beyond the dead zone the value isn't stretched to start from zero: 11.5 pixels
// reads 11.5 / 110, about 0.105.
TEST_F(JoystickTest, AxesAtCentreRimDeadZoneAndBeyond) {
    struct Case {
        const char* name;
        glm::vec2 offset;  // thumb from the base centre, in pixels (scale 1)
        glm::vec2 axes;
    } cases[] = {
        {"centre", {0, 0}, {0, 0}},
        {"rim right", {110, 0}, {1, 0}},
        {"rim down", {0, -110}, {0, -1}},
        {"half way up-right", {55, 55}, {0.5f, 0.5f}},
        {"past the rim: cut to length 1", {0, 330}, {0, 1}},
        {"past the rim diagonally", {-300, -300}, {-0.70710678f, -0.70710678f}},
        {"inside the dead zone", {10, 0}, {0, 0}},
        {"inside the dead zone diagonally", {7, -7}, {0, 0}},
        {"just past the dead zone", {11.5f, 0}, {11.5f / 110, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        input.Press(0, base);
        input.Move(0, base + c.offset);
        EXPECT_TRUE(joystick.IsHeld());
        ExpectNear(joystick.Direction(), c.axes);
        EXPECT_FLOAT_EQ(joystick.Horizontal(), c.axes.x);
        EXPECT_FLOAT_EQ(joystick.Vertical(), c.axes.y);
        input.Release(0, base + c.offset);
        EXPECT_FALSE(joystick.IsHeld());
        ExpectNear(joystick.Direction(), {0, 0});
    }
}

TEST_F(JoystickTest, KnobFollowsTheThumbWithinTheRimAndReturnsOnRelease) {
    input.Press(0, base + glm::vec2(5, 0));  // pressing off centre reads at once
    ExpectNear(joystick.Handle()->AnchoredPosition(), {5, 0});
    // The knob shows the thumb's offset even inside the dead zone, while the axis stays at 0: 5 /
    // 110 is only about 0.045.
    EXPECT_EQ(joystick.Horizontal(), 0.0f);
    input.Move(0, base + glm::vec2(0, 500));
    ExpectNear(joystick.Handle()->AnchoredPosition(), {0, 110});
    input.Release(0, base);
    ExpectNear(joystick.Handle()->AnchoredPosition(), {0, 0});
}

TEST_F(JoystickTest, TheFingerThatGrabbedItKeepsItWhileAnotherTapsAButton) {
    // The canvas centre is (540, 960), so this offset puts the button at (840, 360), clear of the
    // 400-wide joystick, which ends at x = 740.
    Button& touch = ui.MakeButton(canvas, "Touch", {300, -600});
    input.Press(0, base);
    input.Move(0, base + glm::vec2(110, 0));
    input.Tap(1, {840, 360});  // the button
    EXPECT_EQ(touch.ClickCount(), 1);
    ExpectNear(joystick.Direction(), {1, 0});
    input.Press(2, base + glm::vec2(0, 50));  // a second thumb on the joystick is ignored
    input.Move(2, base + glm::vec2(0, 100));
    ExpectNear(joystick.Direction(), {1, 0});
    EXPECT_EQ(joystick.PointerId(), 0);
    // Lifting the ignored finger must not free the joystick: the hold belongs to pointer 0 until
    // that pointer lifts.
    input.Release(2, base);
    EXPECT_TRUE(joystick.IsHeld());
    input.Move(0, base + glm::vec2(0, -110));
    ExpectNear(joystick.Direction(), {0, -1});
    input.Release(0, base);
    ExpectNear(joystick.Direction(), {0, 0});
}

TEST_F(JoystickTest, HidingTheJoystickLetsGoAndTheOldFingerNoLongerSteers) {
    input.Press(0, base);
    input.Move(0, base + glm::vec2(110, 0));
    joystick.Owner().SetActive(false);  // the minigame hides it
    // Pointer 0 is still down here, so hiding has to clear both the hold and the direction by
    // itself. After the joystick is shown again, a move of that finger doesn't restart the
    // steering.
    EXPECT_FALSE(joystick.IsHeld());
    ExpectNear(joystick.Direction(), {0, 0});
    joystick.Owner().SetActive(true);
    input.Move(0, base + glm::vec2(0, 110));
    ExpectNear(joystick.Direction(), {0, 0});
    input.Release(0, base);
    input.Cancel(0);  // nothing down: harmless
}

TEST_F(JoystickTest, DynamicJoystickAppearsWhereTheThumbLands) {
    auto& area = ui.MakeFill(canvas, "LeftHalf");
    // The area now covers x from 0 to 540. The joystick is stretched over it, so its touch area is
    // the left half, while the visible base stays inactive until a press.
    area.SetAnchors({0, 0}, {0.5f, 1});
    Joystick& dynamic = ui.MakeJoystick(area, "Dynamic", {0, 0}, {0, 0}, JoystickMode::Dynamic);
    dynamic.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    RectTransform* baseRect = dynamic.Background();
    EXPECT_FALSE(baseRect->Owner().ActiveSelf());

    input.Press(0, {200, 1200});
    EXPECT_TRUE(dynamic.IsHeld());
    EXPECT_TRUE(baseRect->Owner().ActiveSelf());
    // The base is centred on the landing point, so the press alone reads zero and only the
    // movement after it steers.
    ExpectNear(baseRect->ScreenCenter(), {200, 1200});
    ExpectNear(dynamic.Direction(), {0, 0});
    input.Move(0, {200 - 110, 1200});
    ExpectNear(dynamic.Direction(), {-1, 0});
    input.Release(0, {90, 1200});
    EXPECT_FALSE(baseRect->Owner().ActiveSelf());
    // The right half is not its area.
    input.Press(0, {800, 1200});
    EXPECT_FALSE(dynamic.IsHeld());
    input.Release(0, {800, 1200});
}

TEST_F(JoystickTest, RadiusIsInReferenceUnitsOnAnyScreen) {
    Screen::Of(scene).SetSize(720, 1280);  // two thirds of the design size
    // The scale is 720 / 1080 = 2/3, so the base moves from (540, 360) to (360, 240) and the
    // 110-unit radius covers about 73.3 pixels. ScreenPointForAxes goes the other way, from axes
    // to pixels: half deflection is 55 units, about 36.7 pixels.
    glm::vec2 scaledBase = joystick.BaseScreenPosition();
    ExpectNear(scaledBase, {360, 240});
    input.Press(0, scaledBase);
    input.Move(0, scaledBase + glm::vec2(110.0f * 2 / 3, 0));
    ExpectNear(joystick.Direction(), {1, 0});
    ExpectNear(joystick.ScreenPointForAxes({0, 0.5f}), scaledBase + glm::vec2(0, 55.0f * 2 / 3));
    input.Release(0, scaledBase);
}

TEST_F(JoystickTest, APanelThatTakesEveryTouchHidesTheFarmJoystickFromTheThumb) {
    UiGroup& potPanel = ui.MakePanel(canvas, "PotPanel");
    Joystick& stir = ui.MakeJoystick(potPanel, "PotJoystick", {0, 0}, {400, 400});
    input.Press(0, base);  // on the farm joystick's spot, but the panel is above it
    // The panel's own joystick spans y from 760 to 1160, so the press at y = 360 meets only the
    // panel and stops there.
    EXPECT_FALSE(joystick.IsHeld());
    input.Release(0, base);
    input.Press(0, {540, 960});
    input.Move(0, {540 + 110, 960 + 110});
    ExpectNear(stir.Direction(), {0.70710678f, 0.70710678f});
    input.Release(0, {540, 960});
    potPanel.SetBlocksInput(false);  // the mix is over
    input.Press(0, base);
    EXPECT_TRUE(joystick.IsHeld());
}

TEST_F(JoystickTest, NonFiniteInputIsIgnored) {
    input.Press(0, base);
    // A NaN move leaves the direction as it was. A release at infinity doesn't count as lifting,
    // so the hold lasts until a release with finite coordinates.
    input.Move(0, {std::nanf(""), 0});
    ExpectNear(joystick.Direction(), {0, 0});
    input.Move(0, base + glm::vec2(110, 0));
    input.Release(0, {INFINITY, 0});
    EXPECT_TRUE(joystick.IsHeld());
    input.Release(0, base);
    EXPECT_FALSE(joystick.IsHeld());
}

TEST_F(JoystickTest, ACopiedJoystickUsesItsOwnBaseAndKnob) {
    auto& panel = ui.MakeRect(canvas, "PotPanel", {0, 600}, {600, 600});
    Joystick& original = ui.MakeJoystick(panel, "PotJoystick", {0, 0}, {400, 400}, JoystickMode::Dynamic);
    original.SetRadius(80);
    // The copy's base and knob references must lead to the copied children. If they still led to
    // the original's, dragging the copy would move the original's knob.
    SceneObject& copy = scene.Instantiate(panel.Owner(), &canvas.GetTransform());
    auto* copied = copy.FindChild("PotJoystick")->GetComponent<Joystick>();
    ASSERT_NE(copied, &original);
    EXPECT_EQ(&copied->Background()->Owner(), copy.FindChild("PotJoystick/PotJoystickBase"));
    EXPECT_EQ(&copied->Handle()->Owner(), copy.FindChild("PotJoystick/PotJoystickBase/PotJoystickKnob"));
    EXPECT_FALSE(copied->Background()->Owner().ActiveSelf());
    EXPECT_EQ(copied->Radius(), 80.0f);
    EXPECT_EQ(copied->Mode(), JoystickMode::Dynamic);
    // The copy is the later sibling, so it is on top and takes the thumb.
    input.Press(0, {540, 1560});
    EXPECT_TRUE(copied->IsHeld());
    EXPECT_FALSE(original.IsHeld());
    // 80 pixels is full deflection only because the radius was copied too; with a radius of 110 it
    // would read about 0.73.
    input.Move(0, {540, 1560 + 80});
    ExpectNear(copied->Direction(), {0, 1});
    input.Release(0, {540, 1640});
}
