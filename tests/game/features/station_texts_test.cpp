#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/features/pot/pipette_in_arm.hpp"
#include "game/features/pot/pot_minigame_ui.hpp"
#include "game/minigames/station_hint.hpp"
#include "platform/localization/localization_settings.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_group.hpp"
#include "tests/game/features/stations_fixture.hpp"

using namespace OrchardlyTest;
using Internal::Scripts::Features::Pot::PipetteInArm;

namespace {

constexpr glm::vec2 kTowardsSlicer{-1.0f, 0.0f};
constexpr glm::vec2 kTowardsPot{0.0f, 1.0f};
constexpr glm::vec2 kTowardsTable{1.0f, 0.0f};
constexpr const char* kPotStick = "Canvas/PotPanel/Joystick";

/// The stations' line as the player reads it: its text and how visible it is.
std::string HintText(StationsFixture& farm) {
    return farm.GetScene()
        .Find("Canvas/StationHintPanel/Hint/Label")
        ->GetComponent<Platform::TextLabel>()
        ->Text();
}
float HintAlpha(StationsFixture& farm) {
    return Platform::UiGroup::EffectiveAlpha(*farm.GetScene().Find("Canvas/StationHintPanel/Hint/Label"));
}

/// Steps until the follow camera is back; when the hint stopped showing, or -1.
double HintHiddenBeforeFollowBack(StationsFixture& farm, double seconds) {
    auto& hint = *farm.GetScene().FindComponent<Internal::Scripts::MiniGames::StationHint>();
    double hiddenAt = -1.0;
    farm.StepUntil(
        [&] {
            if (hiddenAt < 0.0 && !hint.Showing()) hiddenAt = farm.Now();
            return farm.CameraFollow().Enabled();
        },
        seconds);
    return hiddenAt;
}

glm::vec2 Quadrant(int q) {
    switch (q) {
        case 1:
            return {0.7f, 0.7f};
        case 2:
            return {0.7f, -0.7f};
        case 3:
            return {-0.7f, -0.7f};
        default:
            return {-0.7f, 0.7f};
    }
}

/// Whole clockwise turns of the pot's stick, held throughout.
void Turns(StationsFixture& farm, int turns) {
    std::vector<int> path{1};
    for (int i = 0; i < turns; ++i)
        path.insert(path.end(), {2, 3, 4, 1, 1});
    farm.Input().GrabJoystick(kPotStick, Quadrant(path.front()));
    farm.Context().Step();
    for (std::size_t i = 1; i < path.size(); ++i) {
        farm.Input().MoveJoystick(Quadrant(path[i]));
        farm.Context().Step();
    }
}

void Feed(StationsFixture& farm, Platform::SceneObject& fruit) {
    farm.Give(fruit);
    farm.Context().Step();
    ASSERT_TRUE(farm.Input().TapButton("PotInteractionButton"));
    farm.Context().Step();
}

}  // namespace

// The slicer says what it does while its scene plays, and the line has gone before the camera
// flies back (a whole camera move before the farm is given back).
TEST(StationTexts, TheSlicerShowsItsLineWhileItPlaysInTheSelectedLocale) {
    StationsFixture farm;
    farm.Give(farm.MakeFruit("Orange"));
    farm.Walk(kTowardsSlicer);
    EXPECT_EQ(HintAlpha(farm), 0.0f);
    ASSERT_TRUE(farm.Input().TapButton("CommonInteractionButton"));
    farm.Context().RunFor(1.0);
    EXPECT_EQ(HintText(farm), "The machine slices your orange");
    EXPECT_FLOAT_EQ(HintAlpha(farm), 1.0f);
    Platform::LocalizationSettings& settings = *Platform::LocalizationSettings::Active();
    settings.SetSelectedLocale(settings.GetLocale("ru"));
    EXPECT_EQ(HintText(farm), "Машина режет твой апельсин");
    settings.SetSelectedLocale(settings.GetLocale("en"));
    const double hidden = HintHiddenBeforeFollowBack(farm, 12.0);
    ASSERT_TRUE(farm.CameraFollow().Enabled());
    ASSERT_GE(hidden, 0.0);
    EXPECT_GE(farm.Now() - hidden, SlicingMachine::Beats::kBack - 0.03);
    EXPECT_EQ(HintAlpha(farm), 0.0f);
    EXPECT_TRUE(farm.Logs().Errors().empty());
}

// The table tests the mix, then says how it went, and is quiet again before the camera returns.
TEST(StationTexts, TheTableTellsItTestsTheMixThenItsVerdict) {
    StationsFixture farm;
    farm.Walk(kTowardsTable);
    struct Case {
        bool win;
        const char* verdict;
    };
    for (const Case& c : {Case{true, "A new plant!"}, Case{false, "The mix didn't work"}}) {
        SCOPED_TRACE(c.verdict);
        Platform::SceneObject& carried =
            farm.GetScene().Instantiate(*farm.Templates().Get("CarriedPipette").Root());
        carried.GetComponent<PipetteInArm>()->Initialize({0.5f, 0.5f, 0.5f, 1.0f}, c.win);
        farm.Give(carried);
        farm.Context().Step();
        ASSERT_TRUE(farm.Input().TapButton("CommonInteractionButton"));
        farm.Context().RunFor(1.0);
        EXPECT_EQ(HintText(farm), "Testing the mix…");
        EXPECT_FLOAT_EQ(HintAlpha(farm), 1.0f);
        farm.Context().RunFor(3.5);  // the drop is out and the specimen has turned
        EXPECT_EQ(HintText(farm), c.verdict);
        // The line goes as the table gives the farm back, when its camera starts home.
        EXPECT_GE(HintHiddenBeforeFollowBack(farm, 8.0), 0.0);
        ASSERT_TRUE(farm.CameraFollow().Enabled());
        farm.Context().RunFor(0.5);
        EXPECT_EQ(HintAlpha(farm), 0.0f);
        farm.Hand().Current.SetValue(Platform::Ref<Platform::SceneObject>());
        farm.Context().RunFor(1.0);
    }
    EXPECT_TRUE(farm.Logs().Errors().empty());
}

// The pot counts the turns in its hint; when the stirring ends its joystick and hint go at once,
// while the camera still looks at the pot, and they are back for the next mix.
TEST(StationTexts, ThePotCountsTurnsAndItsStickAndHintGoWhenTheStirringEnds) {
    StationsFixture farm;
    farm.Walk(kTowardsPot);
    Feed(farm, farm.MakeFruit("Orange"));
    Feed(farm, farm.MakeFruit("Apple"));
    farm.Context().RunFor(1.1);
    auto& scene = farm.GetScene();
    Platform::SceneObject& stick = *scene.Find(kPotStick);
    Platform::SceneObject& hint = *scene.Find("Canvas/PotPanel/Hint");
    auto& label = *scene.Find("Canvas/PotPanel/Hint/Label")->GetComponent<Platform::TextLabel>();
    EXPECT_EQ(label.Text(),
              "Stir clockwise! 0\xc2\xa0/\xc2\xa0"
              "14");
    Turns(farm, 3);
    EXPECT_EQ(label.Text(),
              "Stir clockwise! 3\xc2\xa0/\xc2\xa0"
              "14");
    EXPECT_TRUE(stick.ActiveInHierarchy());
    Turns(farm, 11);
    farm.Context().Step();
    ASSERT_TRUE(farm.PotGame().IsFinished());
    EXPECT_FALSE(stick.ActiveInHierarchy()) << "the stick hides as the stirring ends";
    EXPECT_FALSE(hint.ActiveInHierarchy()) << "and so does its hint";
    EXPECT_FALSE(farm.CameraFollow().Enabled()) << "the camera hasn't left the pot";
    auto* panel = scene.Find("Canvas/PotPanel")->GetComponent<Platform::UiGroup>();
    EXPECT_FALSE(panel->LetsInputThrough()) << "the panel still takes the touches";
    farm.Input().ReleaseJoystick();
    PipetteInArm* pipette = nullptr;
    farm.StepUntil([&] { return farm.Hand().TryGetPipetteInArm(pipette); }, 8.0);
    ASSERT_NE(pipette, nullptr);
    EXPECT_TRUE(panel->LetsInputThrough());

    // The next mix stirs again.
    scene.Destroy(pipette->Owner());
    farm.Context().Step();
    Feed(farm, farm.MakeFruit("Orange"));
    Feed(farm, farm.MakeFruit("Apple"));
    farm.Context().RunFor(1.1);
    EXPECT_TRUE(stick.ActiveInHierarchy());
    EXPECT_TRUE(hint.ActiveInHierarchy());
    EXPECT_EQ(label.Text(),
              "Stir clockwise! 0\xc2\xa0/\xc2\xa0"
              "14");
    EXPECT_TRUE(farm.Logs().Errors().empty());
}
