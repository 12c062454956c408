/*
 * Checks stat upgrades, where a level selects a row of a table and that row sets the one modifier
 * the upgrade keeps on a user's stat. Setting a level stores it, notifies subscribers and then
 * swaps the modifier, so the tests read level, modifier and stat value together. A user's stats
 * have to be created before the upgrades, which look them up when they are built. Other tests send
 * levels through a save file, or set a level again from a subscriber while a change is under way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "backbone/stats/components/stats_component.hpp"
#include "backbone/stats/upgrades/float_stat_upgrades.hpp"
#include "backbone/stats/upgrades/int_stat_upgrades.hpp"
#include "backbone/stats/upgrades/uint_stat_upgrades.hpp"
#include "backbone/stats/upgrades/upgrades_component.hpp"
#include "tests/backbone/economics/economy_fixture.hpp"
#include "tests/backbone/users/save_file_support.hpp"

using namespace TavrinGames::Kestrel::Stats;
using namespace Tavrin::Orchardly::Users::Upgrades;
using namespace EconomyFixture;

namespace {

// Returns the message of the E thrown by the action. Other exception types pass through and fail
// the test, so callers check type and text at once.
template <class E>
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const E& error) {
        return error.what();
    }
    return "";
}

// Builds the text in which the upgrades component stores its levels, so the pair (2, "x") becomes
// {"level":2,"creatorId":{"_guid":"x"}} inside the list. It serves both as the expected payload
// and as the content of a save file, so the order of the pairs matters.
std::string LevelsText(const std::vector<std::pair<int, std::string>>& levels) {
    std::string text = "{\"levels\":[";
    for (std::size_t i = 0; i < levels.size(); ++i)
        text += std::string(i ? "," : "") + "{\"level\":" + std::to_string(levels[i].first) +
                ",\"creatorId\":{\"_guid\":\"" + levels[i].second + "\"}}";
    return text + "]}";
}

class UpgradesTest : public SaveFileSupport::SaveFileTest {
protected:
    // Dereferences the current user, so it needs a profile whose user was created. The tests of
    // failed creation read the carrier directly instead.
    User& UserOf(const Profile& p) const { return *p.carrier->Current(); }
    UpgradesComponent& Upgrades(const Profile& p) const {
        return UserOf(p).GetComponent<UpgradesComponent>();
    }
    // The cast is to a reference, so an upgrade of another class throws std::bad_cast here instead
    // of giving a null pointer.
    FloatStatUpgrades& Speed(const Profile& p) const {
        return dynamic_cast<FloatStatUpgrades&>(Upgrades(p).Find<float>(Identifiers::Id(kSpeedUpgrade)));
    }
    Stat<float>& SpeedStat(const Profile& p) const {
        return UserOf(p).GetComponent<StatsComponent>().Find(p.Find<FloatStatModel>(kMoveSpeed));
    }

    // gtest builds a new fixture object for each test, so levels set in one test do not reach the
    // next.
    Profile profile = EconomyProfile();
};

}  // namespace

// Multiplying rows 0, 0.1 and 0.25 on a stat of 10.
TEST_F(UpgradesTest, LevellingSwapsTheModifier) {
    FloatStatUpgrades& speed = Speed(profile);
    Stat<float>& stat = SpeedStat(profile);
    EXPECT_EQ(speed.Level(), 0);
    // The three rows are levels 0 to 2, so this amount is the highest level and not the number of
    // rows.
    EXPECT_EQ(speed.LevelsAmount(), 2);
    EXPECT_FALSE(speed.IsMaxLevel());
    EXPECT_EQ(stat.Current().Value(), 10.0f);
    EXPECT_EQ(speed.TargetStat(), &stat);
    // Level 0 already has a modifier on the stat. Its change is 0, so the stat stays at 10 * (1 +
    // 0) = 10.
    ASSERT_NE(speed.Modifier(), nullptr);
    EXPECT_EQ(speed.Modifier()->Change(), 0.0f);
    EXPECT_EQ(speed.Modifier()->ModifierType(), ModifierType::Multiply);
    EXPECT_EQ(speed.NextModifierValue(), 0.1f);

    speed.IncreaseLevel();
    EXPECT_EQ(speed.Level(), 1);
    EXPECT_EQ(stat.Current().Value(), 11.0f);
    EXPECT_EQ(speed.PassPrice().Currency, profile.Find<Currency>(kCurrencyA));
    EXPECT_EQ(speed.PassPrice().Volume, 10u);
    EXPECT_EQ(speed.CurrentModifierValue(), 0.1f);

    speed.IncreaseLevel();
    EXPECT_EQ(speed.Level(), 2);
    EXPECT_TRUE(speed.IsMaxLevel());
    // 10 * 1.25 = 12.5 shows that the new modifier replaced the old one. With both on the stat it
    // would be 10 * 1.1 * 1.25 = 13.75.
    EXPECT_EQ(stat.Current().Value(), 12.5f);
    EXPECT_EQ(speed.PassPrice().Currency, profile.Find<Currency>(kCurrencyB));

    EXPECT_EQ(ErrorOf<Platform::InvalidOperationException>([&] { speed.IncreaseLevel(); }),
              "Max MoveSpeed level already reached!");
    // There is no row 3, so reading the next row throws at the top level, with a different
    // exception type than the refused increase above.
    EXPECT_THROW((void)speed.NextModifierValue(), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW((void)speed.NextLevelData(), Platform::ArgumentOutOfRangeException);
    EXPECT_EQ(speed.Level(), 2);
    EXPECT_EQ(stat.Current().Value(), 12.5f);
}

TEST_F(UpgradesTest, LevelChangedSubscribersSeeTheNewLevelAndThePreviousValue) {
    FloatStatUpgrades& speed = Speed(profile);
    // Done before subscribing, so the list below starts with the change to level 2.
    speed.SetLevel(1);
    std::vector<std::string> seen;
    speed.LevelChanged().Subscribe([&] {
        seen.push_back(std::to_string(speed.Level()) + "@" +
                       std::to_string(SpeedStat(profile).Current().Value()));
    });
    // Subscribers run after the level is stored but before the old modifier is taken off. The
    // first call therefore reports level 2 with the 10 * 1.1 = 11 of level 1, and the second
    // reports the 12.5 left by the first.
    speed.SetLevel(2);
    speed.SetLevel(2);  // the same level rebuilds the modifier and notifies again
    EXPECT_EQ(seen, (std::vector<std::string>{"2@11.000000", "2@12.500000"}));
    EXPECT_EQ(SpeedStat(profile).Current().Value(), 12.5f);
}

TEST_F(UpgradesTest, ALevelOutsideTheTableIsRefusedBeforeAnythingChanges) {
    FloatStatUpgrades& speed = Speed(profile);
    speed.SetLevel(1);
    // Setting a level builds a new modifier, so finding the same pointer afterwards shows that the
    // refused calls did not start a swap.
    const auto* modifier = speed.Modifier();
    int notified = 0;
    speed.LevelChanged().Subscribe([&] { ++notified; });
    // -1 and 3 are the closest values outside 0 to 2, one on each side.
    for (int level : {-1, 3, 100}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(
            ErrorOf<Platform::ArgumentOutOfRangeException>([&] { speed.SetLevel(level); }),
            "Level " + std::to_string(level) + " is outside the levels 0 to 2 of upgrades " + kSpeedUpgrade);
    }
    EXPECT_EQ(speed.Level(), 1);
    EXPECT_EQ(speed.Modifier(), modifier);
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(SpeedStat(profile).Current().Value(), 11.0f);
}

TEST_F(UpgradesTest, AFailingSubscriberStillLeavesLevelAndModifierInAgreement) {
    FloatStatUpgrades& speed = Speed(profile);
    // Throws in the middle of SetLevel, when level 2 is stored but the stat still has the old
    // modifier. The exception has to reach the caller, yet the swap must be completed, or the
    // level would say 2 while the stat stayed at 10.
    speed.LevelChanged().Subscribe([] { throw Platform::InvalidOperationException("listener broke"); });
    EXPECT_EQ(ErrorOf<Platform::InvalidOperationException>([&] { speed.SetLevel(2); }), "listener broke");
    EXPECT_EQ(speed.Level(), 2);
    EXPECT_EQ(speed.Modifier()->Change(), 0.25f);
    EXPECT_EQ(SpeedStat(profile).Current().Value(), 12.5f);
}

TEST_F(UpgradesTest, OneRowIsTheMaximumFromTheStart) {
    // Replaces the table with a single row of value 2, applied as a flat change: 10 + 2 = 12. The
    // highest level is then 0, so the upgrade is at its maximum before any step and the first
    // increase is refused.
    Profile one =
        EconomyProfile({{kSpeedUpgrade, "\"_model\":\"" + kMoveSpeed +
                                            "\",\"_modifierType\":0,\"_levelsData\":[{\"passPrice\":" +
                                            Price(kCurrencyA, 3) + ",\"value\":2}]"}});
    FloatStatUpgrades& speed = Speed(one);
    EXPECT_EQ(speed.LevelsAmount(), 0);
    EXPECT_TRUE(speed.IsMaxLevel());
    EXPECT_EQ(SpeedStat(one).Current().Value(), 12.0f);
    EXPECT_EQ(ErrorOf<Platform::InvalidOperationException>([&] { speed.IncreaseLevel(); }),
              "Max MoveSpeed level already reached!");
}

// A flat and a multiplying upgrade on one stat: the one levelled last applies last.
TEST_F(UpgradesTest, TheUpgradeLevelledLastAppliesLast) {
    Profile two = EconomyProfile(
        {{kUpgrades, "\"_floatStatUpgradesCreators\":" + GuidList({kSpeedFlatUpgrade, kSpeedUpgrade})}});
    auto& flat = Upgrades(two).Find<float>(Identifiers::Id(kSpeedFlatUpgrade));
    auto& multiply = Upgrades(two).Find<float>(Identifiers::Id(kSpeedUpgrade));
    Stat<float>& stat = SpeedStat(two);
    // Each swap puts the new modifier at the end of the stat's list. The values are 10 * 1.1 = 11,
    // then 10 * 1.1 + 5 = 16, then (10 + 5) * 1.1 = 16.5.
    multiply.SetLevel(1);  // [flat 0, multiply 0.1]
    EXPECT_EQ(stat.Current().Value(), 11.0f);
    flat.SetLevel(1);  // [multiply 0.1, flat 5]
    EXPECT_EQ(stat.Current().Value(), 16.0f);
    // The level is already 1, but setting it again still moves the modifier behind the flat one,
    // and that alone changes the result.
    multiply.SetLevel(1);  // [flat 5, multiply 0.1]
    // 0.1 has no exact binary form, so this product is compared with gtest's small rounding
    // tolerance.
    EXPECT_FLOAT_EQ(stat.Current().Value(), 16.5f);
}

TEST_F(UpgradesTest, BuiltSignedFirstThenFloatThenUnsigned) {
    // The order follows the value type, not the identifiers. Other tests here depend on it when
    // they use index 0 for health and index 2 for capacity, and the saved payload lists its items
    // in the same order.
    auto upgrades = Upgrades(profile).StatUpgrades();
    ASSERT_EQ(upgrades.size(), 3u);
    EXPECT_EQ(upgrades[0]->Id(), Identifiers::Id(kHealthUpgrade));
    EXPECT_EQ(upgrades[1]->Id(), Identifiers::Id(kSpeedUpgrade));
    EXPECT_EQ(upgrades[2]->Id(), Identifiers::Id(kCapacityUpgrade));
    for (auto* upgrade : upgrades)
        EXPECT_EQ(upgrade->Level(), 0);
    EXPECT_EQ(upgrades[0]->StatModel(), profile.Find<IntStatModel>(kHealth));
    EXPECT_EQ(Upgrades(profile).GetPayload().Peek(),
              LevelsText({{0, kHealthUpgrade}, {0, kSpeedUpgrade}, {0, kCapacityUpgrade}}));

    upgrades[0]->IncreaseLevel();
    upgrades[2]->IncreaseLevel();
    auto& stats = UserOf(profile).GetComponent<StatsComponent>();
    EXPECT_EQ(stats.Find(profile.Find<IntStatModel>(kHealth)).Current().Value(), 10);
    EXPECT_EQ(stats.Find(profile.Find<UintStatModel>(kCapacity)).Current().Value(), 10u);
}

TEST_F(UpgradesTest, FindByIdentifierOrModel) {
    UpgradesComponent& upgrades = Upgrades(profile);
    auto* speedModel = profile.Find<FloatStatModel>(kMoveSpeed);
    // Comparing addresses shows that both lookups return the same upgrade object and not copies of
    // it.
    EXPECT_EQ(&upgrades.Find(speedModel), &upgrades.Find<float>(Identifiers::Id(kSpeedUpgrade)));
    EXPECT_EQ(upgrades.Find(profile.Find<IntStatModel>(kHealth)).Id(), Identifiers::Id(kHealthUpgrade));
    // This identifier exists but belongs to a signed integer upgrade, so the float lookup reports
    // it as not found, just like an unknown one.
    EXPECT_EQ(ErrorOf<Platform::InvalidOperationException>(
                  [&] { upgrades.Find<float>(Identifiers::Id(kHealthUpgrade)); }),
              "Upgrades for Id#" + kHealthUpgrade + " not found");
    EXPECT_EQ(
        ErrorOf<Platform::InvalidOperationException>([&] { upgrades.Find<float>(Identifiers::Id("nope")); }),
        "Upgrades for Id#nope not found");
    FloatStatModel unused;
    EXPECT_EQ(ErrorOf<Platform::InvalidOperationException>([&] { upgrades.Find(&unused); }),
              "Upgrades for given stat model not found");
}

TEST_F(UpgradesTest, WithTheStatsAfterTheUpgradesTheUsersCreationFails) {
    Platform::LogCapture logs;
    // Lists the upgrades ahead of the stats they need. The failure is logged and leaves the user
    // null instead of throwing into the test, so the log capture has to exist before the profile
    // is built.
    Profile wrong = EconomyProfile({}, {kUpgrades, kStats});
    EXPECT_EQ(wrong.carrier->Current(), nullptr);
    EXPECT_TRUE(logs.HasError(Platform::kNoMatchingElement));
}

TEST_F(UpgradesTest, AnUpgradeWithoutItsStatFailsTheUsersCreation) {
    Platform::LogCapture logs;
    // The speed upgrade is kept while the list of float stats is emptied, so the upgrade's model
    // has no stat to match and the error names that model.
    Profile noSpeed =
        EconomyProfile({{kUpgrades, "\"_floatStatUpgradesCreators\":" + GuidList({kSpeedUpgrade})},
                        {kStatsContainer, "\"_floatStats\":[]"}});
    EXPECT_EQ(noSpeed.carrier->Current(), nullptr);
    EXPECT_TRUE(logs.HasError("Stat not found for model " + kMoveSpeed + " (FloatStatModel)"));
}

TEST_F(UpgradesTest, LevelsSurviveSaveAndLoadIntoAFreshProfile) {
    {
        // This scene ends with the inner block, before the second one starts, so the fresh profile
        // can get its levels only from the save file.
        KestrelTest::SceneContext context;
        StartManager(context.GetScene(), profile);
        Speed(profile).SetLevel(2);
        Upgrades(profile).StatUpgrades()[2]->SetLevel(1);
        // The pause is what writes the save, so it has to come after the level changes.
        context.GetScene().ApplicationPause(true);
    }
    const std::string first = SaveText();
    Profile fresh = EconomyProfile();
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), fresh);
    EXPECT_EQ(Speed(fresh).Level(), 2);
    EXPECT_EQ(SpeedStat(fresh).Current().Value(), 12.5f);
    EXPECT_EQ(Upgrades(fresh).StatUpgrades()[0]->Level(), 0);
    EXPECT_EQ(Upgrades(fresh).StatUpgrades()[2]->Level(), 1);
    // Checks that the restored level also put its modifier on the stat, and did not just set the
    // number.
    EXPECT_EQ(UserOf(fresh)
                  .GetComponent<StatsComponent>()
                  .Find(fresh.Find<UintStatModel>(kCapacity))
                  .Current()
                  .Value(),
              10u);
    context.GetScene().ApplicationPause(true);
    // Saving the restored state gives the same text again, so loading neither loses nor adds
    // anything.
    EXPECT_EQ(SaveText(), first);
    EXPECT_TRUE(context.Logs().Entries().empty());
}

TEST_F(UpgradesTest, RestoreSkipsUnknownUpgradesAndClampsLevelsBeyondTheTable) {
    // Puts three cases in one save: an identifier that no upgrade has, a level above the table and
    // a level below zero. It must be written before the manager starts, because starting loads it.
    WriteSave(SaveFileSupport::SaveFileText(
        {{kUpgrades,
          {LevelsText(
              {{1, "99999999-0000-4000-8000-000000000000"}, {7, kSpeedUpgrade}, {-2, kHealthUpgrade}})}}}));
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    // 7 is brought down to the top level 2, and the stat follows with 10 * 1.25 = 12.5. Below, -2
    // is raised to 0.
    EXPECT_EQ(Speed(profile).Level(), 2);
    EXPECT_EQ(SpeedStat(profile).Current().Value(), 12.5f);
    EXPECT_EQ(Upgrades(profile).StatUpgrades()[0]->Level(), 0);
    // Corrected levels are reported as information with both the saved and the restored number,
    // and not as errors.
    EXPECT_TRUE(context.Logs().Errors().empty());
    EXPECT_TRUE(context.Logs().HasInfo("The saved level 7 of upgrades " + kSpeedUpgrade +
                                       " is outside their levels 0 to 2: restored as level 2"));
    EXPECT_TRUE(context.Logs().HasInfo("The saved level -2 of upgrades " + kHealthUpgrade +
                                       " is outside their levels 0 to 1: restored as level 0"));
    // The payload is built from the existing upgrades in their own order, not from the save.
    // Capacity, which the save did not mention, appears at level 0.
    EXPECT_EQ(Upgrades(profile).GetPayload().Peek(),
              LevelsText({{0, kHealthUpgrade}, {2, kSpeedUpgrade}, {0, kCapacityUpgrade}}))
        << "the unknown item is not written again";
}

TEST(StatUpgrades, SetLevelBeforeBindingIsRefused) {
    Profile profile = EconomyProfile();
    auto* creator = profile.Find<FloatStatUpgradesCreator>(kSpeedUpgrade);
    // Created directly from its creator without a user, so no stat has been bound and there is no
    // modifier yet.
    auto upgrades = creator->Create<FloatStatUpgrades>();
    EXPECT_EQ(upgrades->TargetStat(), nullptr);
    EXPECT_EQ(upgrades->Modifier(), nullptr);
    // Level 0 is inside the table, so the refusal comes from the missing stat and not from the
    // range check.
    EXPECT_EQ(ErrorOf<Platform::InvalidOperationException>([&] { upgrades->SetLevel(0); }),
              "Upgrades " + kSpeedUpgrade + " are not bound to a stat yet");
    EXPECT_EQ(upgrades->Level(), 0);
}

// A subscriber of the stat that sets the same upgrade's level while its modifier is swapped,
// on the removal of the old modifier (1st notification) or the addition of the new (2nd).
TEST_F(UpgradesTest, ALevelSetFromTheStatsSubscriberWinsAndAgreesWithTheModifier) {
    for (int at : {1, 2}) {
        SCOPED_TRACE(at);
        // Each pass gets its own profile, so the subscriber and levels of the first pass do not
        // affect the second.
        Profile fresh = EconomyProfile();
        FloatStatUpgrades& speed = Speed(fresh);
        Stat<float>& stat = SpeedStat(fresh);
        int notification = 0;
        stat.Current().ValueSet().Subscribe([&](const float&) {
            // The comparison is true for a single notification, so the nested SetLevel, which
            // triggers this subscriber again, does not repeat itself.
            if (++notification == at) speed.SetLevel(2);
        });
        // The outer call asks for level 1, but the nested call for level 2 is the later one and
        // wins. The outer call must not leave its own 0.1 modifier on the stat, since 10 * 1.1 *
        // 1.25 would give 13.75.
        speed.SetLevel(1);
        EXPECT_EQ(speed.Level(), 2);
        ASSERT_NE(speed.Modifier(), nullptr);
        EXPECT_EQ(speed.Modifier()->Change(), 0.25f);
        EXPECT_EQ(stat.Current().Value(), 12.5f);
        // Exactly the upgrade's one modifier is on the stat: the next level replaces it alone.
        speed.SetLevel(1);
        EXPECT_EQ(stat.Current().Value(), 11.0f);
        // The stat returns to 10 only if nothing was left behind: a stray 0.1 modifier would show
        // as 11.
        speed.SetLevel(0);
        EXPECT_EQ(stat.Current().Value(), 10.0f);
        EXPECT_TRUE(logs.Entries().empty());
    }
}

TEST_F(UpgradesTest, ALevelSetFromALevelChangedSubscriberWins) {
    FloatStatUpgrades& speed = Speed(profile);
    bool once = false;
    speed.LevelChanged().Subscribe([&] {
        // The exchange sets the flag before the nested SetLevel runs. That call notifies this
        // subscriber again, which then returns at once instead of recursing.
        if (std::exchange(once, true)) return;
        speed.SetLevel(1);
    });
    // The level is 2 when the subscriber starts and 1 when it returns. The outer call must then
    // keep to level 1: putting on its own row's modifier would give 0.25 at level 1.
    speed.SetLevel(2);
    EXPECT_EQ(speed.Level(), 1);
    EXPECT_EQ(speed.Modifier()->Change(), 0.1f);
    EXPECT_EQ(SpeedStat(profile).Current().Value(), 11.0f);
    // With level 0 the stat is back at 10, so the nested change left no second modifier on it.
    speed.SetLevel(0);
    EXPECT_EQ(SpeedStat(profile).Current().Value(), 10.0f);
}
