// The shop's upgrades on the shipped farm: each applied as its stat changes, and the beds bought
// there usable (and kept) once bought.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include <gtest/gtest.h>

#include "backbone/economics/components/economic_component.hpp"
#include "backbone/economics/currency.hpp"
#include "backbone/economics/transaction.hpp"
#include "backbone/stats/upgrades/i_stat_upgrades.hpp"
#include "backbone/stats/upgrades/upgrades_component.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_current_item.hpp"
#include "game/features/plant_slots/fruit_box.hpp"
#include "game/features/plant_slots/plant_slot.hpp"
#include "game/features/plant_slots/plant_view.hpp"
#include "game/items/plants/plant_creator.hpp"
#include "game/items/seedlings/seedling_view.hpp"
#include "game/minigames/cut/cut_minigame_manger.hpp"
#include "game/minigames/cut/cut_minigame_ui.hpp"
#include "game/minigames/push/push_minigame.hpp"
#include "game/shop/shop_panel.hpp"
#include "game/shop/shop_upgrade_row.hpp"
#include "game/ui/interaction_button.hpp"
#include "game/upgrades/bed_lock.hpp"
#include "platform/input/input_script.hpp"
#include "platform/physics/collider.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene_data/template_library.hpp"
#include "platform/time/wall_clock.hpp"
#include "platform/ui/button.hpp"
#include "tests/game/support/shipped_game.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using Internal::Scripts::Characters::Character;
using Internal::Scripts::Items::Plants::PlantView;
using Internal::Scripts::Items::Seedlings::SeedlingView;
using Orchardly::Game::Upgrades::BedLock;
using Tavrin::Orchardly::Users::Upgrades::IStatUpgrades;
using Tavrin::Orchardly::Users::Upgrades::UpgradesComponent;

constexpr double kFrame = 1.0 / 60.0;
constexpr std::int64_t kStart = 1'800'000'000'000;
// The shipped upgrades (assets/profile/stats).
const std::string kRegrowth = "d6a43a00-d706-484e-97d5-bf897d59d7ac";
const std::string kGuardSleep = "0f45b469-4ca0-4e63-ba1e-039d63b89a04";
const std::string kBonusStages = "f2830f86-9b71-4f81-b7a0-e5867eb806b0";
const std::string kExtraBeds = "6c43d8cf-bd77-4069-a2ad-e5f169ff4d73";
const std::string kCoins = "3a37013f-7da0-49cf-afd0-27cf0f35475a";
const std::string kExperience = "95f9ac20-a62e-402d-8eaa-0de643cc9d21";
const std::string kGoldenPearTree = "aec702be-97b7-5b6a-a813-6a1cb937b252";

/// One start of the shipped game on the profile in `data`; destroying it quits, which saves.
class FarmRun {
public:
    // The input script takes the scene from _game, so _game must stay declared before _input. The
    // one step runs the scene before a test looks at it.
    explicit FarmRun(const std::string& data) : _game(data, kFrame), _input(_game.Scene(), kFrame) {
        _game.Context().Step();
    }
    // The body runs before the members are destroyed, so the scene is still whole while it saves.
    ~FarmRun() { Scene().ApplicationQuit(); }

    Platform::Scene& Scene() { return _game.Scene(); }
    Platform::InputScript& Input() { return _input; }
    Platform::TemplateLibrary& Templates() { return _game.Templates(); }
    std::vector<std::string> Errors() { return _game.Context().Logs().Errors(); }
    Tavrin::Kestrel::Backbone::Users::User& User() {
        return *_game.Assets().First<Tavrin::Kestrel::Backbone::Users::UserCarrier>()->Current();
    }
    // Matches the id as text. An unknown id throws, which fails the test with the id in the
    // message instead of handing back a bad reference.
    IStatUpgrades& Upgrades(const std::string& id) {
        for (IStatUpgrades* upgrades : User().GetComponent<UpgradesComponent>().StatUpgrades())
            if (upgrades->Id().ToString() == id) return *upgrades;
        throw std::runtime_error("no upgrades " + id);
    }
    // The object must exist in the scene and carry a PlantSlot; the result is dereferenced
    // unchecked.
    PlantSlot& Slot(const char* name) { return *Scene().Find(name)->GetComponent<PlantSlot>(); }
    Character& Player() { return *Scene().FindComponent<Character>(); }

    /// Harvests a slot's plant as a player who cuts every stalk at the right moment; false when
    /// the game didn't end within a minute.
    bool HarvestPerfectly(PlantView& plant) {
        auto& panel = *Scene().FindComponent<::CutMinigameUi>(true);
        auto& game =
            *dynamic_cast<Internal::Scripts::MiniGames::CutMinigame::CutMinigameManger*>(plant.Minigame());
        // Taken before the game starts, as the baseline: a count above it later means that a stage
        // has bound its cut.
        const std::size_t idle = panel.Touch->ListenerCount();
        plant.Interact(&Player());
        // 3600 frames of 1/60 s make up the minute. The plant going into cooldown is the sign that
        // the harvest is over, so the loop and the result both ask for it.
        for (int frame = 0; frame < 3600 && !plant.IsCooldown(); ++frame) {
            // The stage is played while its cut is bound to the Touch button.
            if (panel.Touch->ListenerCount() > idle && panel.GetPointTopOffset() < game.winTopOffset)
                Input().TapButton("Canvas/CutMinigamePanel/Touch");
            Input().Frames(1);
        }
        return plant.IsCooldown();
    }

    Platform::Button* ButtonOver(const Platform::SceneObject& station) {
        return OrchardlyTest::ButtonOver(Scene(), station);
    }

    /// Puts a golden pear seedling in the character's hand.
    void HoldSeedling() {
        // The plant is assigned before the seedling is taken in hand, so the bed finds a seedling
        // that already knows what grows from it.
        auto& templates = _game.Templates();
        SeedlingView& seedling = templates.Get<SeedlingView>("GoldenPearSeedling").Instantiate(Scene());
        seedling.AssignPlantInstance(
            Platform::TemplateRef<>("GoldenPearTreePlant", templates.Find("GoldenPearTreePlant")));
        Player().CurrentItem()->Take(seedling.Owner());
    }

private:
    OrchardlyTest::ShippedGame _game;
    Platform::InputScript _input;
};

class FarmUpgrades : public ::testing::Test {
protected:
    // The clock is set through a static call and would carry over into later tests, so the
    // destructor sets it to 0 again.
    FarmUpgrades() { Platform::WallClock::Set(kStart); }
    ~FarmUpgrades() override { Platform::WallClock::Set(0); }

    // Each call opens the same folder, so a second call after the first run is destroyed acts as a
    // restart. Destroy the first run before that, as its destructor is what saves.
    std::unique_ptr<FarmRun> Start() { return std::make_unique<FarmRun>(data.Path()); }

    // Belongs to the fixture, so it outlives the runs held by a test body, including their save on
    // quitting.
    KestrelTest::TempFolder data;
};

}  // namespace

TEST_F(FarmUpgrades, ARegrowthUpgradeShortensTheNextCountdownByItsStat) {
    auto run = Start();
    // The same view is used through both harvests: it stays in the slot and regrows instead of
    // being replaced.
    PlantView& tree = *run->Slot("AppleSlot").CurrentView();
    IStatUpgrades& regrowth = run->Upgrades(kRegrowth);
    // The shipped levels: 10 % off the regrowth each, the running countdown left as it is.
    regrowth.SetLevel(1);
    EXPECT_FLOAT_EQ(tree.RegrowthScale(), 0.9f);
    ASSERT_TRUE(run->HarvestPerfectly(tree));
    // 70 s at 0.9 gives 63 s. The tolerance of 0.05 s is three frames, room for the time that
    // passes before the timer is read.
    EXPECT_NEAR(tree.Timer(), 70.0f * 0.9f, 0.05f);
    regrowth.SetLevel(3);
    EXPECT_FLOAT_EQ(tree.RegrowthScale(), 0.7f);
    // The scale is now 0.7, yet the timer still reads 63 and not 49: the share is applied when a
    // countdown starts.
    EXPECT_NEAR(tree.Timer(), 63.0f, 0.05f) << "a running countdown keeps its length";
    EXPECT_EQ(tree.RegrowthSeconds(), 70) << "the authored time stays";
    // Grown back, the next harvest regrows for the new share.
    tree.ResumeRegrowth(0.0f);
    // Setting the remaining time to zero doesn't replace the frames: the plant gets two of them to
    // leave its cooldown before the check.
    run->Input().Frames(2);
    ASSERT_FALSE(tree.IsCooldown());
    ASSERT_TRUE(run->HarvestPerfectly(tree));
    // This countdown began at level 3, so it starts from 70 * 0.7 = 49 s.
    EXPECT_NEAR(tree.Timer(), 70.0f * 0.7f, 0.05f);
    EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

TEST_F(FarmUpgrades, TheMoreFruitUpgradeAddsAStageToTheBestCase) {
    auto run = Start();
    PlantView& tree = *run->Slot("AppleSlot").CurrentView();
    auto& box = *run->Slot("AppleSlot").FruitBox();
    struct Case {
        int level;
        std::size_t fruits;
    };
    // A perfect player cuts each stalk, so the yield is the three plain fruits plus one per level:
    // level 2 gives 5.
    for (Case c : {Case{0, 3}, Case{1, 4}, Case{2, 5}}) {
        SCOPED_TRACE(c.level);
        run->Upgrades(kBonusStages).SetLevel(c.level);
        // Ends the cooldown left by the previous round's harvest, so the plant can be played
        // again.
        tree.ResumeRegrowth(0.0f);
        run->Input().Frames(2);
        // The box keeps the fruits of earlier rounds, so only the difference tells what this
        // harvest gave.
        const std::size_t before = box.InBoxFruits.size();
        ASSERT_TRUE(run->HarvestPerfectly(tree));
        // 240 frames are 4 s, enough for five fruits half a second apart to land before they are
        // counted.
        run->Input().Frames(240);  // the fruits drop half a second apart
        EXPECT_EQ(box.InBoxFruits.size() - before, c.fruits);
    }
    EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

TEST_F(FarmUpgrades, TheGuardSleepUpgradeLengthensEverySleepByItsStat) {
    auto run = Start();
    auto* guard = dynamic_cast<Internal::Scripts::MiniGames::PushMinigame*>(
        run->Slot("OrangeSlot").CurrentView()->Minigame());
    // The cast gives null if the slot's plant has another kind of game, and the rest of the test
    // depends on this one.
    ASSERT_NE(guard, nullptr);
    IStatUpgrades& sleep = run->Upgrades(kGuardSleep);
    // Seeding anew just before each draw repeats the same random number, so two results differ by
    // the upgrade alone. A plain sleep of 10 s would have to become 12 s at level 2.
    auto drawn = [&](int level) {
        sleep.SetLevel(level);
        Platform::Random::SetSeed(7);
        guard->SetTimeToWakeUp();
        return Platform::TotalSeconds(guard->TimeSpan());
    };
    // Level 0 must stay inside the authored range; the higher levels are compared with this value
    // and may pass the maximum.
    const double plain = drawn(0);
    EXPECT_GE(plain, Internal::Scripts::MiniGames::PushMinigame::kMinSleepSeconds);
    EXPECT_LE(plain, Internal::Scripts::MiniGames::PushMinigame::kMaxSleepSeconds);
    // The same draw, a second longer per level.
    for (int level : {1, 2, 3})
        EXPECT_NEAR(drawn(level) - plain, level, 1e-6) << "level " << level;
    EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

TEST_F(FarmUpgrades, ABedBoughtInTheShopTakesASeedlingAndStaysBoughtAndPlantedAfterARestart) {
    {
        // The inner scope ends the first run, and so writes the profile, before the second one
        // starts on the same folder.
        auto run = Start();
        PlantSlot& bed = run->Slot("ExtraSlot1");
        BedLock& lock = *bed.Owner().GetComponent<BedLock>();
        Platform::SceneObject& box = *run->Scene().Find("ExtraBox1");
        // Not bought: a fenced plot with a sign, no crate, and no button for a seedling.
        EXPECT_FALSE(lock.Usable());
        EXPECT_TRUE(lock.ShowsLocked());
        EXPECT_TRUE(run->Scene().Find("ExtraSlot1/ForSale")->ActiveInHierarchy());
        EXPECT_FALSE(run->Scene().Find("ExtraSlot1/Bed")->ActiveInHierarchy());
        EXPECT_FALSE(box.ActiveInHierarchy());
        // With a seedling in hand and the character standing at the bed, the lock is what remains
        // to keep the button away. Both are left in place, so the same spot offers the button
        // after the purchase.
        run->HoldSeedling();
        run->Player().GetTransform().SetPosition(bed.GetTransform().Position());
        run->Input().Frames(5);
        EXPECT_EQ(run->ButtonOver(bed.Owner()), nullptr);

        // Bought through the shop: the first bed opens, the second waits for the next level.
        auto& wallet =
            run->User().GetComponent<Tavrin::Kestrel::Backbone::Users::Components::EconomicComponent>();
        // The currency comes from the upgrade's own price, so the deposit goes into what the shop
        // will charge.
        auto* coins = run->Upgrades(kExtraBeds).PassPrice().Currency;
        ASSERT_NE(coins, nullptr);
        EXPECT_EQ(coins->Id().ToString(), kCoins);
        // Paid in before the first attempt, so the refusal below can't be blamed on an empty
        // wallet; the later purchase succeeds with these same coins.
        wallet.Process(Tavrin::Kestrel::Economics::Transaction(
            Tavrin::Kestrel::Economics::TransactionKind::Deposit, coins, 1000));
        auto& shop = *run->Scene().FindComponent<Orchardly::Game::Shop::ShopPanel>(true);
        Orchardly::Game::Shop::ShopUpgradeRow* bedsRow = nullptr;
        // A row may have no upgrades, hence the null check before its id is compared.
        for (const auto& row : shop.Rows())
            if (row->Upgrades() && row->Upgrades()->Id().ToString() == kExtraBeds) bedsRow = row.Get();
        ASSERT_NE(bedsRow, nullptr);
        // The beds wait for the farm's second level: the coins alone buy nothing.
        shop.Open();
        run->Input().Frames(1);
        EXPECT_TRUE(bedsRow->IsLocked());
        // The purchase is attempted on the locked row on purpose: it must leave the level at 0 and
        // say why.
        shop.Buy(*bedsRow);
        EXPECT_EQ(shop.MessageKey(), Orchardly::Game::Shop::ShopPanel::kLockedKey);
        EXPECT_EQ(run->Upgrades(kExtraBeds).Level(), 0);
        // Experience is held as a currency too, so the farm's level is raised by a deposit. These
        // 30 points are enough for the beds to be sold.
        for (const auto& account : wallet.Account().Accounts())
            if (account.Currency()->Id().ToString() == kExperience)
                wallet.Process(Tavrin::Kestrel::Economics::Transaction(
                    Tavrin::Kestrel::Economics::TransactionKind::Deposit, account.Currency(), 30));
        // No frame runs between the deposit and this call, so the purchase must judge the lock by
        // the current experience, not by what the row last showed.
        shop.Buy(*bedsRow);
        shop.Close();
        EXPECT_EQ(run->Upgrades(kExtraBeds).Level(), 1);
        // Gives the scene some frames to swap the sign for the bed and to offer the button to the
        // waiting character.
        run->Input().Frames(5);
        EXPECT_TRUE(lock.Usable());
        EXPECT_FALSE(lock.ShowsLocked());
        EXPECT_TRUE(run->Scene().Find("ExtraSlot1/Bed")->ActiveInHierarchy());
        EXPECT_FALSE(run->Scene().Find("ExtraSlot1/ForSale")->ActiveInHierarchy());
        EXPECT_TRUE(box.ActiveInHierarchy());
        // One level opens one bed, so the next must still show its sign.
        EXPECT_TRUE(run->Slot("ExtraSlot2").Owner().GetComponent<BedLock>()->ShowsLocked());
        Platform::Button* plant = run->ButtonOver(bed.Owner());
        ASSERT_NE(plant, nullptr) << "the bed offers to plant the seedling";
        EXPECT_TRUE(run->Input().Tap(*plant));
        run->Input().Frames(2);
        ASSERT_NE(bed.CurrentView(), nullptr);
        // The id shows that the bed grew the plant assigned to the seedling, not just some plant.
        EXPECT_EQ(bed.CurrentView()->Creator()->Id().ToString(), kGoldenPearTree);
        EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
    }
    // Nothing is bought or planted in this run, so what it finds must come from the saved profile.
    auto run = Start();
    PlantSlot& bed = run->Slot("ExtraSlot1");
    EXPECT_EQ(run->Upgrades(kExtraBeds).Level(), 1);
    EXPECT_FALSE(bed.Owner().GetComponent<BedLock>()->ShowsLocked());
    ASSERT_NE(bed.CurrentView(), nullptr);
    EXPECT_EQ(bed.CurrentView()->Creator()->Id().ToString(), kGoldenPearTree);
    // The restart must restore the level as it was, without opening further beds.
    EXPECT_TRUE(run->Slot("ExtraSlot2").Owner().GetComponent<BedLock>()->ShowsLocked());
    EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

// The same plant in five beds: each bed stands its plant's staged rig at a spot of its own, in
// one row before the farm, so no game's views take in another bed's rig.
TEST_F(FarmUpgrades, EachBedStagesItsPlantsGameAtASpotOfItsOwn) {
    auto run = Start();
    std::vector<glm::vec3> spots;
    // The order matters: spots[0] is taken below to be the bed named EmptySlot, so both lists have
    // to start with it.
    for (const char* name : {"EmptySlot", "ExtraSlot1", "ExtraSlot2", "ExtraSlot3", "ExtraSlot4"}) {
        PlantSlot& bed = run->Slot(name);
        // Plants directly, without a purchase or a seedling, so the beds still for sale can be
        // tested as well.
        bed.ReplacePlant(run->Templates().Get<PlantView>("GoldenPearTreePlant"));
    }
    // The plants are all in place and have had a frame before the first position is read, so each
    // spot is the one kept beside the others.
    run->Input().Frames(1);
    for (const char* name : {"EmptySlot", "ExtraSlot1", "ExtraSlot2", "ExtraSlot3", "ExtraSlot4"}) {
        PlantView& pear = *run->Slot(name).CurrentView();
        spots.push_back(pear.Minigame()->GetTransform().Position());
    }
    // The pear's own spot in the bed the scene leaves empty; the bought beds' further out.
    EXPECT_NEAR(spots[0].x, 19.0f, 1e-3f);
    // Depth and height are the same for the whole row, so the distance along x alone decides
    // whether two spots are apart. Five beds make ten pairs, each at least 16 units apart; the
    // small margin absorbs float rounding.
    for (std::size_t i = 0; i < spots.size(); ++i) {
        EXPECT_NEAR(spots[i].z, -14.0f, 1e-3f) << i;
        EXPECT_NEAR(spots[i].y, 0.0f, 1e-3f) << i;
        for (std::size_t j = i + 1; j < spots.size(); ++j)
            EXPECT_GE(std::abs(spots[i].x - spots[j].x), 16.0f - 1e-3f) << i << " and " << j;
    }
    // Where the scene's own plants stage theirs, none of them.
    for (const char* name : {"AppleSlot", "OrangeSlot", "StrawberrySlot"}) {
        // The row must also keep the same 16 units from the games of the three plants already in
        // the scene, whatever their depth.
        const float x = run->Slot(name).CurrentView()->Minigame()->GetTransform().Position().x;
        for (const glm::vec3& spot : spots)
            EXPECT_GE(std::abs(spot.x - x), 16.0f - 1e-3f) << name;
    }
    EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}
