#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/window/game_script.hpp"
#include "app/window/game_session.hpp"
#include "game/ui/settings/pause_panel.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input_script.hpp"
#include "platform/input/pointer_input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen.hpp"
#include "tests/support/temp_folder.hpp"

using namespace Platform;
using Orchardly::GameScript;
using Orchardly::GameSession;

namespace {

const std::string kAssets = std::string(KESTREL_SOURCE_DIR) + "/assets";

// The log capture is declared before the session so that it already listens while the scene loads.
// The scene reference and the input script then depend on the session, so this order has to stay.
struct ScriptedShowcase {
    LogCapture logs;
    GameSession session{kAssets, "showcase"};
    Scene& scene = session.GetScene();
    InputScript input{scene, 1.0 / 60.0};

    explicit ScriptedShowcase(int width, int height) {
        // The size is set before the first frame, so that the frame lays the canvas out for this
        // window and the button's position can be read.
        Screen::Of(scene).SetSize(width, height);
        input.Frames(1);
    }
    Button& Fade() { return *scene.Find("Canvas/FadeButton")->GetComponent<Button>(); }
};

std::string Refusal(const std::string& script) {
    ScriptedShowcase showcase(720, 1280);
    try {
        GameScript::Run(showcase.input, script);
    } catch (const ArgumentException& error) {
        return error.what();
    }
    // Matches none of the expected messages, so a script that was wrongly accepted shows up as a
    // plain mismatch.
    return "(ran)";
}

}  // namespace

// The same recorded touches hit the same button at any window size, upright or on its side, and
// on a taller phone: points are in the design layout, y from the top, scaled as the canvas is.
TEST(GameScript, PointsAreInTheDesignLayoutAtAnyWindowSize) {
    // Where the fade button's centre is in the design layout.
    glm::vec2 design;
    {
        ScriptedShowcase reference(1080, 1920);
        glm::vec2 centre = reference.Fade().GetComponent<RectTransform>()->ScreenCenter();
        design = {centre.x, 1920.0f - centre.y};
    }
    std::string at = std::to_string(design.x) + " " + std::to_string(design.y);
    for (glm::ivec2 size : {glm::ivec2(360, 640), glm::ivec2(720, 1280), glm::ivec2(1440, 2560),
                            glm::ivec2(1280, 720), glm::ivec2(1920, 1080), glm::ivec2(1080, 2340)}) {
        ScriptedShowcase showcase(size.x, size.y);
        GameScript::Run(showcase.input, "press 3 " + at + "\nframes 1\nrelease 3 " + at + "\n");
        EXPECT_EQ(showcase.Fade().ClickCount(), 1) << size.x << "x" << size.y;
        EXPECT_TRUE(showcase.logs.Errors().empty());
    }
    // The design point under the screen's own pixels, on a screen of the design's shape.
    Scene scene;
    Screen::Of(scene).SetSize(720, 1280);
    EXPECT_EQ(GameScript::ToScreen(Screen::Of(scene), {0, 0}), glm::vec2(0, 1280));
    EXPECT_EQ(GameScript::ToScreen(Screen::Of(scene), {540, 960}), glm::vec2(360, 640));
    // Landscape: scaled from the short side as the canvas is (2/3 of a pixel per unit here); a
    // corner stays in its corner, the centre in the centre, a point near the top edge keeps its
    // distance to it, one near the middle its offset from the centre.
    Screen::Of(scene).SetSize(1280, 720);
    struct Case {
        glm::vec2 design, screen;
    } cases[] = {{{0, 1920}, {0, 0}},
                 {{1080, 0}, {1280, 720}},
                 {{540, 960}, {640, 360}},
                 {{120, 90}, {80, 660}},
                 {{690, 1110}, {740, 260}}};
    for (const Case& c : cases) {
        const glm::vec2 mapped = GameScript::ToScreen(Screen::Of(scene), c.design);
        EXPECT_NEAR(mapped.x, c.screen.x, 1e-3f) << c.design.x << " " << c.design.y;
        EXPECT_NEAR(mapped.y, c.screen.y, 1e-3f) << c.design.x << " " << c.design.y;
    }
}

TEST(GameScript, RefusesLinesNoRecordingCouldHoldWithTheirNumber) {
    // Comments and blank lines count towards the line number, so it matches what an editor shows.
    // "nan" is refused as not being an axis at all, since a NaN could slip through a plain range
    // comparison. The last case depends on state left by the line before it: the finger is still
    // down.
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 1\njoystick Joystick 5 0 10\n", "line 2: axis 5 is outside -1..1"},
        {"grab Joystick 0 -1.5\n", "line 1: axis -1.5 is outside -1..1"},
        {"keys nan 0\n", "line 1: 'keys' needs two axes"},
        {"# a comment\n\nscreen 100000 100000\n", "line 3: screen 100000x100000 is larger than 8192x8192"},
        {"press 0 5000 300\n", "line 1: point 5000 300 is off the 1080x1920 layout"},
        {"press 0 100 -1\n", "line 1: point 100 -1 is off the 1080x1920 layout"},
        {"frames 999999999\n", "line 1: 'frames' 999999999 is more than 1000000"},
        {"frames 1\nfly away\n", "line 2: unknown command 'fly'"},
        {"press 0 100 100\npress 0 100 100\n", "line 2: finger 0 is already down"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(c.script), c.message) << c.script;
}

TEST(GameScript, ScriptTextInMessagesIsEscapedAndShort) {
    // The name repeated is its first 80 bytes, escaped, then "…".
    std::string name = "\x1b[31mred" + std::string(500, 'x');
    EXPECT_EQ(Refusal("tap " + name + "\n"),
              "line 1: No button named '\\x1b[31mred" + std::string(72, 'x') + "\xe2\x80\xa6'");
    std::string longAxis = "2." + std::string(10000, '0');
    EXPECT_EQ(Refusal("keys 0 " + longAxis + "\n"),
              "line 1: axis 2." + std::string(78, '0') + "\xe2\x80\xa6 is outside -1..1");
}

// A recording may come from an editor that starts the file with a byte-order mark; its frames
// are counted for the whole script before any line runs.
TEST(GameScript, TakesAByteOrderMarkAndCountsTheFramesOfTheWholeScript) {
    ScriptedShowcase showcase(720, 1280);
    GameScript::Run(showcase.input, "\xef\xbb\xbfpress 3 10 10\nrelease 3 10 10\n");
    EXPECT_FALSE(PointerInput::Of(showcase.scene).IsDown(3));
    EXPECT_TRUE(showcase.logs.Errors().empty());

    auto before = showcase.scene.GetTime().FrameCount();
    EXPECT_EQ(Refusal("frames 600000\npress 3 10 10\njoystick Joystick 1 0 400001\n"),
              "line 3: the script's frames add up to more than 1000000");
    try {
        GameScript::Run(showcase.input, "frames 1\nframes 1000000\n");
        ADD_FAILURE() << "ran";
    } catch (const ArgumentException& error) {
        EXPECT_STREQ(error.what(), "line 2: the script's frames add up to more than 1000000");
    }
    EXPECT_EQ(showcase.scene.GetTime().FrameCount(), before) << "a refused script ran frames";
}

// `back` is Escape (the browser's back gesture): on the farm it opens the pause panel, whose
// game time stands still, and closes it again; it takes no words after it.
TEST(GameScript, BackOpensAndClosesTheFarmsPausePanel) {
    KestrelTest::TempFolder data;
    PersistentData::SetOverride(data.Path());
    LogCapture logs;
    auto session = std::make_unique<GameSession>(kAssets, "farm", true);
    Scene& scene = session->GetScene();
    Screen::Of(scene).SetSize(720, 1280);
    InputScript input{scene, 1.0 / 60.0};
    GameScript::Run(input, "frames 5\nback\nframes 30\n");
    auto* pause = scene.FindComponent<Internal::Scripts::UI::Settings::PausePanel>();
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->IsOpen());
    EXPECT_NEAR(scene.GetTime().TimeSinceStart(), 5.0 / 60.0, 1e-9);
    EXPECT_EQ(scene.GetTime().FrameCount(), 35u);
    GameScript::Run(input, "back\nframes 6\n");
    EXPECT_FALSE(pause->IsOpen());
    EXPECT_NEAR(scene.GetTime().TimeSinceStart(), 11.0 / 60.0, 1e-9);
    EXPECT_THROW(GameScript::Run(input, "back now\n"), ArgumentException);
    session.reset();
    PersistentData::SetOverride("");
    EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
}
