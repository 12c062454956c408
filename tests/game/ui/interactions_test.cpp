/*
 * Checks how a station gets, shows, places and loses its interaction button, and how the screen's
 * layers are switched. Each test builds a fresh FarmFixture, and the tests that run over cases
 * build one per case, so no station, button or log carries over. Apart from the walk in the first
 * test, entries and exits are sent straight to the interaction controller, which leaves physics
 * out of the result. Button changes that happen in the update are checked only after the context
 * has stepped. The layout tests reduce stations, farmer and buttons to screen boxes and compare
 * those.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/common.hpp>

#include "game/ui/common_interaction_button.hpp"
#include "game/ui/hud_clearance.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/mesh_shape.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/sprite.hpp"
#include "tests/game/support/farm_fixture.hpp"
#include "tests/game/support/test_minigame.hpp"

using namespace OrchardlyTest;
using Internal::Scripts::UI::CommonInteractionButton;

// The one test that goes the whole way: joystick input moves the farmer, the zone reports the
// entry, the button appears, and a tap reaches the station with the farmer as its interactor.
TEST(InteractionsTest, WalkingIntoAStationShowsItsButtonAndATapUsesIt) {
    FarmFixture farm;
    EXPECT_EQ(farm.ButtonsContainer().ChildCount(), 0u);
    // 75 frames in 1.5 s make 0.02 s a frame, and at speed 2 the farmer covers about 3 units.
    // Changing the speed, the frame time or the station's place calls for a new frame count.
    farm.Input().PushJoystick("Joystick", {0.0f, 1.0f}, 75);  // 1.5 s at speed 2: into the zone
    ASSERT_NE(farm.Station().LastUi(), nullptr);
    EXPECT_EQ(farm.ButtonsContainer().ChildCount(), 1u);
    EXPECT_EQ(farm.Station().LastUi()->Interactor.Get(), &farm.GetCharacter());
    farm.Input().Frames(1);  // the syncer puts the button over the station
    EXPECT_TRUE(farm.Input().TapButton("CommonInteractionButton"));
    ASSERT_EQ(farm.Station().interactions.size(), 1u);
    EXPECT_EQ(farm.Station().interactions[0], &farm.GetCharacter());
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(farm.Logs().Errors().empty()) << farm.Logs().Errors().front();
}

namespace {

// The collider the tests hand to the controller as the zone entered or left. The fixture's station
// must carry a BoxCollider.
Platform::Collider& StationCollider(FarmFixture& farm) {
    return *farm.Station().GetComponent<Platform::BoxCollider>();
}

}  // namespace

TEST(InteractionsTest, AZoneEnteredTwiceIsListedTwiceAndUpdatedTwiceWithOneButton) {
    FarmFixture farm;
    auto& controller = farm.Interactions();
    controller.SendTriggerEnter(StationCollider(farm));
    controller.SendTriggerEnter(StationCollider(farm));
    EXPECT_EQ(controller.CurrentInteractables().size(), 2u);
    EXPECT_EQ(farm.ButtonsContainer().ChildCount(), 1u);
    // Clears whatever was counted before, so that the single step below accounts for exactly two
    // updates, one per list entry.
    farm.Station().updates = 0;
    farm.Context().Step();
    EXPECT_EQ(farm.Station().updates, 2);
    // One exit takes one entry off and ends the station's use; the second finds no interactor.
    controller.SendTriggerExit(StationCollider(farm));
    EXPECT_EQ(controller.CurrentInteractables().size(), 1u);
    EXPECT_EQ(farm.Station().LastUi(), nullptr);
    // The first exit already cleared the interactor, so this one logs an error and leaves the list
    // as it was: 2 entries, then 1, then still 1.
    controller.SendTriggerExit(StationCollider(farm));
    EXPECT_TRUE(farm.Logs().HasError("Incorrect trigger interactor"));
    EXPECT_EQ(controller.CurrentInteractables().size(), 1u);
}

// Unlike the second exit in the test above, an exit with nothing listed leaves the error log
// empty.
TEST(InteractionsTest, AnExitOfAStationNeverEnteredIsIgnored) {
    FarmFixture farm;
    farm.Interactions().SendTriggerExit(StationCollider(farm));
    EXPECT_TRUE(farm.Interactions().CurrentInteractables().empty());
    EXPECT_TRUE(farm.Logs().Errors().empty());
}

TEST(InteractionsTest, AButtonHidesTheFrameAfterItsConditionFailsAndIsDestroyedOnExit) {
    FarmFixture farm;
    farm.Interactions().SendTriggerEnter(StationCollider(farm));
    farm.Context().Step();
    CommonInteractionButton* button = farm.Station().LastUi();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->Owner().ActiveSelf());
    // The condition is picked up during a frame, so the button's state is read only after the step
    // that follows.
    farm.Station().canInteract = false;
    farm.Context().Step();
    EXPECT_FALSE(button->Owner().ActiveSelf());
    // Hiding keeps the object alive, which is why the same `button` pointer can be used again once
    // the condition holds.
    EXPECT_FALSE(button->IsDestroyed());
    // A hidden button can't be tapped: the helper returns false for it.
    EXPECT_FALSE(farm.Input().TapButton("CommonInteractionButton"));
    farm.Station().canInteract = true;
    farm.Context().Step();
    EXPECT_TRUE(button->Owner().ActiveSelf());
    farm.Interactions().SendTriggerExit(StationCollider(farm));
    // The station lets go of its button at the exit itself, while the container is checked after
    // one more frame. `button` must not be used from here on.
    EXPECT_EQ(farm.Station().LastUi(), nullptr);
    farm.Context().Step();
    EXPECT_EQ(farm.ButtonsContainer().ChildCount(), 0u);
    // A new entry makes a fresh button.
    farm.Interactions().SendTriggerEnter(StationCollider(farm));
    EXPECT_NE(farm.Station().LastUi(), nullptr);
    EXPECT_TRUE(farm.Logs().Errors().empty());
}

TEST(InteractionsTest, TheUiButtonFollowsChangesOfIsInteractableOnly) {
    FarmFixture farm;
    farm.Interactions().SendTriggerEnter(StationCollider(farm));
    CommonInteractionButton& button = *farm.Station().LastUi();
    Platform::Button& control = *button.Button;
    // Puts the control out of step with IsInteractable on purpose: the control is now off while
    // the value is still true. Only then can the next line show that setting an equal value passes
    // nothing on.
    control.SetInteractable(false);
    button.IsInteractable.SetValue(true);  // no change: the template's setting stands
    EXPECT_FALSE(control.Interactable());
    button.IsInteractable.SetValue(false);
    EXPECT_FALSE(control.Interactable());
    button.IsInteractable.SetValue(true);
    EXPECT_TRUE(control.Interactable());
}

TEST(InteractionsTest, TheButtonsIconIsTheStationsIcon) {
    FarmFixture farm;
    Platform::Sprite icon("Apple");
    // Set before the entry, since the entry is what makes the button that has to show it.
    farm.Station().SetInteractionIcon(&icon);
    farm.Interactions().SendTriggerEnter(StationCollider(farm));
    EXPECT_EQ(farm.Station().LastUi()->Icon->Sprite(), &icon);
}

TEST(InteractionsTest, TheButtonFloatsOverItsStationOnScreen) {
    FarmFixture farm;
    farm.Interactions().SendTriggerEnter(StationCollider(farm));
    farm.Context().Step();
    // The anchor is the point 1.6 units above the station's position, projected to the screen.
    // Only x and y are compared with it, as the button itself lies flat at z 0.
    glm::vec3 expected = farm.MainCamera().WorldToScreenPoint(farm.Station().GetTransform().Position() +
                                                              glm::vec3(0.0f, 1.6f, 0.0f));
    glm::vec3 placed = farm.Station().LastUi()->GetTransform().Position();
    EXPECT_NEAR(placed.x, expected.x, 0.01f);
    EXPECT_NEAR(placed.y, expected.y, 0.01f);
    EXPECT_FLOAT_EQ(placed.z, 0.0f);
}

TEST(InteractionsTest, VisibilityControllerSwitchesOnlyTheNamedLayers) {
    FarmFixture farm;
    auto& joystick = farm.GetJoystick().Owner();
    auto& buttons = farm.ButtonsContainer().Owner();
    using Internal::Scripts::UI::VisibilityState;
    // The argument names the layers to change, and false hides them. None therefore leaves both
    // layers on, and Joystick below leaves the buttons alone.
    farm.Visibility().SetVisibility(VisibilityState::None, false);
    EXPECT_TRUE(joystick.ActiveSelf() && buttons.ActiveSelf());
    farm.Visibility().SetVisibility(VisibilityState::Joystick, false);
    EXPECT_FALSE(joystick.ActiveSelf());
    EXPECT_TRUE(buttons.ActiveSelf());
    farm.Visibility().HideAll();
    EXPECT_FALSE(buttons.ActiveSelf());
    farm.Visibility().ShowAll();
    EXPECT_TRUE(joystick.ActiveSelf() && buttons.ActiveSelf());
}

TEST(InteractionsTest, AStationWithoutAUiContainerMakesNoButtonAndSaysSo) {
    FarmFixture farm;
    // The provider asset that tells stations where to put their buttons, found by its id. Emptying
    // it has to come before the entry, which is when the container is looked up.
    auto* container = farm.Assets().Find<Tavrin::Kestrel::Backbone::Scriptable::Providers::TransformProvider>(
        "5d0f3a52-7c1e-4b8a-9e61-2a7c4d9b1f02");
    ASSERT_NE(container, nullptr);
    container->AssignItem(nullptr);
    farm.Interactions().SendTriggerEnter(StationCollider(farm));
    EXPECT_TRUE(farm.Logs().HasError("Station on 'Station': _uiParentProvider names no UI container"));
    EXPECT_EQ(farm.Station().LastUi(), nullptr);
    farm.Context().Step();
    farm.Interactions().SendTriggerExit(StationCollider(farm));
    EXPECT_TRUE(farm.Interactions().CurrentInteractables().empty());
    // Exactly one error: the entry reports the missing container, and neither the frame nor the
    // exit after it adds another.
    EXPECT_EQ(farm.Logs().Errors().size(), 1u);
}

namespace {

struct ScreenBox {
    glm::vec2 lo, hi;
};

// The screen box around all renderers of the object and its children. It starts inside out, so the
// first projected point sets both ends; with no renderer it stays that way and overlaps nothing.
// The three bits of `corner` pick max or min for x, y and z: corner 5 (binary 101) is max x, min
// y, max z. Projecting the corners of the bounds can give a box somewhat larger than the drawn
// shape.
ScreenBox Footprint(const Platform::SceneObject& object, const Platform::Camera& camera) {
    ScreenBox box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const auto* renderer : object.GetComponentsInChildren<Platform::Renderer>()) {
        Platform::Bounds b = renderer->Bounds();
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 p((corner & 1) ? b.Max().x : b.Min().x, (corner & 2) ? b.Max().y : b.Min().y,
                        (corner & 4) ? b.Max().z : b.Min().z);
            glm::vec2 s(camera.WorldToScreenPoint(p));
            box.lo = glm::min(box.lo, s);
            box.hi = glm::max(box.hi, s);
        }
    }
    return box;
}

// Takes the extremes of the corners, so it doesn't depend on the order in which WorldCorners lists
// them.
ScreenBox Box(const Platform::RectTransform& rect) {
    ScreenBox box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const auto& corner : rect.WorldCorners()) {
        box.lo = glm::min(box.lo, glm::vec2(corner));
        box.hi = glm::max(box.hi, glm::vec2(corner));
    }
    return box;
}

// The comparisons are strict, so boxes that only touch don't overlap: 0 to 10 and 10 to 20 give
// false.
bool Overlap(const ScreenBox& a, const ScreenBox& b) {
    return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y;
}

}  // namespace

TEST(InteractionsTest, AButtonFloatsBesideWhatItsStationDrawsAndClearOfTheFarmer) {
    // Stations of a few sizes straight ahead, and one off to the side.
    struct Case {
        glm::vec3 size;
        glm::vec3 offset;  // from the fixture's station place
        bool room;         // false: the station fills the view, the button only stays on the screen
        bool staged;       // a minigame's staged set under the station, far off the farm's view
    } cases[] = {{{1.5f, 1.0f, 1.0f}, {0, 0, 0}, true, false},
                 {{1.0f, 2.0f, 1.0f}, {2.0f, 0, 0}, true, false},
                 {{1.0f, 1.0f, 1.0f}, {-2.5f, 0, 0}, true, false},
                 {{1.0f, 1.0f, 1.0f}, {0, 0, 0}, true, true},
                 {{30.0f, 30.0f, 2.0f}, {0, 0, 0}, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.x) + " wide, " + std::to_string(c.offset.x) + " aside" +
                     (c.staged ? ", a staged set under it" : ""));
        FarmFixture farm;
        farm.Station().GetTransform().SetPosition(farm.Station().GetTransform().Position() + c.offset);
        auto& model = farm.GetScene().CreateObject("Model", &farm.Station().GetTransform());
        auto& renderer = model.AddComponent<Platform::MeshRenderer>();
        Platform::MeshShape shape;
        shape.kind = Platform::MeshKind::Box;
        shape.size = c.size;
        renderer.SetShape(shape);
        // Raises the box by half its height so that it stands on the station's position instead of
        // being sunk into it: a box 2 high is lifted by 1.
        model.GetTransform().SetLocalPosition({0, c.size.y * 0.5f, 0});
        if (c.staged) {
            // Seen from the farm's camera it would stretch the station far off the screen.
            auto& minigame = farm.GetScene().CreateObject("Minigame", &farm.Station().GetTransform());
            minigame.AddComponent<TestMinigame>();
            // The minigame is a child of the station, so its set would count as part of the
            // station in a plain search through the children. The far offset makes a wrongly
            // included set show up clearly in the button's place.
            minigame.GetTransform().SetLocalPosition({-9.6f, -0.3f, 19.0f});
            auto& set = farm.GetScene().CreateObject("Set", &minigame.GetTransform());
            set.AddComponent<Platform::MeshRenderer>().SetShape(shape);
        }
        farm.Interactions().SendTriggerEnter(StationCollider(farm));
        farm.Context().Step(2);
        auto* rect = farm.Station().LastUi()->GetComponent<Platform::RectTransform>();
        ASSERT_NE(rect, nullptr);
        auto corners = rect->WorldCorners();
        // Corners 0 and 2 are used as the lower left and upper right ones, which holds as long as
        // the button is not rotated.
        ScreenBox button{glm::vec2(corners[0]), glm::vec2(corners[2])};
        // What the farm's camera sees of the station (not the staged set).
        ScreenBox station = Footprint(c.staged ? model : farm.Station().Owner(), farm.MainCamera());
        ScreenBox farmer = Footprint(farm.GetCharacter().Owner(), farm.MainCamera());
        if (c.room) {
            EXPECT_FALSE(Overlap(button, station)) << "over the station";
            EXPECT_FALSE(Overlap(button, farmer)) << "over the farmer";
            // Beside it: level with it, or right above it.
            EXPECT_TRUE(
                (button.hi.y > station.lo.y && button.lo.y < station.hi.y) ||
                (button.lo.y >= station.hi.y && button.lo.y < station.hi.y + (button.hi.y - button.lo.y)));
        }
        const auto& screen = Platform::Screen::Of(farm.GetScene());
        // Checked in every case, also when the station fills the view and no place beside it is
        // left.
        EXPECT_GE(button.lo.x, 0.0f);
        EXPECT_GE(button.lo.y, 0.0f);
        EXPECT_LE(button.hi.x, static_cast<float>(screen.Width()));
        EXPECT_LE(button.hi.y, static_cast<float>(screen.Height()));
    }
}

// A station high on the screen would put its button on the HUD's top rows: the button goes below
// the shown rows the buttons' layer names, and a hidden row or one not named moves nothing.
TEST(InteractionsTest, AButtonKeepsClearOfTheHudsShownRows) {
    using Internal::Scripts::UI::HudClearance;
    // `named` puts the row in the clearance's list and `shown` makes it active. Only the case with
    // both may move the button; the other two guard against reacting to one condition alone.
    struct Case {
        const char* name;
        bool named, shown;
    } cases[] = {
        {"a shown row", true, true}, {"a hidden row", true, false}, {"a row not named", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FarmFixture farm;
        auto& model = farm.GetScene().CreateObject("Model", &farm.Station().GetTransform());
        auto& renderer = model.AddComponent<Platform::MeshRenderer>();
        Platform::MeshShape shape;
        shape.kind = Platform::MeshKind::Box;
        shape.size = {1.0f, 1.0f, 1.0f};
        renderer.SetShape(shape);
        farm.Interactions().SendTriggerEnter(StationCollider(farm));
        farm.Context().Step(2);
        auto* rect = farm.Station().LastUi()->GetComponent<Platform::RectTransform>();
        ASSERT_NE(rect, nullptr);
        // Measured before the row exists, because both the row's size and the expected result are
        // derived from it.
        const ScreenBox before = Box(*rect);

        // A row across the screen from just under the button up to the top edge.
        const auto& screen = Platform::Screen::Of(farm.GetScene());
        const float width = static_cast<float>(screen.Width()), height = static_cast<float>(screen.Height());
        Platform::Transform& canvas = *farm.ButtonsContainer().Parent();
        auto& row = farm.GetScene().CreateObject("TopRow", &canvas);
        auto& rowRect = row.AddComponent<Platform::RectTransform>();
        row.AddComponent<Platform::Image>();
        // Size and centre together make the row run from 10 pixels below the button to the top
        // edge. With a screen 1000 high and the button's bottom at 700, the row is 310 high and
        // centred at 845, so it spans 690 to 1000. This takes the row's pivot to be its centre.
        rowRect.SetSize({width, height - before.lo.y + 10.0f});
        rowRect.SetPosition({width * 0.5f, (height + before.lo.y - 10.0f) * 0.5f, 0.0f});
        row.SetActive(c.shown);
        // Goes on the container that holds the buttons, and is added only now so that `before`
        // shows the place without any clearance.
        auto& clearance = farm.ButtonsContainer().Owner().AddComponent<HudClearance>();
        if (c.named) clearance.KeepClearOf().emplace_back(&row);
        farm.Context().Step(2);

        const ScreenBox after = Box(*rect);
        if (c.named && c.shown) {
            // `before.lo.y - 10` is the row's lower edge, 690 in the example above, so the
            // button's top has to be there or lower.
            EXPECT_LE(after.hi.y, before.lo.y - 10.0f) << "below the row";
            EXPECT_GE(after.lo.y, 0.0f) << "still on the screen";
        } else {
            // Half a pixel of tolerance allows for small differences in placement between frames,
            // far less than the shift a row would cause.
            EXPECT_NEAR(after.lo.y, before.lo.y, 0.5f);
            EXPECT_NEAR(after.lo.x, before.lo.x, 0.5f);
        }
        EXPECT_TRUE(farm.Logs().Errors().empty()) << farm.Logs().Errors().front();
    }
}
