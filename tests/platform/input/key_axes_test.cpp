/*
 * Feeds key axes to on-screen joysticks and checks the direction they report. A test calls Set on
 * the scene's KeyAxes, or runs an input script with "keys" lines, then reads the joystick's
 * Direction and its knob position. Finger presses go through PointerInput on the same scene, so
 * the two sources can compete for one joystick.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/epsilon.hpp>

#include "platform/input/input_script.hpp"
#include "platform/input/key_axes.hpp"
#include "platform/input/pointer_input.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/ui_builder.hpp"

using namespace Platform;
using KestrelTest::SceneContext;
using KestrelTest::UiBuilder;

namespace {

// Compares per component, so a NaN on either side fails the check instead of slipping through.
void ExpectNear(glm::vec2 a, glm::vec2 b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-5f)))
        << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// Members are built in declaration order, and the later ones need the scene, the builder or the
// canvas above them. Keep that order when adding one.
class KeyAxesTest : public ::testing::Test {
protected:
    SceneContext context;
    Scene& scene = context.GetScene();
    UiBuilder ui{scene};
    Canvas& canvas = ui.MakeCanvas();
    Joystick& joystick = ui.MakeJoystick(canvas, "Joystick", {0, -600}, {400, 400});  // base at (540, 360)
    KeyAxes& keys = KeyAxes::Of(scene);
    PointerInput& input = PointerInput::Of(scene);
};

}  // namespace

TEST_F(KeyAxesTest, DirectionKeysMakeAxes) {
    // About 0.7071: d * d + d * d = 1, so a diagonal has the same length as a single key.
    const float d = std::sqrt(0.5f);
    struct Case {
        bool left, right, down, up;
        glm::vec2 axes;
    } cases[] = {
        {false, false, false, false, {0, 0}}, {true, false, false, false, {-1, 0}},
        {false, true, false, false, {1, 0}},  {false, false, true, false, {0, -1}},
        {false, false, false, true, {0, 1}},  {false, true, false, true, {d, d}},
        {true, false, true, false, {-d, -d}}, {true, true, false, false, {0, 0}},
        {true, true, true, false, {0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << c.right << c.down << c.up);
        ExpectNear(KeyAxes::FromKeys(c.left, c.right, c.down, c.up), c.axes);
    }
}

TEST_F(KeyAxesTest, KeysSteerTheJoystickAndMoveItsKnobUntilReleased) {
    keys.Set({1, 0});
    ExpectNear(joystick.Direction(), {1, 0});
    ExpectNear(joystick.Handle()->AnchoredPosition(), {110, 0});
    keys.Set({3, 4});  // cut to length 1
    // {3, 4} has length 5, giving 3/5 and 4/5. Axes() reports the cut value too, not the one
    // passed in.
    ExpectNear(joystick.Direction(), {0.6f, 0.8f});
    ExpectNear(keys.Axes(), {0.6f, 0.8f});
    keys.Set({0.05f, 0});  // inside the dead zone
    ExpectNear(joystick.Direction(), {0, 0});
    // A NaN on one axis voids the pair: the good 1 on the other axis must not get through.
    keys.Set({NAN, 1});
    ExpectNear(joystick.Direction(), {0, 0});
    keys.Set({0, 0});
    ExpectNear(joystick.Direction(), {0, 0});
    ExpectNear(joystick.Handle()->AnchoredPosition(), {0, 0});
}

TEST_F(KeyAxesTest, AFingerTakesOverFromTheKeysAndHandsBackWhenItLifts) {
    keys.Set({0, 1});
    input.Press(0, {540, 360});
    // x = 430 is 110 left of the base, a full tilt, and the finger later lifts at that same point.
    input.Move(0, {540 - 110, 360});
    ExpectNear(joystick.Direction(), {-1, 0});
    keys.Set({0, -1});  // keys change while the thumb holds it: the thumb rules
    ExpectNear(joystick.Direction(), {-1, 0});
    input.Release(0, {430, 360});
    // No Set follows the release, so the joystick must pick up the keys' latest value, not the {0,
    // 1} from before the press.
    ExpectNear(joystick.Direction(), {0, -1});
}

TEST_F(KeyAxesTest, OnlyJoysticksAFingerCouldReachGetTheKeys) {
    UiGroup& potPanel = ui.MakePanel(canvas, "PotPanel");
    Joystick& stir = ui.MakeJoystick(potPanel, "PotJoystick", {0, 0}, {400, 400});
    potPanel.SetBlocksInput(false);  // the pot panel is closed: its joystick takes nothing
    keys.Set({1, 0});
    ExpectNear(joystick.Direction(), {1, 0});
    ExpectNear(stir.Direction(), {0, 0});
    joystick.Owner().SetActive(false);  // the minigame hides the farm joystick: it lets go
    potPanel.SetBlocksInput(true);
    // Same axes as the last Set, yet they must reach the pot joystick, which could not take them
    // then.
    keys.Set({1, 0});
    ExpectNear(stir.Direction(), {1, 0});
    joystick.Owner().SetActive(true);
    // Turning it back on does not replay the held keys; it rests until the next Set.
    ExpectNear(joystick.Direction(), {0, 0});
}

TEST_F(KeyAxesTest, ScriptsHoldKeysAcrossFrames) {
    std::vector<glm::vec2> seen;
    InputScript script(scene);
    script.SetFrameCallback([&] { seen.push_back(joystick.Direction()); });
    // The "keys" lines take no frame themselves: two frames at -1 and one at 0 give three entries.
    script.Run("keys -1 0\nframes 2\nkeys 0 0\nframes 1\n");
    EXPECT_EQ(seen, (std::vector<glm::vec2>{{-1, 0}, {-1, 0}, {0, 0}}));
    EXPECT_THROW(script.Run("keys 1"), ArgumentException);
    try {
        script.Run("keys 1");
    } catch (const ArgumentException& error) {
        EXPECT_STREQ(error.what(), "line 1: 'keys' needs two axes");
    }
}

// The keys reach the joysticks enabled now, however they came and went: made after the first
// keys, turned off and on, destroyed.
TEST_F(KeyAxesTest, KeysFollowJoysticksAsTheyAreMadeTurnedOffAndDestroyed) {
    keys.Set({1, 0});
    Joystick& later = ui.MakeJoystick(canvas, "Later", {0, 600}, {400, 400});
    // The second Set must find the new joystick with no registering step in the test.
    keys.Set({0, 1});
    ExpectNear(later.Direction(), {0, 1});
    ExpectNear(joystick.Direction(), {0, 1});

    later.SetEnabled(false);
    ExpectNear(later.Direction(), {0, 0});
    keys.Set({-1, 0});
    ExpectNear(later.Direction(), {0, 0});
    later.SetEnabled(true);
    keys.Set({0, -1});
    ExpectNear(later.Direction(), {0, -1});

    scene.Destroy(later.Owner());
    context.Step();  // reclaimed at the frame's end
    keys.Set({1, 0});
    ExpectNear(joystick.Direction(), {1, 0});
    // From the Step on, the reference later must not be used; the list may hold no pointer to it
    // either.
    EXPECT_EQ(EnabledJoysticks::Of(scene).List(), (std::vector<Joystick*>{&joystick}));
}
