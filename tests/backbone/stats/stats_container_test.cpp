/*
 * Follows stats from creation data to live values: a creator is filled with float, signed and
 * unsigned entries, makes a container, and the stats are read back by position, by model and
 * through a user component. The component tests go through a profile loaded from JSON documents
 * and a started user manager, so they also exercise the wiring between assets and components. The
 * other cases pin failures and their texts: a lookup without a match, a component creator without
 * its stats creator, and an entry whose model is null or left out.
 */
#include <gtest/gtest.h>

#include <string>

#include "backbone/stats/components/stats_component.hpp"
#include "backbone/stats/float_modifier.hpp"
#include "backbone/stats/stats_container.hpp"
#include "backbone/stats/stats_container_creator.hpp"
#include "tests/backbone/economics/economy_fixture.hpp"
#include "tests/backbone/users/save_file_support.hpp"

using namespace TavrinGames::Kestrel::Stats;
using namespace EconomyFixture;

namespace {

// The reference form of `dynamic_cast` throws `std::bad_cast` for a stat of another value type, so
// a wrong `T` fails the test.
template <class T>
T Value(const IStatBase* stat) {
    return dynamic_cast<const Stat<T>&>(*stat).Current().Value();
}

}  // namespace

TEST(StatsContainer, MakesFloatThenSignedThenUnsignedStatsInTheCreatorsOrder) {
    FloatStatModel a, b;
    IntStatModel c;
    UintStatModel d;
    StatsContainerCreator creator;
    // The setters run in the reverse of the expected order, which shows that the order in the
    // container comes from the value type and not from the calls.
    creator.SetUintStats({UintStatCreationData(4u, &d)});
    creator.SetIntStats({IntStatCreationData(-3, &c)});
    creator.SetFloatStats({FloatStatCreationData(1.5f, &a), FloatStatCreationData(2.5f, &b)});
    auto container = creator.Create<StatsContainer>();
    auto stats = container->Stats();
    ASSERT_EQ(stats.size(), 4u);
    // Models are compared by address: a stat must point at the very object named in its creation
    // data.
    EXPECT_EQ(stats[0]->Model(), &a);
    EXPECT_EQ(stats[1]->Model(), &b);
    EXPECT_EQ(stats[2]->Model(), &c);
    EXPECT_EQ(stats[3]->Model(), &d);
    EXPECT_EQ(Value<float>(stats[0]), 1.5f);
    EXPECT_EQ(Value<float>(stats[1]), 2.5f);
    EXPECT_EQ(Value<std::int32_t>(stats[2]), -3);
    EXPECT_EQ(Value<std::uint32_t>(stats[3]), 4u);
    EXPECT_EQ(&container->Find(&b), stats[1]);
    EXPECT_EQ(container->Id(), creator.Id());
}

TEST(StatsContainer, FindTakesTheFirstStatOfThatModelAndValueType) {
    FloatStatModel speed;
    StatsContainerCreator creator;
    creator.SetFloatStats({FloatStatCreationData(1.0f, &speed), FloatStatCreationData(2.0f, &speed)});
    auto container = creator.Create<StatsContainer>();
    // Both entries share one model. The lookup gives the one made from 1.0, while the second stays
    // in the container and is counted below.
    EXPECT_EQ(&container->Find(&speed), container->Stats()[0]);
    EXPECT_EQ(container->Stats().size(), 2u);
}

TEST(StatsContainer, FindWithoutAStatNamesTheModel) {
    FloatStatModel speed, missing;
    StatsContainerCreator creator;
    creator.SetFloatStats({FloatStatCreationData(1.0f, &speed)});
    auto container = creator.Create<StatsContainer>();
    // Two ways to have no match: a model that no entry uses, reported with its identifier and
    // type, and a null model, which has no identifier to report. `float` is spelled out there
    // because it cannot be deduced from `nullptr`.
    struct Case {
        std::function<void()> find;
        std::string message;
    } cases[] = {
        {[&] { container->Find(&missing); },
         "Stat not found for model " + missing.Id().ToString() + " (FloatStatModel)"},
        {[&] { container->Find<float>(nullptr); }, "Stat not found for model null"},
    };
    for (const auto& c : cases) {
        try {
            c.find();
            // Reached when the lookup returns; without this line a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << "found";
        } catch (const Platform::InvalidOperationException& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

class StatsComponentTest : public SaveFileSupport::SaveFileTest {};

TEST_F(StatsComponentTest, GivesTheProfileItsStatsAndSavesNothing) {
    Profile profile = EconomyProfile();
    auto* speed = profile.Find<FloatStatModel>(kMoveSpeed);
    auto* health = profile.Find<IntStatModel>(kHealth);
    auto* capacity = profile.Find<UintStatModel>(kCapacity);
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    auto& stats = Current(profile).GetComponent<StatsComponent>();
    EXPECT_EQ(stats.Stats().Id(), Identifiers::Id(kStatsContainer));
    EXPECT_EQ(stats.Find(speed).Initial(), 10.0f);
    EXPECT_EQ(stats.Find(health).Current().Value(), 7);
    EXPECT_EQ(stats.Find(capacity).Current().Value(), 5u);
    EXPECT_EQ(stats.GetPayload().Count(), 0u);

    // A modifier applied by hand is not saved: after a restart the stat is at its initial value.
    FloatModifier boost(2.0f, ModifierType::Flat, speed);
    boost.ApplyModifier(stats.Stats());
    EXPECT_EQ(stats.Find(speed).Current().Value(), 12.0f);
    // The pause makes the manager save while the boost is still applied (10 + 2 = 12), so a
    // modified value that got into the file would show after the restart.
    context.GetScene().ApplicationPause(true);
    boost.DiscardModifier(stats.Stats());
    EXPECT_EQ(stats.Find(speed).Current().Value(), 10.0f);

    Profile again = EconomyProfile();
    KestrelTest::SceneContext restarted;
    StartManager(restarted.GetScene(), again);
    auto& restored = Current(again).GetComponent<StatsComponent>();
    // The second profile has a database and model objects of its own, so the model is looked up in
    // `again`; `speed` belongs to the first profile.
    EXPECT_EQ(restored.Find(again.Find<FloatStatModel>(kMoveSpeed)).Current().Value(), 10.0f);
    EXPECT_TRUE(restarted.Logs().Errors().empty());
}

TEST(StatsComponent, ACreatorWithoutAStatsCreatorFailsTheUsersCreation) {
    // Declared before the profile so that it is already recording when the error is logged. No
    // scene is started: making the profile has to be enough to produce it.
    Platform::LogCapture logs;
    Profile profile = EconomyProfile({{kStats, "\"_statsCreator\":null"}}, {kStats});
    EXPECT_TRUE(logs.HasError("Stats component creator \"" + kStats + "\" has no stats container creator"));
}

TEST(StatsContainer, AnEntryWithoutAModelIsRefusedWhenTheAssetLoads) {
    ProfileFixture::RegisterTypes();
    const std::string model = "a0000000-0000-4000-8000-000000000001";
    const std::string container = "a0000000-0000-4000-8000-000000000002";
    struct Case {
        std::string stats;
        std::string field;
    };
    // The first case puts a valid entry before the faulty one, so the reported index has to be 1
    // and not 0. It leaves the model out, while the other two give it as null.
    const Case cases[] = {
        {R"("_floatStats":[{"_initialValue":1.5,"model":")" + model + R"("},{"_initialValue":2}])",
         "_floatStats[1].model"},
        {R"("_intStats":[{"_initialValue":1,"model":null}])", "_intStats[0].model"},
        {R"("_uintStats":[{"model":null}])", "_uintStats[0].model"},
    };
    for (const Case& c : cases) {
        Platform::AssetDatabase database;
        try {
            database.LoadDocuments({ProfileFixture::Asset("FloatStatModel", model),
                                    ProfileFixture::Asset("StatsContainerCreator", container, c.stats)});
            ADD_FAILURE() << c.stats << " was loaded";
        } catch (const Platform::AssetLoadError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Cannot load assets:\n  " + container + ".asset.json: field '" + c.field +
                          "': a stat entry needs its model (an identifier, not null)");
        }
        // A refused load leaves nothing behind, not even the model document, which has no fault of
        // its own. The database is new for each case, so the check concerns this load alone.
        EXPECT_TRUE(database.Assets().empty());
    }
    // With its model the same entry loads.
    Platform::AssetDatabase database;
    database.LoadDocuments(
        {ProfileFixture::Asset("IntStatModel", model),
         ProfileFixture::Asset("StatsContainerCreator", container,
                               R"("_intStats":[{"_initialValue":7,"model":")" + model + "\"}]")});
    auto made = database.Find<StatsContainerCreator>(container)->Create<StatsContainer>();
    EXPECT_EQ(Value<std::int32_t>(made->Stats().at(0)), 7);
}
