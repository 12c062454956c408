// The shop's seedlings, sold into the profile's inventory, on the shipped game.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backbone/stats/upgrades/i_stat_upgrades.hpp"
#include "tests/game/support/progress_game.hpp"
#include "tests/support/temp_folder.hpp"

using namespace OrchardlyTest;

// Two refusals in turn on the same row: first the lock, with coins enough, then the price, with
// the lock lifted. Each leaves the wallet and the inventory as they were.
TEST(ShopSeedlings, ALockedRowSellsNothingAndCoinsShortOfThePriceSaySoAndChangeNothing) {
    KestrelTest::TempFolder data;
    ProgressGame run(data.Path());
    run.Shop().Open();
    run.Step();
    ShopUpgradeRow& row = run.PearRow();
    const std::uint32_t coins = run.Wallet()[run.Coins()];
    // With the price of 40 covered, only the lock can explain the first refusal. It also keeps the
    // unsigned coins - 39 below from wrapping.
    ASSERT_GE(coins, 40u);
    EXPECT_TRUE(row.IsLocked());
    row.Buy();
    EXPECT_EQ(run.Shop().MessageKey(), ShopPanel::kLockedKey);
    EXPECT_EQ(run.Wallet()[run.Coins()], coins);
    EXPECT_EQ(run.HeldPears(), 0u);

    // Enough experience to unlock the pear row.
    run.Pay(run.Experience(), 30);
    // From 100 coins this would withdraw 61 and leave 39.
    run.Pay(run.Coins(), coins - 39, TransactionKind::Withdraw);  // 39 coins: one short
    // The row's locked and grey states are read after a step, once it has seen the new experience
    // and balance.
    run.Step();
    EXPECT_FALSE(row.IsLocked());
    EXPECT_TRUE(row.IsGreyedOut());
    row.Buy();
    EXPECT_EQ(run.Shop().MessageKey(), ShopPanel::kInsufficientFundsKey);
    EXPECT_EQ(run.Wallet()[run.Coins()], 39u);
    EXPECT_EQ(run.HeldPears(), 0u);
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

TEST(ShopSeedlings, ABoughtSeedlingIsInTheInventoryAfterARestartAndPlantsAsItsPlantAtAnEmptyBed) {
    KestrelTest::TempFolder data;
    {
        // Lives in its own block, so its teardown saves the profile before the second game opens
        // the same folder.
        ProgressGame run(data.Path());
        run.Pay(run.Experience(), 30);
        const std::uint32_t coins = run.Wallet()[run.Coins()];
        run.Shop().Open();
        run.Step();
        run.PearRow().Buy();
        EXPECT_EQ(run.Shop().MessageKey(), "");
        // The seedling costs 40 coins, taken once.
        EXPECT_EQ(run.Wallet()[run.Coins()], coins - 40);
        EXPECT_EQ(run.HeldPears(), 1u);
        EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
    }
    // A restart: nothing is bought in this game, so the pear it holds can only come from the save.
    ProgressGame run(data.Path());
    ASSERT_EQ(run.HeldPears(), 1u) << "the inventory keeps the seedling";
    Character& player = run.Player();
    InventoryPlanting& bag = run.BagButton("EmptySlot");
    // A bed with a plant offers nothing to an empty hand; the empty bed offers the seedling.
    EXPECT_FALSE(run.BagButton("AppleSlot").CanInteractWith(&player));
    // Must hold before the interaction, so that a later failure points at the planting and not at
    // a button that was never on offer.
    ASSERT_TRUE(bag.CanInteractWith(&player));
    bag.Interact(&player);
    run.Step();
    auto* plant = run.Slot("EmptySlot").CurrentView();
    ASSERT_NE(plant, nullptr);
    // The bed must hold the plant that belongs to the seedling, told by its id and not just by
    // being there.
    EXPECT_EQ(plant->Target.Value()->Id().ToString(), kGoldenPearTree);
    EXPECT_EQ(run.HeldPears(), 0u);
    EXPECT_FALSE(player.CurrentItem()->HasCurrent()) << "planted, not carried";
    // The seedling is spent and the bed is taken, so the button has nothing left to offer.
    EXPECT_FALSE(bag.CanInteractWith(&player));
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

// A bed still for sale keeps its seedling buttons away with the bed; the purchase brings both.
TEST(ShopSeedlings, ABedNotYetBoughtOffersNoSeedlingFromTheInventory) {
    KestrelTest::TempFolder data;
    ProgressGame run(data.Path());
    run.Pay(run.Experience(), 30);
    // Covers both purchases of this test, the seedling and the beds, so neither can fail for want
    // of coins.
    run.Pay(run.Coins(), 1000);
    run.Shop().Open();
    run.Step();
    run.PearRow().Buy();
    ASSERT_EQ(run.HeldPears(), 1u);
    Platform::SceneObject& bag = *run.Scene().Find("ExtraSlot1/BagGoldenPearTreePlant");
    // Puts the player right at the bed, so distance can't be the reason the button stays away.
    run.Player().GetTransform().SetPosition(run.Slot("ExtraSlot1").GetTransform().Position());
    run.Step(5);
    EXPECT_FALSE(bag.ActiveInHierarchy()) << "no zone, no button, while the bed is for sale";

    const std::string extraBeds = "6c43d8cf-bd77-4069-a2ad-e5f169ff4d73";  // assets/profile/stats
    // Finds the beds' row by the id of its upgrades, whatever its position. Rows without upgrades
    // are passed over by the null check.
    for (const auto& row : run.Shop().Rows())
        if (row->Upgrades() && row->Upgrades()->Id().ToString() == extraBeds) run.Shop().Buy(*row.Get());
    // The player hasn't moved since, so the button must appear and work on the spot.
    run.Step(5);
    // Looks at the whole chain of parents, since the button comes and goes with its bed.
    ASSERT_TRUE(bag.ActiveInHierarchy());
    auto* planting = bag.GetComponent<InventoryPlanting>();
    ASSERT_NE(planting, nullptr);
    EXPECT_TRUE(planting->CanInteractWith(&run.Player()));
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}
