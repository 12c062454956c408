// The farm's overlays (the tutorial's hint, the balance, the cart) make way for the minigames:
// they fade out while the farm's joystick is away or a minigame's panel shows.

#include <gtest/gtest.h>

#include "game/tutorial/overlay_hider.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_group.hpp"
#include "platform/ui/ui_input.hpp"
#include "tests/support/scene_context.hpp"

using Orchardly::Game::Tutorial::OverlayHider;

namespace {

// Builds a small canvas by hand: a joystick to watch, a minigame panel that starts inactive, and
// an overlay whose own group the hider fades. Each test begins after one step, with the overlay
// showing.
class OverlayHiderTest : public ::testing::Test {
protected:
    OverlayHiderTest() {
        Platform::Scene& scene = context.GetScene();
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
        joystick = &scene.CreateObject("Joystick", &canvas->GetTransform());
        panel = &scene.CreateObject("CutMinigamePanel", &canvas->GetTransform());
        panelGroup = &panel->AddComponent<Platform::UiGroup>();
        // Inactive from the start, so that only the joystick decides until a test turns the panel
        // on.
        panel->SetActive(false);
        overlay = &scene.CreateObject("Cart", &canvas->GetTransform());
        overlay->AddComponent<Platform::RectTransform>();
        group = &overlay->AddComponent<Platform::UiGroup>();
        cart = &overlay->AddComponent<Platform::Button>();
        hider = &overlay->AddComponent<OverlayHider>();
        hider->SetWatched(joystick);
        hider->SetPanels({Platform::Ref<Platform::SceneObject>(panel)});
        hider->SetGroup(group);
        // Lets the hider start with its references already set; the tests then change a running
        // hider.
        context.Step();
    }
    // Runs after each test, so an error logged anywhere in it fails that test too.
    ~OverlayHiderTest() override { EXPECT_TRUE(context.Logs().Errors().empty()); }

    KestrelTest::SceneContext context{0.01};
    Platform::SceneObject* canvas = nullptr;
    Platform::SceneObject* joystick = nullptr;
    Platform::SceneObject* panel = nullptr;
    Platform::UiGroup* panelGroup = nullptr;
    Platform::SceneObject* overlay = nullptr;
    Platform::UiGroup* group = nullptr;
    Platform::Button* cart = nullptr;
    OverlayHider* hider = nullptr;
};

TEST_F(OverlayHiderTest, FadesOutWhileTheJoystickIsAwayAndBackWhenItReturns) {
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(Platform::UiInput::IsReachable(*overlay));
    joystick->SetActive(false);
    // About half of the fade: 0.16 of 0.33 s leaves an alpha near 0.5 if it runs evenly, and the
    // bounds below leave room for frame steps.
    context.RunFor(0.16);
    EXPECT_TRUE(hider->IsHiding());
    EXPECT_GT(group->Alpha(), 0.3f);  // fading, over the UI's 0.33 s
    EXPECT_LT(group->Alpha(), 0.7f);
    // Brings the total to 0.36 s, just past the end of the fade.
    context.RunFor(0.2);
    EXPECT_EQ(group->Alpha(), 0.0f);
    // Hidden, it takes no taps: they go to the minigame below.
    EXPECT_FALSE(Platform::UiInput::IsReachable(*overlay));
    joystick->SetActive(true);
    context.RunFor(0.4);
    EXPECT_FALSE(hider->IsHiding());
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(Platform::UiInput::IsReachable(*overlay));
}

TEST_F(OverlayHiderTest, HidesWhileAMinigamePanelShowsEvenWithTheJoystickThere) {
    // The pot keeps the farm's joystick while its panel takes the stirring.
    struct Case {
        bool active;
        float alpha;
        bool hides;
    };
    // A panel counts as showing when it is active and its alpha is above zero, so 0.2 hides the
    // overlay as fully as 1. An active panel at alpha 0 and an inactive one at alpha 1 both let
    // the overlay show. The cases share one scene, so the third also covers the way back from
    // hidden.
    const Case cases[] = {{true, 1.0f, true}, {true, 0.2f, true}, {true, 0.0f, false}, {false, 1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "panel active " << c.active << ", alpha " << c.alpha);
        panel->SetActive(c.active);
        panelGroup->SetAlpha(c.alpha);
        // Longer than the 0.33 s fade, so the alpha has settled at one end before it is compared.
        context.RunFor(0.4);
        EXPECT_EQ(hider->IsHiding(), c.hides);
        EXPECT_EQ(group->Alpha(), c.hides ? 0.0f : 1.0f);
    }
}

TEST_F(OverlayHiderTest, StartsHiddenWithoutAFadeWhenTheSceneBeginsInAMinigame) {
    // A second overlay is needed because the fixture's hider has already started with the joystick
    // present. This one has no panels, so the joystick alone decides.
    Platform::SceneObject& other = context.GetScene().CreateObject("Balance", &canvas->GetTransform());
    auto& otherGroup = other.AddComponent<Platform::UiGroup>();
    auto& otherHider = other.AddComponent<OverlayHider>();
    otherHider.SetWatched(joystick);
    otherHider.SetGroup(&otherGroup);
    // Goes away before the new hider has run its first frame, as in a scene that opens inside a
    // minigame.
    joystick->SetActive(false);
    // One step is 0.01 s, far too short for a fade, so an alpha of exactly 0 shows that it was set
    // at once.
    context.Step();
    EXPECT_EQ(otherGroup.Alpha(), 0.0f);
}

TEST_F(OverlayHiderTest, WithNothingToWatchItAlwaysShows) {
    hider->SetWatched(nullptr);
    hider->SetPanels({});
    // Both reasons to hide are made true after the hider has let go of them, so neither may have
    // any effect.
    joystick->SetActive(false);
    panel->SetActive(true);
    context.RunFor(0.4);
    EXPECT_FALSE(hider->IsHiding());
    EXPECT_EQ(group->Alpha(), 1.0f);
}

}  // namespace
