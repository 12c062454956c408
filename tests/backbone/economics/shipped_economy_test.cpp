/*
 * Loads the profile folder that ships with the game and checks its economy as a player would meet
 * it: the starting balances, the upgrades and their effect on stats, a save and restart, and a
 * label showing coins. Shipped holds the loaded assets and reaches the wallet, upgrades and stats
 * through the carrier's current user, so its helpers always see that user's state. The expected
 * numbers come from the assets, so a change of balance there has to be matched here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "backbone/economics/components/economic_component.hpp"
#include "backbone/economics/currencies_collection.hpp"
#include "backbone/stats/components/stats_component.hpp"
#include "backbone/stats/float_stat_model.hpp"
#include "backbone/stats/uint_stat_model.hpp"
#include "backbone/stats/upgrades/upgrades_component.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "platform/ui/text_label.hpp"
#include "tests/backbone/users/save_file_support.hpp"

using namespace SaveFileSupport;
using Tavrin::Kestrel::Backbone::Users::Components::EconomicComponent;
using Tavrin::Kestrel::Backbone::Users::Components::StatsComponent;
using Tavrin::Kestrel::Economics::CurrenciesCollection;
using Tavrin::Kestrel::Economics::Currency;
using Tavrin::Kestrel::Economics::Transaction;
using Tavrin::Kestrel::Economics::TransactionKind;
using Tavrin::Orchardly::Users::Upgrades::UpgradesComponent;
using TavrinGames::Kestrel::Stats::FloatStatModel;
using TavrinGames::Kestrel::Stats::UintStatModel;

namespace {

// Asset ids from the shipped profile; a lookup through them works only while the assets keep the
// same ids.
const std::string kCoins = "3a37013f-7da0-49cf-afd0-27cf0f35475a";
const std::string kGems = "efa6d2b0-cb48-4f04-a4a2-36f56a848bce";
const std::string kMoveSpeed = "38e743ee-62a0-4340-a57c-874a466a3342";
const std::string kMoveSpeedUpgrades = "28e09cb6-cf55-46bc-8ac8-8f6d57a7857e";

/// A shipped upgrade at a level after play, and its stat's value there.
struct Played {
    // The upgrade and its stat are separate assets, so both ids are kept: the level is set on one
    // and the result read from the other.
    std::string upgrades;
    int level;
    std::string stat;
    float value;
};
// Every shipped upgrade: the walking speed (+25 % at 2), faster regrowth (-20 % at 2), the
// guard's longer sleep (+3 s at 3), the bonus stages (2 at 2) and the extra beds (all 4).
const Played kPlayed[] = {
    {kMoveSpeedUpgrades, 2, kMoveSpeed, 1.25f},
    {"d6a43a00-d706-484e-97d5-bf897d59d7ac", 2, "f8eee700-fae3-469d-85a0-2aaab3973cfc", 0.8f},
    {"0f45b469-4ca0-4e63-ba1e-039d63b89a04", 3, "b9906d5c-6fd9-48e4-8987-d92bddb5900d", 3.0f},
    {"f2830f86-9b71-4f81-b7a0-e5867eb806b0", 2, "736e6017-07bb-403d-8c7d-69d81502c3e6", 2.0f},
    {"6c43d8cf-bd77-4069-a2ad-e5f169ff4d73", 4, "7787f725-1481-4a4b-b36f-4fa73b3bdf80", 4.0f},
};

/// The shipped profile folder, loaded.
struct Shipped {
    // Types are registered before the folder is read. The database then moves into the profile,
    // which leaves the member of the same name empty, so later lookups go through
    // profile.database.
    Shipped() {
        RegisterTypes();
        database->LoadFolder(std::string(KESTREL_SOURCE_DIR) + "/assets/profile");
        profile.database = std::move(database);
        profile.carrier = profile.database->First<UserCarrier>();
        profile.table = profile.database->First<MainContentList>();
    }
    Currency& Coins() const { return *profile.Find<Currency>(kCoins); }
    Currency& Gems() const { return *profile.Find<Currency>(kGems); }
    User& Current() const { return *profile.carrier->Current(); }
    EconomicComponent& Wallet() const { return Current().GetComponent<EconomicComponent>(); }
    // Find is typed by the stat's value, so this works for a float upgrade only; Upgrades() takes
    // any kind but offers the untyped interface.
    Tavrin::Orchardly::Users::Upgrades::ISpecificStatUpgrades<float>& Speed() const {
        return Current().GetComponent<UpgradesComponent>().Find<float>(Identifiers::Id(kMoveSpeedUpgrades));
    }
    // Searches the user's upgrades by id, whatever the type of their stat. An unknown id throws
    // and so fails the test with the id in the message.
    Tavrin::Orchardly::Users::Upgrades::IStatUpgrades& Upgrades(const std::string& id) const {
        for (auto* upgrades : Current().GetComponent<UpgradesComponent>().StatUpgrades())
            if (upgrades->Id() == Identifiers::Id(id)) return *upgrades;
        throw std::runtime_error("no upgrades " + id);
    }
    /// The current value of a float or unsigned stat of the profile.
    float StatValue(const std::string& id) const {
        // The float model is tried first. If the id is not one, it must belong to an unsigned
        // stat, whose value is turned into a float so that one table can hold both kinds.
        auto& stats = Current().GetComponent<StatsComponent>();
        if (auto* model = profile.Find<FloatStatModel>(id)) return stats.Find(model).Current().Value();
        return static_cast<float>(stats.Find(profile.Find<UintStatModel>(id)).Current().Value());
    }
    float SpeedValue() const {
        return Current()
            .GetComponent<StatsComponent>()
            .Find(profile.Find<FloatStatModel>(kMoveSpeed))
            .Current()
            .Value();
    }

    // Created by its initialiser, so it is ready when the constructor's body starts to load.
    std::unique_ptr<Platform::AssetDatabase> database = std::make_unique<Platform::AssetDatabase>();
    Profile profile;
};

// Adds nothing to the save file fixture; it gives these tests a suite name of their own.
class ShippedEconomy : public SaveFileTest {};

}  // namespace

TEST_F(ShippedEconomy, AFreshProfileHasTheStartingWalletAndUpgrades) {
    // Capturing starts before the profile is loaded, so messages from reading the assets count in
    // the final check too.
    Platform::LogCapture captured;
    Shipped shipped;
    auto* collection = shipped.profile.table->CurrenciesCollection();
    ASSERT_NE(collection, nullptr);
    EXPECT_TRUE(collection->Contains(&shipped.Coins()));
    EXPECT_TRUE(collection->Contains(&shipped.Gems()));
    EXPECT_EQ(shipped.Coins().Icon()->Name(), "coin");
    EXPECT_EQ(shipped.Gems().Icon()->Name(), "gem");
    // Saved state is matched by id, so every component the default user is made of has to be
    // listed in the content table.
    for (auto* creator : shipped.profile.carrier->DefaultUserCreator()->ComponentCreators())
        EXPECT_TRUE(shipped.profile.table->Contains(creator->Id()));
    EXPECT_TRUE(shipped.profile.table->Contains(Identifiers::Id(kMoveSpeedUpgrades)));
    EXPECT_TRUE(shipped.profile.table->Contains(shipped.Coins().Id()));

    EXPECT_EQ(shipped.Wallet()[&shipped.Coins()], 100u);
    EXPECT_EQ(shipped.Wallet()[&shipped.Gems()], 5u);
    EXPECT_EQ(shipped.SpeedValue(), 1.0f);
    auto& speed = shipped.Speed();
    EXPECT_EQ(speed.Level(), 0);
    EXPECT_EQ(speed.LevelsAmount(), 3);
    EXPECT_EQ(speed.PassPrice().Currency, &shipped.Coins());
    EXPECT_EQ(speed.PassPrice().Volume, 50u);
    // Reads the effect from the stat and not from the upgrade: one level takes the speed from 1.0
    // to 1.1. The wallet is not involved here.
    speed.IncreaseLevel();
    EXPECT_FLOAT_EQ(shipped.SpeedValue(), 1.1f);
    EXPECT_TRUE(captured.Entries().empty());
}

// The first run plays and saves, the second loads the file with freshly loaded assets and saves
// again. With no play in between, the two files must be equal, which covers the order of records
// as well as their values.
TEST_F(ShippedEconomy, WalletAndLevelsSurviveSaveRestartAndSaveByteForByte) {
    std::string first;
    {
        // Declared before the scene context, so the profile outlives the scene that uses it.
        Shipped shipped;
        KestrelTest::SceneContext context;
        StartManager(context.GetScene(), shipped.profile);
        // Gems go from 5 to 3 and coins from 100 to 175. Gems come first on purpose: each
        // transaction moves its account to the end, and the order is checked after the restart.
        shipped.Wallet().Process(Transaction(TransactionKind::Withdraw, &shipped.Gems(), 2));
        shipped.Wallet().Process(Transaction(TransactionKind::Deposit, &shipped.Coins(), 75));
        for (const Played& played : kPlayed)
            shipped.Upgrades(played.upgrades).SetLevel(played.level);
        context.GetScene().ApplicationPause(true);
        // Taken after the pause wrote the file and before the teardown, so it is the text of that
        // one save.
        first = SaveText();
        context.GetScene().Teardown();
    }
    // A second load of the assets shares no objects with the first run, so the played values can
    // come only from the save file.
    Shipped restarted;
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), restarted.profile);
    EXPECT_EQ(restarted.Wallet()[&restarted.Coins()], 175u);
    EXPECT_EQ(restarted.Wallet()[&restarted.Gems()], 3u);
    // The played order: untouched experience first, then gems, then coins.
    const auto& accounts = restarted.Wallet().Account().Accounts();
    // An ASSERT, since the next lines index into the list. The account at the front is the one no
    // transaction touched.
    ASSERT_EQ(accounts.size(), 3u);
    EXPECT_EQ(accounts[1].Currency(), &restarted.Gems());
    EXPECT_EQ(accounts[2].Currency(), &restarted.Coins());
    for (const Played& played : kPlayed) {
        // Names the upgrade in a failure, which the loop would otherwise hide.
        SCOPED_TRACE(played.upgrades);
        EXPECT_EQ(restarted.Upgrades(played.upgrades).Level(), played.level);
        // Levels alone are not enough: the restored level must also act on the stat again, for
        // example 1.25 for the walking speed at level 2.
        EXPECT_FLOAT_EQ(restarted.StatValue(played.stat), played.value);
    }
    context.GetScene().ApplicationPause(true);
    EXPECT_EQ(SaveText(), first);
    // Checks every log entry and not just errors, so a warning during the load fails as well.
    EXPECT_TRUE(context.Logs().Entries().empty());
}

// A coins label authored in a scene after the profile's user manager, as the farm's HUD has it.
TEST_F(ShippedEconomy, AnAuthoredBalanceLabelShowsTheCoins) {
    Shipped shipped;
    // The manager's object comes first, so the user is there when the view looks for a balance.
    // The view names its label as object and component type, and the raw string is split only to
    // insert the coin id.
    const std::string scene = R"({"objects": [
        {"name": "Profile", "components": [{"_type": "UserManager",
            "_userCarrier": "83412cd4-5bb7-482a-a366-e10c8bd904d7",
            "_contentTable": "b59d8d62-0104-4971-bdb5-0dab21df3245"}]},
        {"name": "Coins", "components": [{"_type": "TextLabel"}, {"_type": "UserCarrierCurrencyView",
            "_text": "Coins:TextLabel", "_currency": ")" +
                              kCoins + R"(",
            "_userCarrier": "83412cd4-5bb7-482a-a366-e10c8bd904d7"}]}]})";
    KestrelTest::SceneContext context;
    // The loader gets the profile's own database, so the ids in the scene lead to the same carrier
    // and currency that the test uses.
    Platform::SceneLoader(shipped.profile.database.get()).Load(context.GetScene(), "hud.scene.json", scene);
    auto* label = context.GetScene().FindComponent<Platform::TextLabel>();
    ASSERT_NE(label, nullptr);
    // The starting balance is shown before any step has run.
    EXPECT_EQ(label->Text(), "100");
    shipped.Wallet().Process(Transaction(TransactionKind::Deposit, &shipped.Coins(), 25));
    // A step runs between the deposit and the check, giving the label a frame to show 100 + 25.
    context.Step();
    EXPECT_EQ(label->Text(), "125");
    EXPECT_TRUE(context.Logs().Entries().empty());
}
