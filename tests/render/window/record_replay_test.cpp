// A live game recorded through the window's input path (`GameInput`, with frames of varying
// length) and played back by the program (`--replay`): the same saved profile, byte for byte, and
// the same final picture. The live picture is drawn in-process on a surfaceless GL, the replay's
// by the program under Xvfb; both are Mesa's software rasteriser.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/window/game_input.hpp"
#include "app/window/game_renderer.hpp"
#include "app/window/game_session.hpp"
#include "app/window/png_file.hpp"
#include "app/window/recording.hpp"
#include "backbone/users/components/nickname_component.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "backbone/users/user_manager.hpp"
#include "game/ui/settings/nickname_field.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/input/pointer_input.hpp"
#include "platform/render_gl/gl_renderer.hpp"
#include "platform/render_gl/offscreen_target.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "tests/render/render_gl/gl_test_context.hpp"
#include "tests/render/window/program_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using Orchardly::GameInput;
using Orchardly::Picture;
using Orchardly::RecordingStart;

const std::string kAssets = std::string(KESTREL_SOURCE_DIR) + "/assets";
const glm::ivec2 kScreen{360, 640};

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A player at the window: frames of uneven length (as the wall clock gives them), taps and
/// drags with the mouse and with fingers, keys and typing, all through the window's input.
class LivePlayer {
public:
    explicit LivePlayer(GameInput& input) : _input(input) {}

    void Frames(int count) {
        for (int i = 0; i < count; ++i, ++_frame)
            _input.Frame(0.009 + 0.0037 * static_cast<double>((_frame * 7) % 5));
    }
    glm::vec2 Centre(const std::string& path) {
        Platform::SceneObject* object = _input.GetScene().Find(path);
        if (!object) throw std::runtime_error("no " + path);
        return object->GetComponent<Platform::RectTransform>()->ScreenCenter();
    }
    void Tap(const std::string& path, int finger = Platform::PointerInput::kMouse) {
        glm::vec2 at = Centre(path);
        _input.Press(finger, at);
        Frames(2);
        _input.Release(finger, at);
        Frames(3);
    }
    void Drag(int finger, glm::vec2 from, glm::vec2 by, int frames) {
        _input.Press(finger, from);
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            _input.Move(finger, from + by * (static_cast<float>(i) / static_cast<float>(frames)));
            Frames(1);
        }
        _input.Release(finger, from + by);
        Frames(1);
    }

private:
    GameInput& _input;
    int _frame = 0;
};

Picture Draw(Platform::Scene& scene) {
    auto renderer = Orchardly::MakeGameRenderer(kAssets);
    Platform::OffscreenTarget target(kScreen, 4);
    target.Bind();
    renderer->Render(scene, kScreen);
    return Picture{target.Size(), target.ReadPixels()};
}

std::string NicknameOf(Platform::Scene& scene) {
    using namespace Tavrin::Kestrel::Backbone::Users;
    auto* manager = scene.FindComponent<UserManager>(true);
    return manager->Carrier()->Current()->GetComponent<Components::NicknameComponent>().Nickname().value_or(
        "");
}

}  // namespace

TEST(RecordReplay, ALiveGameRecordedPlaysBackToTheSameProfileAndPicture) {
    KestrelTest::GlTestContext gl;
    if (!gl.Ready()) GTEST_SKIP() << "No surfaceless OpenGL ES 3 context on this machine";
    if (!OrchardlyTest::Installed("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    Platform::LogCapture logs;
    KestrelTest::TempFolder temp;
    std::string live = temp.File("live"), replayed = temp.File("replayed");
    std::filesystem::create_directories(live);
    std::filesystem::create_directories(replayed);
    Platform::PersistentData::SetOverride(live);

    // The game as `--record` starts it: the header, then the input from the first frame on.
    std::ofstream recording(temp.File("game.rec"), std::ios::binary);
    RecordingStart start = RecordingStart::Now("farm");
    recording << start.Text();
    start.BeforeLoad();
    Picture seen;
    std::string nickname;
    {
        Orchardly::GameSession session(kAssets, "farm", true);
        Platform::Scene& scene = session.GetScene();
        GameInput input(scene);
        input.Resize(kScreen);
        start.AfterLoad(input.Script());
        input.RecordInto([&](std::string_view lines) { recording << lines; });
        LivePlayer player(input);

        player.Frames(20);
        // The settings: a slider dragged, a nickname typed (with a slip mended), the panel closed.
        player.Tap("Canvas/SettingsGear");
        player.Frames(25);
        auto* slider = scene.Find("Canvas/SettingsPanel/Window/Master/Slider");
        ASSERT_NE(slider, nullptr);
        player.Drag(3, player.Centre("Canvas/SettingsPanel/Window/Master/Slider"),
                    {-0.3f * slider->GetComponent<Platform::RectTransform>()->Width(), 0.0f}, 6);
        player.Tap("Canvas/SettingsPanel/Window/NicknameField");
        ASSERT_TRUE(Internal::Scripts::UI::Settings::NicknameField::AnyEditing(scene));
        input.TypeText("Ann Le");
        input.TypeCodePoint(U'x');
        player.Frames(2);
        input.Backspace();
        input.TypeText("e #1 \xc3\xa9");
        input.Enter();
        player.Frames(3);
        player.Tap("Canvas/SettingsPanel/Window/Close");
        player.Frames(25);
        // A walk: the keys, then the joystick with a finger, a long frame and one of no time.
        input.Keys({1.0f, 0.0f});
        player.Frames(30);
        input.Keys({0.0f, 0.0f});
        input.Frame(0.1);
        input.Frame(0.0);
        auto* joystick = scene.FindComponent<Platform::Joystick>();
        ASSERT_NE(joystick, nullptr);
        player.Drag(0, joystick->GetComponent<Platform::RectTransform>()->ScreenCenter(), {0.0f, 60.0f}, 40);
        // The window minimised with a finger down, and back; the focus lost with one down.
        input.Press(5, {100.0f, 100.0f});
        input.Pause(true);
        player.Frames(3);
        input.Pause(false);
        input.Press(6, {120.0f, 300.0f});
        input.CancelAll();
        player.Frames(20);
        seen = Draw(scene);
        nickname = NicknameOf(scene);
        scene.ApplicationQuit();
        input.RecordInto(nullptr);
    }
    recording.close();
    Platform::PersistentData::SetOverride("");
    EXPECT_EQ(nickname, "Ann Lee #1 \xc3\xa9");
    std::string profile = Bytes(live + "/main.save");
    ASSERT_FALSE(profile.empty());

    std::string text = Bytes(temp.File("game.rec"));
    for (const char* line :
         {"\nframe 0.1", "\nframe 0\n", "\ntype Ann%20Le\n", "\ntype x\n", "\nkey backspace\n",
          "\ntype e%20%231%20%C3%A9\n", "\nkey enter\n", "\npause\n", "\nresume\n", "\ncancel\n",
          "\nkeys 1 0\n", "\nscreen 360 640\n", "\npress 3 ", "\nrelease 0 "})
        EXPECT_NE(text.find(line), std::string::npos) << line;

    OrchardlyTest::Outcome outcome = OrchardlyTest::Shell(
        OrchardlyTest::GameCommand("--data-dir '" + replayed + "' --replay '" + temp.File("game.rec") +
                                       "' --screenshot '" + temp.File("replayed.png") + "'",
                                   "xvfb-run -a -s '-screen 0 360x640x24 -noreset' "));
    if (outcome.status != 0 && outcome.output.find("Xvfb failed to start") != std::string::npos)
        GTEST_SKIP() << "No display server can be started: " << outcome.output;
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_EQ(Bytes(replayed + "/main.save"), profile);

    Picture replay = Orchardly::ReadPng(temp.File("replayed.png"));
    ASSERT_EQ(replay.size, seen.size);
    int differing = 0;
    for (int y = 0; y < seen.size.y; ++y)
        for (int x = 0; x < seen.size.x; ++x)
            for (int c = 0; c < 3; ++c)
                if (seen.At(x, y)[c] != replay.At(x, y)[c]) {
                    ++differing;
                    break;
                }
    EXPECT_EQ(differing, 0) << "pixels that differ between the live game and its replay";
    EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
}
