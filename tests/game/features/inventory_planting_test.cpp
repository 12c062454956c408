// A bed's buttons for the seedlings of the profile's inventory, on the shipped game.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/support/progress_game.hpp"
#include "tests/support/temp_folder.hpp"

using namespace OrchardlyTest;

TEST(InventoryPlanting, ASeedlingCarriedToAFullBedGoesIntoTheInventoryAndAnEmptyBedPlantsItAsBefore) {
    KestrelTest::TempFolder data;
    ProgressGame run(data.Path());
    Character& player = run.Player();
    InventoryPlanting& full = run.BagButton("AppleSlot");
    EXPECT_FALSE(full.CanInteractWith(&player)) << "nothing carried";
    // The experiment table's hand-out, as it gives it.
    auto carry = [&] {
        auto& seedling = run.Templates()
                             .Get<Internal::Scripts::Items::Seedlings::SeedlingView>("GoldenPearSeedling")
                             .Instantiate(run.Scene());
        seedling.AssignPlantInstance(
            Platform::TemplateRef<>("GoldenPearTreePlant", run.Templates().Find("GoldenPearTreePlant")));
        player.CurrentItem()->Take(seedling.Owner());
    };
    carry();
    ASSERT_TRUE(full.CanInteractWith(&player));
    EXPECT_FALSE(run.BagButton("EmptySlot").CanInteractWith(&player)) << "the empty bed plants it itself";
    full.Interact(&player);
    run.Step();
    EXPECT_EQ(run.HeldPears(), 1u);
    EXPECT_FALSE(player.CurrentItem()->HasCurrent());
    // Carried to the empty bed, a seedling is planted by the bed's own button, as it always was.
    carry();
    ASSERT_TRUE(run.Slot("EmptySlot").CanInteractWith(&player));
    run.Slot("EmptySlot").Interact(&player);
    run.Step();
    ASSERT_NE(run.Slot("EmptySlot").CurrentView(), nullptr);
    EXPECT_EQ(run.HeldPears(), 1u);
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}
