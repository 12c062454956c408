/*
 * Tests the scripted player, which presses buttons and joysticks by name or by pixel and runs
 * frames between. A component in the scene samples the joystick once a frame, so its list shows
 * both the direction and the number of frames that passed. The same actions are tried first as
 * direct calls and then as text commands. Text errors must carry the line number.
 */
#include <gtest/gtest.h>

#include "platform/input/input_script.hpp"
#include "platform/input/pointer_input.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/ui_input.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/ui_builder.hpp"

using namespace Platform;
using KestrelTest::SceneContext;
using KestrelTest::UiBuilder;

namespace {

/// Walks along the joystick like the character does, recording the axes every frame.
class Walker : public Component {
public:
    // Set by the fixture's SetUp; it must not be null when the first frame runs.
    Joystick* joystick = nullptr;
    std::vector<glm::vec2> seen;

protected:
    void OnUpdate() override { seen.push_back(joystick->Direction()); }
};

class InputScriptTest : public ::testing::Test {
protected:
    // The members build on one another in this order: scene, builder, canvas, left half, joystick.
    // MakeDynamicJoystick reads ui and leftHalf, so it has to be called after both are
    // initialised.
    SceneContext context;
    Scene& scene = context.GetScene();
    UiBuilder ui{scene};
    Canvas& canvas = ui.MakeCanvas();
    RectTransform& leftHalf = ui.MakeFill(canvas, "LeftHalf");
    Joystick& joystick = MakeDynamicJoystick();
    RectTransform& buttons = ui.MakeFill(canvas, "InteractionButtons");
    Button& touch = ui.MakeButton(canvas, "Touch", {0, -800});
    Walker& walker = scene.CreateObject("character").AddComponent<Walker>();
    InputScript input{scene};

    Joystick& MakeDynamicJoystick() {
        // Anchors from 0 to 0.5 limit this area to the left half of the canvas. The joystick then
        // stretches over all of it, so a press on any uncovered spot there can grab it.
        leftHalf.SetAnchors({0, 0}, {0.5f, 1});
        Joystick& made = ui.MakeJoystick(leftHalf, "Joystick", {0, 0}, {0, 0}, JoystickMode::Dynamic);
        made.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        return made;
    }
    void SetUp() override { walker.joystick = &joystick; }
};

}  // namespace

TEST_F(InputScriptTest, TapsAButtonByNameAndTellsWhetherItClicked) {
    EXPECT_TRUE(input.TapButton("Touch"));
    EXPECT_EQ(touch.ClickCount(), 1);
    touch.SetInteractable(false);
    // A button that exists but does not click gives false; only an unknown name throws.
    EXPECT_FALSE(input.TapButton("Touch"));
    touch.SetInteractable(true);
    UiGroup& panel = ui.MakePanel(canvas, "Panel");  // covers it
    EXPECT_FALSE(input.TapButton("Canvas/Touch"));
    // A fully transparent panel no longer blocks, so the tap gets through to the button beneath.
    // The name may also be given as a path from the canvas.
    panel.SetAlpha(0);
    EXPECT_TRUE(input.TapButton("Canvas/Touch"));
    try {
        input.TapButton("Nope");
        FAIL() << "expected an error";
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "No button named 'Nope'");
    }
}

TEST_F(InputScriptTest, PushesTheJoystickForAGivenNumberOfFrames) {
    input.PushJoystick("Joystick", {1, 0}, 5);
    input.Frames(2);
    // Five pushed frames plus two idle ones. The push lets go by itself, so the last two samples
    // are zero.
    ASSERT_EQ(walker.seen.size(), 7u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(walker.seen[i], glm::vec2(1, 0)) << i;
    EXPECT_EQ(walker.seen[5], glm::vec2(0, 0));
    EXPECT_EQ(walker.seen[6], glm::vec2(0, 0));
}

TEST_F(InputScriptTest, HoldsTheJoystickWhileTappingAButton) {
    input.GrabJoystick("Joystick", {0, 1});
    input.Frames(1);
    // The tap uses another finger and leaves the joystick held. Only the three Frames calls add
    // samples; grabbing, tapping, moving and releasing take no frame of their own.
    EXPECT_TRUE(input.TapButton("Touch"));
    input.MoveJoystick({-0.5f, 0});
    input.Frames(1);
    input.ReleaseJoystick();
    input.Frames(1);
    ASSERT_EQ(walker.seen.size(), 3u);
    EXPECT_EQ(walker.seen[0], glm::vec2(0, 1));
    EXPECT_NEAR(walker.seen[1].x, -0.5f, 1e-5f);
    EXPECT_EQ(walker.seen[2], glm::vec2(0, 0));
}

TEST_F(InputScriptTest, FindsAFreeSpotWhenAButtonCoversTheAreaCentre) {
    ui.MakeButton(buttons, "Station", {-270, 0}, {300, 300});  // right over the left half's centre
    // The button spans 300 pixels around the centre of the left half, so a press there would hit
    // it. The grab has to start elsewhere in the area and still give the exact direction.
    input.PushJoystick("Joystick", {0, -1}, 1);
    ASSERT_EQ(walker.seen.size(), 1u);
    EXPECT_EQ(walker.seen[0], glm::vec2(0, -1));
    // An inactive joystick is found by name but cannot be pressed, which is a different error from
    // an unknown name.
    joystick.Owner().SetActive(false);
    try {
        input.GrabJoystick("Joystick", {1, 0});
        FAIL() << "expected an error";
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Joystick 'Joystick' can't be reached");
    }
}

TEST_F(InputScriptTest, RunsAScript) {
    // The first two frames walk right, the third comes after let-go and reads zero, and the
    // joystick command adds two upward frames: five samples. The press and release at (540, 160)
    // hit Touch, which sits 800 below the centre (540, 960), so it counts two clicks with the tap.
    // The screen size changes last, after the pixel positions have been used.
    input.Run(R"(
        # walk right, tap while walking, then stop
        grab Joystick 1 0
        frames 2
        tap Touch
        let-go
        frames 1
        joystick Joystick 0 1 2
        press 4 540 160
        release 4 540 160
        screen 720 1280
    )");
    EXPECT_EQ(touch.ClickCount(), 2);
    EXPECT_EQ(walker.seen, (std::vector<glm::vec2>{{1, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 1}}));
    EXPECT_EQ(Screen::Of(scene).Width(), 720);
}

TEST_F(InputScriptTest, ScriptErrorsNameTheLine) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 1\nfly away", "line 2: unknown command 'fly'"},
        {"frames", "line 1: 'frames' needs a count of 0 or more"},
        {"frames -2", "line 1: 'frames' needs a count of 0 or more"},
        {"tap", "line 1: 'tap' needs a button name"},
        {"tap Missing", "line 1: No button named 'Missing'"},
        {"joystick Joystick 1", "line 1: 'joystick' needs a name and two axes"},
        {"joystick Joystick 1 0", "line 1: 'joystick' needs a frame count of 0 or more"},
        {"press 1 x 2", "line 1: 'press' needs a finger and a pixel x y"},
        {"release 7 0 0", "line 1: finger 7 is not down"},
        {"move 7 0 0", "line 1: finger 7 is not down"},
        {"press 1 5 5\npress 1 6 6", "line 2: finger 1 is already down"},
        {"\n\nframes 1 2", "line 3: unexpected '2' after 'frames'"},
        {"screen 0 10", "line 1: 'screen' needs a width and a height of 1 or more"},
    };
    for (const auto& c : cases) {
        try {
            input.Run(c.script);
            ADD_FAILURE() << "no error for: " << c.script;
        } catch (const ArgumentException& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    touch.SetInteractable(false);
    // In a script a tap that does not click is an error, whereas TapButton only returns false.
    EXPECT_THROW(input.Run("tap Touch"), ArgumentException);
}

TEST_F(InputScriptTest, PressEventsSayWhetherTheUiTookThem) {
    std::vector<bool> overUi;
    // The connection is held in a variable because dropping it would end the subscription before
    // the taps.
    auto connection =
        PointerInput::Of(scene).Pressed.Connect([&](const PointerEvent&, bool ui) { overUi.push_back(ui); });
    // At x 800 this is outside the joystick's half, which ends at 540. The button container fills
    // the canvas here, yet it does not count as UI taking the press.
    PointerInput::Of(scene).Tap(5, {800, 1500});  // right half, no UI there
    PointerInput::Of(scene).Tap(5, touch.GetComponent<RectTransform>()->ScreenCenter());
    EXPECT_EQ(overUi, (std::vector<bool>{false, true}));
}
