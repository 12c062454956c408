/*
 * Loads the shipped showcase scene through a game session, plays it by script and pointer, and
 * checks what a player would see change. The later tests cover what surrounds a session: shipped
 * files matching the writer's output, scene names turned into paths, and the search for the assets
 * folder. The fixture gives each of its tests a new session, already sized and run for one frame.
 * The expectations therefore depend on the shipped assets as well as on the code.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/window/game_session.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input_script.hpp"
#include "platform/input/key_axes.hpp"
#include "platform/input/pointer_input.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene_data/scene_writer.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_label.hpp"
#include "tests/support/temp_folder.hpp"

using namespace Platform;
using Orchardly::GameSession;

namespace {

const std::string kAssets = std::string(KESTREL_SOURCE_DIR) + "/assets";

class ShowcaseSceneTest : public ::testing::Test {
protected:
    // Declared before the session, so errors logged while the scene loads are captured too.
    LogCapture logs;
    GameSession session{kAssets, "showcase"};
    Scene& scene = session.GetScene();
    InputScript input{scene, 1.0 / 60.0};

    void SetUp() override {
        // Sized before the first frame, which then lays the interface out for this window; taps by
        // button name rely on that.
        Screen::Of(scene).SetSize(720, 1280);
        input.Frames(1);
    }
    std::string Counter() const {
        return scene.Find("Canvas/TopPanel/Counter")->GetComponent<TextLabel>()->Text();
    }
    glm::vec3 StandIn() const { return scene.Find("StandIn")->GetTransform().Position(); }
};

}  // namespace

TEST_F(ShowcaseSceneTest, LoadsEverythingItShowsWithoutAnError) {
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
    ASSERT_NE(Camera::Main(scene), nullptr);
    for (const char* path : {"Crate", "Pot/Liquid", "StandIn/Body", "TreeLeft/Crown/Leaves1", "World/Ground"})
        EXPECT_NE(scene.Find(path), nullptr) << path;
    EXPECT_EQ(scene.Find("Pot/Liquid")->GetComponent<Renderer>()->DrawMaterial(0).Shader(), "Liquid");
    EXPECT_TRUE(scene.Find("Pot/Bubbles")->GetComponent<ParticleEffect>()->IsPlaying());
    EXPECT_EQ(Counter(), "Taps: 0");
    // One frame has already run, but the timer rounds up, so the label still shows the full time.
    EXPECT_EQ(scene.Find("Canvas/TopPanel/Timer")->GetComponent<TextLabel>()->Text(), "01:10");
}

TEST_F(ShowcaseSceneTest, TheFloatingButtonCountsTaps) {
    input.Run("tap CrateButton\nframes 2\ntap CrateButton\n");
    EXPECT_EQ(Counter(), "Taps: 2");
    EXPECT_FALSE(scene.Find("Crate/Sparkles")->GetComponent<ParticleEffect>()->Particles().empty());
}

TEST_F(ShowcaseSceneTest, TheJoystickAndTheKeysWalkTheStandIn) {
    glm::vec3 start = StandIn();
    // Holds the stick for 30 frames, half a second. At 2.5 units a second that makes 1.25 units,
    // so the bound of 1 leaves some slack.
    input.Run("joystick Joystick 1 0 30\n");
    EXPECT_GT(StandIn().x, start.x + 1.0f);
    glm::vec3 moved = StandIn();
    // The keys go back to 0 so that the axis isn't left held. The check compares with the position
    // after the stick's walk, so that walk can't count for the keys.
    input.Run("keys 0 1\nframes 30\nkeys 0 0\nframes 1\n");
    EXPECT_GT(StandIn().z, moved.z + 1.0f);
}

TEST_F(ShowcaseSceneTest, TheSliderStirsTheLiquidAndTheFadeButtonFadesTheStandIn) {
    auto* slider = scene.Find("Canvas/Stir/Slider")->GetComponent<Platform::Slider>();
    Material& liquid = scene.Find("Pot/Liquid")->GetComponent<Renderer>()->Material();
    float before = liquid.GetFloat("_Depth");
    // Corner 2 is the top right one. Two pixels inwards keep the touch inside the slider while
    // still asking for nearly its full value.
    glm::vec2 right = glm::vec2(slider->GetComponent<RectTransform>()->WorldCorners()[2]) - glm::vec2(2, 2);
    PointerInput::Of(scene).Press(3, right);
    PointerInput::Of(scene).Release(3, right);
    // The touch moves the slider; the stirrer needs a frame to carry the new value over to the
    // material.
    input.Frames(1);
    EXPECT_GT(slider->Value(), 0.95f);
    EXPECT_GT(liquid.GetFloat("_Depth"), before);

    // 30 frames are half a second, enough for the fade to finish, so the end value can be compared
    // exactly.
    input.Run("tap FadeButton\nframes 30\n");
    EXPECT_FLOAT_EQ(scene.Find("StandIn/Body")->GetComponent<Renderer>()->Material().Alpha(), 0.15f);
}

// The showcase's files are in the form the scene writer gives, so tools can rewrite them.
TEST(GameSession, ShowcaseFilesAreInTheWrittenForm) {
    GameSession session(kAssets, "showcase");
    SceneWriter writer(&session.Templates());
    // No frame has run, so the scene is still as loaded. The comparison is exact: even a change in
    // spacing or key order in the file fails it.
    EXPECT_EQ(writer.WriteScene(session.GetScene()),
              Files::ReadAllText(kAssets + "/scenes/showcase.scene.json"));
    for (const std::string& name : session.Templates().Names()) {
        // Only templates whose names start with "Prop" are looked up in the showcase's own folder;
        // others are passed over.
        if (name.rfind("Prop", 0) != 0) continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(writer.WriteTemplate(*session.Templates().Find(name)),
                  Files::ReadAllText(kAssets + "/showcase/templates/" + name + ".template.json"));
    }
}

TEST(GameSession, NamesTheSceneItCannotFind) {
    try {
        GameSession session(kAssets, "orchard");
        FAIL() << "expected an error";
    } catch (const ArgumentException& error) {
        EXPECT_EQ(std::string(error.what()), "No scene 'orchard' in " + kAssets);
    }
}

TEST(GameSession, SceneNamesAndPaths) {
    // A bare name is placed in the assets' scenes folder and given the suffix. A name that already
    // ends in ".scene.json" is taken as a path as it stands, and the assets folder plays no part.
    EXPECT_EQ(GameSession::ScenePath("/a", "showcase"), "/a/scenes/showcase.scene.json");
    EXPECT_EQ(GameSession::ScenePath("/a", "other/farm.scene.json"), "other/farm.scene.json");
    EXPECT_EQ(GameSession::ScenePath("/a", "farm.scene.json"), "farm.scene.json");
}

TEST(GameSession, FindsTheAssetsGivenInTheEnvironmentOrNextToTheProgram) {
    namespace fs = std::filesystem;
    KestrelTest::TempFolder temp;
    fs::create_directories(fs::path(temp.Path()) / "game" / "bin");
    fs::create_directories(fs::path(temp.Path()) / "game" / "assets" / "scenes");
    // The program file itself is never created: the search works from its path alone and finds
    // "assets" beside the "bin" folder.
    std::string program = (fs::path(temp.Path()) / "game" / "bin" / "orchardly").string();
    const char* saved = std::getenv("ORCHARDLY_ASSETS");
    // Copied at once, because changing the environment may invalidate the pointer from getenv.
    // Afterwards the pointer serves only to tell an unset variable from an empty one.
    std::string keep = saved ? saved : "";
    // A value set on the developer's machine would otherwise win over the folder next to the
    // program.
    unsetenv("ORCHARDLY_ASSETS");
    EXPECT_EQ(GameSession::FindAssetsFolder("/given", program), "/given");
    EXPECT_EQ(fs::path(GameSession::FindAssetsFolder("", program)),
              fs::weakly_canonical(fs::path(temp.Path()) / "game" / "assets"));
    // The folder next to the program still exists, so this shows that the variable comes before
    // it.
    setenv("ORCHARDLY_ASSETS", "/from/environment", 1);
    EXPECT_EQ(GameSession::FindAssetsFolder("", program), "/from/environment");
    // The environment belongs to the whole test process, so it is put back for later tests. The
    // checks above are EXPECTs, which don't return early, so a failed one still gets here.
    if (saved)
        setenv("ORCHARDLY_ASSETS", keep.c_str(), 1);
    else
        unsetenv("ORCHARDLY_ASSETS");
}
