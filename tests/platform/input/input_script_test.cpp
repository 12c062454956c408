/*
 * Drives a small scene through InputScript, by direct calls and by script text, and reads the
 * outcome from what its components saw. Walker and Moments add an entry per frame, so the length
 * of their lists tells how many frames a command ran and the entries tell what was held meanwhile.
 * Direct calls report an unknown target with InvalidOperationException, while Run reports a
 * mistake as an ArgumentException that begins with the line number. A script whose frames exceed
 * the cap is refused before its first line runs.
 */
#include <gtest/gtest.h>

#include "platform/input/input_script.hpp"
#include "platform/input/pointer_input.hpp"
#include "platform/input/text_input.hpp"
#include "platform/random/random.hpp"
#include "platform/time/wall_clock.hpp"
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
    // Must be set before the first frame: OnUpdate follows it without a null check.
    Joystick* joystick = nullptr;
    std::vector<glm::vec2> seen;

protected:
    void OnUpdate() override { seen.push_back(joystick->Direction()); }
};

/// Records the application's pauses and the game time of every frame.
class Moments : public Component {
public:
    std::vector<std::string> seen;

protected:
    void OnUpdate() override {
        seen.push_back("frame at " + std::to_string(GetScene().GetTime().TimeSinceStart()));
    }
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
};

// Members are initialised in the order they are declared, and later ones build on earlier ones:
// the scene comes from the context, the canvas from the builder, the joystick from the left half.
// Moving a line up can make an initialiser use something that doesn't exist yet.
class InputScriptTest : public ::testing::Test {
protected:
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
        leftHalf.SetAnchors({0, 0}, {0.5f, 1});
        Joystick& made = ui.MakeJoystick(leftHalf, "Joystick", {0, 0}, {0, 0}, JoystickMode::Dynamic);
        made.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        return made;
    }
    void SetUp() override { walker.joystick = &joystick; }
};

}  // namespace

// False means that the button was found but didn't click, whether it is switched off or covered; a
// name that matches nothing throws instead. A panel at alpha 0 no longer blocks the button under
// it.
TEST_F(InputScriptTest, TapsAButtonByNameAndTellsWhetherItClicked) {
    EXPECT_TRUE(input.TapButton("Touch"));
    EXPECT_EQ(touch.ClickCount(), 1);
    touch.SetInteractable(false);
    EXPECT_FALSE(input.TapButton("Touch"));
    touch.SetInteractable(true);
    UiGroup& panel = ui.MakePanel(canvas, "Panel");  // covers it
    EXPECT_FALSE(input.TapButton("Canvas/Touch"));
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
    // PushJoystick runs the 5 frames itself and lets go before it returns, so with the 2 that
    // follow there are 7 entries: 0 to 4 held, 5 and 6 at rest.
    input.PushJoystick("Joystick", {1, 0}, 5);
    input.Frames(2);
    ASSERT_EQ(walker.seen.size(), 7u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(walker.seen[i], glm::vec2(1, 0)) << i;
    EXPECT_EQ(walker.seen[5], glm::vec2(0, 0));
    EXPECT_EQ(walker.seen[6], glm::vec2(0, 0));
}

TEST_F(InputScriptTest, HoldsTheJoystickWhileTappingAButton) {
    // The tap in between runs no frame and leaves the joystick held: the 3 entries come from the
    // three Frames(1) calls, and the move to -0.5 still works after the tap.
    input.GrabJoystick("Joystick", {0, 1});
    input.Frames(1);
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
    input.PushJoystick("Joystick", {0, -1}, 1);
    ASSERT_EQ(walker.seen.size(), 1u);
    EXPECT_EQ(walker.seen[0], glm::vec2(0, -1));
    joystick.Owner().SetActive(false);
    try {
        input.GrabJoystick("Joystick", {1, 0});
        FAIL() << "expected an error";
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Joystick 'Joystick' can't be reached");
    }
}

TEST_F(InputScriptTest, RunsAScript) {
    // Five frames run: two walking right, one after `let-go` and two for `joystick` with its count
    // of 2. The two clicks on Touch come from `tap` and from pressing and releasing finger 4 at
    // 540 160, a point on the button.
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
        {"frame", "line 1: 'frame' needs a frame time from 0 to 1 second"},
        {"frame -0.1", "line 1: 'frame' needs a frame time from 0 to 1 second"},
        {"frame 1.5", "line 1: 'frame' needs a frame time from 0 to 1 second"},
        {"frame nan", "line 1: 'frame' needs a frame time from 0 to 1 second"},
        {"frame 0.02 2", "line 1: unexpected '2' after 'frame'"},
        {"cancel x", "line 1: 'cancel' needs a finger, or nothing for every finger"},
        {"pause now", "line 1: unexpected 'now' after 'pause'"},
        {"key", "line 1: 'key' needs a key name: backspace or enter"},
        {"key escape", "line 1: unknown key 'escape' (backspace or enter)"},
        {"type", "line 1: 'type' needs text, with '%' only before two hex digits"},
        {"type 50%", "line 1: 'type' needs text, with '%' only before two hex digits"},
        {"type %G1", "line 1: 'type' needs text, with '%' only before two hex digits"},
        {"seed -1", "line 1: 'seed' needs a whole number from 0 to 18446744073709551615"},
        {"seed 18446744073709551616", "line 1: 'seed' needs a whole number from 0 to 18446744073709551615"},
        {"clock -5", "line 1: 'clock' needs milliseconds since 1970, 0 or more"},
        {"clock 12x", "line 1: 'clock' needs milliseconds since 1970, 0 or more"},
    };
    for (const auto& c : cases) {
        try {
            // The cases share one scene, so what an earlier case did can still show here. The
            // cases that expect finger 7 to be up rely on no case before them pressing it.
            input.Run(c.script);
            ADD_FAILURE() << "no error for: " << c.script;
        } catch (const ArgumentException& error) {
            // Both sides are C strings, which EXPECT_EQ would compare by address.
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // In a script a tap that doesn't click is an error, where TapButton just returns false.
    touch.SetInteractable(false);
    EXPECT_THROW(input.Run("tap Touch"), ArgumentException);
}

// No command waits longer than the cap, nor do all of a script's together; a refused script
// runs none of its frames.
TEST_F(InputScriptTest, FrameCountsAreCappedPerCommandAndPerScript) {
    // Counts too long for a 64-bit integer must still be reported as over the cap, not as
    // malformed. In the totals, 500000 + 499999 + 2 and 1000000 + 1 both come to 1000001, one too
    // many, and the error names the line that goes over.
    struct Case {
        std::string script;
        std::string message;
    } cases[] = {
        {"joystick Joystick 1 0 2147483647", "line 1: 'joystick' 2147483647 is more than 1000000"},
        {"frames 2\n# then\nframes 1000001", "line 3: 'frames' 1000001 is more than 1000000"},
        {"frames 99999999999999999999999", "line 1: 'frames' 99999999999999999999999 is more than 1000000"},
        {"frames " + std::string(200, '9'),
         "line 1: 'frames' " + std::string(80, '9') + "\xe2\x80\xa6 is more than 1000000"},
        {"frames 500000\ntap Touch\njoystick Joystick 1 0 499999\nframes 2",
         "line 4: the script's frames add up to more than 1000000"},
        {"grab Joystick 1 0\nframes 1000000\nlet-go\nframes 1",
         "line 4: the script's frames add up to more than 1000000"},
    };
    for (const auto& c : cases) {
        try {
            input.Run(c.script);
            ADD_FAILURE() << "no error for: " << c.script;
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.what(), c.message);
        }
        // A tap placed before the offending line must not have happened either, so the sum has to
        // be taken over the whole script before its first line runs.
        EXPECT_TRUE(walker.seen.empty()) << c.script;
        EXPECT_EQ(touch.ClickCount(), 0) << c.script;
    }
    // Up to the cap itself is a script's own business.
    EXPECT_NO_THROW(InputScript::CheckFrames("frames 1000000"));
    EXPECT_NO_THROW(InputScript::CheckFrames("frames 999999\njoystick Joystick 1 0 1\nframes 0"));
    EXPECT_THROW(InputScript::CheckFrames("frames 999999\njoystick Joystick 1 0 2"), ArgumentException);
    // A count that is no count is refused when its line runs, as before.
    for (const char* script : {"frames 5x", "frames -1", "frames +"}) {
        try {
            input.Run(script);
            ADD_FAILURE() << "no error for: " << script;
        } catch (const ArgumentException& error) {
            EXPECT_STREQ(error.what(), "line 1: 'frames' needs a count of 0 or more") << script;
        }
    }
}

// A byte-order mark that an editor put at the start is not part of the first command.
TEST_F(InputScriptTest, AByteOrderMarkAtTheStartIsSkipped) {
    // The literal is split because a hex escape takes in all the hex digits that follow it:
    // joined, the `f` of `frames` would become part of the last escape.
    input.Run(
        "\xef\xbb\xbf"
        "frames 2\ntap Touch\n");
    EXPECT_EQ(walker.seen.size(), 2u);
    EXPECT_EQ(touch.ClickCount(), 1);
    input.Run("\xef\xbb\xbf# only a comment\n");
    EXPECT_EQ(InputScript::WithoutByteOrderMark("\xef\xbb\xbf"
                                                "a"),
              "a");
    EXPECT_EQ(InputScript::WithoutByteOrderMark("\xef\xbb"), "\xef\xbb");
    // Anywhere else it is text like any other.
    try {
        input.Run(
            "frames 1\n\xef\xbb\xbf"
            "frames 1");
        ADD_FAILURE() << "ran";
    } catch (const ArgumentException& error) {
        EXPECT_STREQ(error.what(), "line 2: unknown command '\\xef\\xbb\\xbfframes'");
    }
}

// A refused line repeats at most the first 80 bytes of what it refuses, escaped, then "…".
TEST_F(InputScriptTest, RefusedTextIsRepeatedEscapedAndCutShort) {
    const std::string huge(10 * 1024 * 1024, 'a');
    const std::string cut = std::string(80, 'a') + "\xe2\x80\xa6";
    struct Case {
        std::string script;
        std::string message;
    } cases[] = {
        {huge, "line 1: unknown command '" + cut + "'"},
        {"frames 1 " + huge, "line 1: unexpected '" + cut + "' after 'frames'"},
        {"tap " + huge, "line 1: No button named '" + cut + "'"},
        {"joystick " + huge + " 1 0 1", "line 1: No joystick named '" + cut + "'"},
        {"grab " + huge + " 1 0", "line 1: No joystick named '" + cut + "'"},
        {"tap \x1b[2J", "line 1: No button named '\\x1b[2J'"},
    };
    for (const auto& c : cases) {
        try {
            input.Run(c.script);
            // Cut to 40 characters, as some scripts here are over 10 MiB long.
            ADD_FAILURE() << "no error for: " << c.script.substr(0, 40);
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
    // The limit counts bytes of the text given, not of the result: the 6 bytes of the first case
    // are under 10 and grow to 18 without being cut. A backslash is escaped as well, so a real one
    // can't be mistaken for the start of an escape. The ellipsis appears when something was left
    // out, so 80 bytes stay whole and 81 are cut.
    struct Excerpt {
        std::string text;
        std::size_t limit;
        std::string shown;
    } excerpts[] = {
        {"a\\b\n\xc3\xa9", 10, "a\\x5cb\\x0a\\xc3\\xa9"},
        {"abcdef", 3, "abc\xe2\x80\xa6"},
        {"abc", 3, "abc"},
        {std::string(80, 'z'), InputScript::kExcerpt, std::string(80, 'z')},
        {std::string(81, 'z'), InputScript::kExcerpt, std::string(80, 'z') + "\xe2\x80\xa6"},
    };
    for (const auto& e : excerpts)
        EXPECT_EQ(InputScript::Excerpt(e.text, e.limit), e.shown) << e.text;
}

// The lines a recorded game is made of: frames of their own length, the wall clock moving with
// them once set, the seed, the typed text and keys, pauses, fingers lifted without a click.
TEST_F(InputScriptTest, RunsTheLinesOfARecordedGame) {
    Moments& moments = scene.CreateObject("moments").AddComponent<Moments>();
    std::vector<std::string> typed;
    auto connection = TextInput::Of(scene).Typed.Connect([&](const TextInputEvent& edit) {
        typed.push_back(edit.kind == TextInputEvent::Kind::Text        ? "text " + edit.text
                        : edit.kind == TextInputEvent::Kind::Backspace ? "backspace"
                                                                       : "enter");
    });
    Random::SetSeed(7);
    // Kept to compare with after the script: `seed 7` must restart the same sequence, and nothing
    // that runs in the script's later frames may draw a number.
    float first = Random::Value();
    input.Run(R"(
        seed 7
        clock 1000
        frame 0.25
        frame 0.0009765625
        frame 0.0009765625
        pause
        resume
        frame 0
        type Ann%20L%C3%A9e%23%25
        key backspace
        key enter
        press 2 540 160
        press 3 100 100
        cancel 2
        frames 1
    )");
    EXPECT_FLOAT_EQ(Random::Value(), first);
    // In milliseconds, 1000 + 250 + 0.977 + 0.977 + 20 is about 1271.95, which reads as 1271.
    // Dropping the fraction at each frame would give 1270.
    EXPECT_EQ(WallClock::NowMilliseconds(), 1000 + 250 + 1 + 20);  // fractions carried over
    EXPECT_EQ(moments.seen,
              (std::vector<std::string>{"frame at 0.250000", "frame at 0.250977", "frame at 0.251953",
                                        "pause", "resume", "frame at 0.251953", "frame at 0.271953"}));
    EXPECT_EQ(typed, (std::vector<std::string>{"text Ann L\xc3\xa9"
                                               "e#%",
                                               "backspace", "enter"}));
    EXPECT_FALSE(PointerInput::Of(scene).IsDown(2));
    EXPECT_TRUE(PointerInput::Of(scene).IsDown(3));
    input.Run("cancel");
    EXPECT_FALSE(PointerInput::Of(scene).IsDown(3));
    // Finger 2 went down on Touch, at the point that gives a click in RunsAScript, so cancelling
    // must lift it without the click a release would give.
    EXPECT_EQ(touch.ClickCount(), 0);
    // A pause lets go of every finger, the joystick's too.
    input.Run("grab Joystick 1 0\npause\nresume\nframes 1");
    EXPECT_EQ(walker.seen.back(), glm::vec2(0, 0));
    WallClock::Set(0);  // as the other tests find it
}

// Text as `type` writes it reads back to the same bytes; only what would split a line or a word
// is escaped.
TEST(InputScriptText, EscapedTextReadsBackToTheSameBytes) {
    // Escapes stand for single bytes and are written with upper-case digits, though lower-case
    // ones are read too. The last text is given its length of 3, as it would otherwise end at the
    // zero byte.
    struct Case {
        std::string text, escaped;
    } cases[] = {
        {"Ann", "Ann"},
        {"Ann Lee", "Ann%20Lee"},
        {"#1 50%", "%231%2050%25"},
        {"Zo\xc3\xab\n\t", "Zo%C3%AB%0A%09"},
        {std::string("a\0b", 3), "a%00b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InputScript::EscapeText(c.text), c.escaped);
        std::string back;
        ASSERT_TRUE(InputScript::UnescapeText(c.escaped, back)) << c.escaped;
        EXPECT_EQ(back, c.text);
    }
    std::string back;
    EXPECT_TRUE(InputScript::UnescapeText("%c3%ab", back));
    EXPECT_EQ(back, "\xc3\xab");
    for (const char* bad : {"%", "%4", "a%zz"})
        EXPECT_FALSE(InputScript::UnescapeText(bad, back)) << bad;
}

// A recording's `frame` lines count toward the cap, one each.
TEST(InputScriptFrames, EachFrameLineCountsOne) {
    EXPECT_NO_THROW(InputScript::CheckFrames("frames 999999\nframe 0.02"));
    try {
        InputScript::CheckFrames("frames 999999\nframe 0.02\nframe 0.02");
        ADD_FAILURE() << "no error";
    } catch (const ArgumentException& error) {
        EXPECT_STREQ(error.what(), "line 3: the script's frames add up to more than 1000000");
    }
}

// Every command the script knows is listed in `kCommands` (the program's help lists them).
TEST_F(InputScriptTest, KnowsEveryListedCommand) {
    for (std::string_view command : InputScript::kCommands) {
        try {
            // With the stray `?` a command may run or be refused for its argument; either will do
            // as long as its name is recognised. The commands run in turn on one scene.
            input.Run(std::string(command) + " ?");
        } catch (const ArgumentException& error) {
            EXPECT_EQ(std::string(error.what()).find("unknown command"), std::string::npos) << error.what();
        }
    }
}

TEST_F(InputScriptTest, PressEventsSayWhetherTheUiTookThem) {
    std::vector<bool> overUi;
    // Inside the handler `ui` is the event's flag and hides the fixture's builder of the same
    // name.
    auto connection =
        PointerInput::Of(scene).Pressed.Connect([&](const PointerEvent&, bool ui) { overUi.push_back(ui); });
    PointerInput::Of(scene).Tap(5, {800, 1500});  // right half, no UI there
    PointerInput::Of(scene).Tap(5, touch.GetComponent<RectTransform>()->ScreenCenter());
    EXPECT_EQ(overUi, (std::vector<bool>{false, true}));
}
