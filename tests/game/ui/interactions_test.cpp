#include <gtest/gtest.h>

#include "game/ui/common_interaction_button.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/ui/button.hpp"
#include "tests/game/support/farm_fixture.hpp"

using namespace OrchardlyTest;
using Internal::Scripts::UI::CommonInteractionButton;

TEST(InteractionsTest, WalkingIntoAStationShowsItsButtonAndATapUsesIt) {
    FarmFixture farm;
    EXPECT_EQ(farm.ButtonsContainer().ChildCount(), 0u);
    farm.Input().PushJoystick("Joystick", {0.0f, 1.0f}, 75);  // 1.5 s at speed 2: into the zone
    ASSERT_NE(farm.Station().LastUi(), nullptr);
    EXPECT_EQ(farm.ButtonsContainer().ChildCount(), 1u);
    EXPECT_EQ(farm.Station().LastUi()->Interactor.Get(), &farm.GetCharacter());
    farm.Input().Frames(1);  // the syncer puts the button over the station
    EXPECT_TRUE(farm.Input().TapButton("CommonInteractionButton"));
    ASSERT_EQ(farm.Station().interactions.size(), 1u);
    EXPECT_EQ(farm.Station().interactions[0], &farm.GetCharacter());
    EXPECT_TRUE(farm.Logs().Errors().empty()) << farm.Logs().Errors().front();
}
