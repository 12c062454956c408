// The farm level, the shop's seedlings and the inventory's planting, played on the shipped game.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backbone/economics/components/economic_component.hpp"
#include "backbone/economics/transaction.hpp"
#include "backbone/users/components/inventory.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_current_item.hpp"
#include "game/features/plant_slots/inventory_planting.hpp"
#include "game/features/plant_slots/plant_slot.hpp"
#include "game/features/plant_slots/plant_view.hpp"
#include "game/items/plants/plant_creator.hpp"
#include "game/items/seedlings/seedling_view.hpp"
#include "game/progress/farm_levels.hpp"
#include "game/progress/level_hud.hpp"
#include "game/shop/shop_panel.hpp"
#include "game/shop/shop_upgrade_row.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "tests/game/support/shipped_game.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using Internal::Scripts::Characters::Character;
using Internal::Scripts::PlantSlots::InventoryPlanting;
using Orchardly::Game::Progress::FarmLevels;
using Orchardly::Game::Progress::LevelHud;
using Orchardly::Game::Shop::ShopPanel;
using Orchardly::Game::Shop::ShopUpgradeRow;
using Tavrin::Kestrel::Backbone::Users::Components::EconomicComponent;
using Tavrin::Kestrel::Backbone::Users::Components::Inventory;
using Tavrin::Kestrel::Economics::Currency;
using Tavrin::Kestrel::Economics::CurrencyVolume;
using Tavrin::Kestrel::Economics::Transaction;
using Tavrin::Kestrel::Economics::TransactionKind;

// The tests play on the shipped game: they pay experience and coins straight into the user's
// wallet, let frames pass, and read what the level display, the shop, the inventory and the beds
// make of it. GameRun reaches all of these through one scene and one set of assets. The amounts
// rest on the shipped data, where level 2 starts at 30 experience and the golden pear seedling
// costs 40 coins, so a change there has to be followed here. A restart needs the first run
// destroyed before the second starts on the same folder.
const std::string kGoldenPearTree = "aec702be-97b7-5b6a-a813-6a1cb937b252";

/// One start of the shipped game on the profile in `data`; destroying it quits, which saves.
class GameRun {
public:
    explicit GameRun(const std::string& data) : _game(data) { _game.Context().Step(); }
    // Sent while _game is still alive, as members are destroyed only after this body.
    ~GameRun() { Scene().ApplicationQuit(); }

    Platform::Scene& Scene() { return _game.Scene(); }
    Platform::TemplateLibrary& Templates() { return _game.Templates(); }
    std::vector<std::string> Errors() { return _game.Context().Logs().Errors(); }
    void Step(int frames = 1) { _game.Context().Step(frames); }

    Tavrin::Kestrel::Backbone::Users::User& User() {
        return *_game.Assets().First<Tavrin::Kestrel::Backbone::Users::UserCarrier>()->Current();
    }
    EconomicComponent& Wallet() { return User().GetComponent<EconomicComponent>(); }
    Inventory& Bag() { return User().GetComponent<Inventory>(); }
    // Taken from the level table itself, so a payment goes to the very currency the level is
    // computed from.
    Currency* Experience() { return _game.Assets().First<FarmLevels>()->Experience(); }
    // The currency of the first seedling's price. at() throws if the shop sells no seedling,
    // rather than reading past the end.
    Currency* Coins() { return Shop().Seedlings().at(0).price.Currency; }
    void Pay(Currency* currency, std::uint32_t amount, TransactionKind kind = TransactionKind::Deposit) {
        Wallet().Process(Transaction(kind, CurrencyVolume(currency, amount)));
    }
    // Counts entries, so two seedlings of the same plant held at once are expected as two items
    // with the same id.
    std::size_t HeldPears() {
        std::size_t held = 0;
        for (const auto* item : Bag().Items())
            if (item->Id().ToString() == kGoldenPearTree) ++held;
        return held;
    }

    ShopPanel& Shop() { return *Scene().FindComponent<ShopPanel>(); }
    // Returns the first row that has a seedling index, which tells it from the upgrade rows. It is
    // the pear's row as long as the pear is the first seedling listed.
    ShopUpgradeRow& PearRow() {
        for (const auto& row : Shop().Rows())
            if (row.Get() && row->SeedlingIndex()) return *row.Get();
        throw std::runtime_error("the shop sells no seedling");
    }
    LevelHud& Hud() { return *Scene().FindComponent<LevelHud>(); }
    Character& Player() { return *Scene().FindComponent<Character>(); }
    // The name must be that of a bed in the shipped scene, as the result of Find is used without a
    // check.
    PlantSlot& Slot(const char* name) { return *Scene().Find(name)->GetComponent<PlantSlot>(); }
    // The button that deals with the inventory is a component among the bed's children, separate
    // from the bed's own PlantSlot. Both can be asked about the same character.
    InventoryPlanting& BagButton(const char* slot) {
        return *Scene().Find(slot)->GetComponentInChildren<InventoryPlanting>();
    }

private:
    OrchardlyTest::ShippedGame _game;
};

}  // namespace

TEST(FarmLevel, ExperienceCrossingAThresholdRaisesTheLevelOnceAndTellsWhatItUnlocked) {
    KestrelTest::TempFolder data;
    GameRun run(data.Path());
    ASSERT_EQ(run.Hud().Level(), 1u);
    // One short of the threshold, to show that the level doesn't rise early.
    run.Pay(run.Experience(), 29);
    run.Step();
    EXPECT_EQ(run.Hud().Level(), 1u);
    EXPECT_EQ(run.Hud().NoticesShown(), 0);
    // The share of the way to the next level: 29 of 30, about 0.967.
    EXPECT_NEAR(run.Hud().Progress(), 29.0f / 30.0f, 1e-4f);
    // One more crosses the first threshold (30): level 2, which unlocks the golden pear seedling.
    run.Pay(run.Experience(), 1);
    // Paid in the same frame as the crossing one, for 35 in all. Two payments before one step must
    // still give a single notice.
    run.Pay(run.Experience(), 5);
    run.Step();
    EXPECT_EQ(run.Hud().Level(), 2u);
    EXPECT_EQ(run.Hud().NoticesShown(), 1);
    auto* line = run.Scene().Find("Canvas/NextGoal");
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->ActiveSelf()) << "the notice shows during the tutorial too";
    auto* label = line->GetComponentInChildren<Platform::LocalizedLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Key(), LevelHud::kLevelUpKey);
    // The arguments are the level reached and the names of what it unlocked, both as text for the
    // label to fill in.
    EXPECT_EQ(label->Arguments(), (std::vector<std::string>{"2", "Golden pear seedling"}));
    // More experience within the level is no news; the notice goes after its time.
    run.Pay(run.Experience(), 10);
    // 300 frames, long enough for the notice to run out.
    run.Step(5 * 60);
    EXPECT_EQ(run.Hud().NoticesShown(), 1);
    EXPECT_FALSE(line->ActiveSelf()) << "the next goal waits for the end of the tutorial";
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

TEST(ShopSeedlings, ALockedRowSellsNothingAndCoinsShortOfThePriceSaySoAndChangeNothing) {
    KestrelTest::TempFolder data;
    GameRun run(data.Path());
    run.Shop().Open();
    run.Step();
    ShopUpgradeRow& row = run.PearRow();
    const std::uint32_t coins = run.Wallet()[run.Coins()];
    // With the price of 40 at hand, the first refusal can only come from the lock. It also keeps
    // the subtraction below from wrapping, as the amounts are unsigned.
    ASSERT_GE(coins, 40u);
    EXPECT_TRUE(row.IsLocked());
    row.Buy();
    EXPECT_EQ(run.Shop().MessageKey(), ShopPanel::kLockedKey);
    EXPECT_EQ(run.Wallet()[run.Coins()], coins);
    EXPECT_EQ(run.HeldPears(), 0u);

    // Exactly the threshold of level 2, which unlocks the row, so the next refusal has to be about
    // coins.
    run.Pay(run.Experience(), 30);
    // Whatever the start balance is, 39 remain: from 100 coins, 61 are withdrawn.
    run.Pay(run.Coins(), coins - 39, TransactionKind::Withdraw);  // 39 coins: one short
    // The row takes up the new level and balance in a frame, so its state is read only after one.
    run.Step();
    EXPECT_FALSE(row.IsLocked());
    // Locked and greyed out are separate states: the row is unlocked now, yet it still shows that
    // the coins don't reach.
    EXPECT_TRUE(row.IsGreyedOut());
    row.Buy();
    EXPECT_EQ(run.Shop().MessageKey(), ShopPanel::kInsufficientFundsKey);
    // The refused purchase must neither take the 39 coins nor hand over a seedling.
    EXPECT_EQ(run.Wallet()[run.Coins()], 39u);
    EXPECT_EQ(run.HeldPears(), 0u);
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

TEST(ShopSeedlings, ABoughtSeedlingIsInTheInventoryAfterARestartAndPlantsAsItsPlantAtAnEmptyBed) {
    KestrelTest::TempFolder data;
    {
        GameRun run(data.Path());
        // Without the level the row would be locked and the purchase refused.
        run.Pay(run.Experience(), 30);
        const std::uint32_t coins = run.Wallet()[run.Coins()];
        run.Shop().Open();
        run.Step();
        run.PearRow().Buy();
        EXPECT_EQ(run.Shop().MessageKey(), "");
        // The price leaves the wallet once, and one seedling enters the inventory for it.
        EXPECT_EQ(run.Wallet()[run.Coins()], coins - 40);
        EXPECT_EQ(run.HeldPears(), 1u);
        EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
    }
    // The block above has ended, so the first run has saved. This one knows of the purchase only
    // through the folder.
    GameRun run(data.Path());
    ASSERT_EQ(run.HeldPears(), 1u) << "the inventory keeps the seedling";
    Character& player = run.Player();
    InventoryPlanting& bag = run.BagButton("EmptySlot");
    // A bed with a plant offers nothing to an empty hand; the empty bed offers the seedling.
    EXPECT_FALSE(run.BagButton("AppleSlot").CanInteractWith(&player));
    // Asserted first, as Interact is meant for a button that offers something.
    ASSERT_TRUE(bag.CanInteractWith(&player));
    bag.Interact(&player);
    run.Step();
    auto* plant = run.Slot("EmptySlot").CurrentView();
    ASSERT_NE(plant, nullptr);
    // The plant in the bed comes from the same creator asset as the item that was bought, so the
    // seedling's id is also the plant's.
    EXPECT_EQ(plant->Target.Value()->Id().ToString(), kGoldenPearTree);
    EXPECT_EQ(run.HeldPears(), 0u);
    EXPECT_FALSE(player.CurrentItem()->HasCurrent()) << "planted, not carried";
    // The bed is taken and the inventory has no seedling left, so there is nothing more to offer.
    EXPECT_FALSE(bag.CanInteractWith(&player));
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

TEST(ShopSeedlings, ASeedlingCarriedToAFullBedGoesIntoTheInventoryAndAnEmptyBedPlantsItAsBefore) {
    KestrelTest::TempFolder data;
    GameRun run(data.Path());
    Character& player = run.Player();
    // The bed is full from the start, so its inventory button can only store a carried seedling,
    // not plant it.
    InventoryPlanting& full = run.BagButton("AppleSlot");
    EXPECT_FALSE(full.CanInteractWith(&player)) << "nothing carried";
    // The experiment table's hand-out, as it gives it.
    auto carry = [&] {
        auto& seedling = run.Templates()
                             .Get<Internal::Scripts::Items::Seedlings::SeedlingView>("GoldenPearSeedling")
                             .Instantiate(run.Scene());
        // The seedling is told which plant it grows into before the hand takes it, so the beds
        // never meet one without a plant.
        seedling.AssignPlantInstance(
            Platform::TemplateRef<>("GoldenPearTreePlant", run.Templates().Find("GoldenPearTreePlant")));
        player.CurrentItem()->Take(seedling.Owner());
    };
    carry();
    ASSERT_TRUE(full.CanInteractWith(&player));
    // Here the inventory button must stay out of the way, or two buttons would act on the same
    // carried seedling.
    EXPECT_FALSE(run.BagButton("EmptySlot").CanInteractWith(&player)) << "the empty bed plants it itself";
    full.Interact(&player);
    run.Step();
    // Stored, not planted: the seedling moves from the hand into the inventory as one item.
    EXPECT_EQ(run.HeldPears(), 1u);
    EXPECT_FALSE(player.CurrentItem()->HasCurrent());
    // Carried to the empty bed, a seedling is planted by the bed's own button, as it always was.
    carry();
    ASSERT_TRUE(run.Slot("EmptySlot").CanInteractWith(&player));
    run.Slot("EmptySlot").Interact(&player);
    run.Step();
    ASSERT_NE(run.Slot("EmptySlot").CurrentView(), nullptr);
    // Still the one stored before: planting from the hand neither uses up the inventory's seedling
    // nor adds another.
    EXPECT_EQ(run.HeldPears(), 1u);
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}
