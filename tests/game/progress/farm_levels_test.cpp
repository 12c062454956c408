// The farm level from the wallet's experience and the authored unlock table.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/progress/farm_levels.hpp"
#include "game/progress/unlock_table.hpp"
#include "game/register_types.hpp"
#include "platform/assets/asset_database.hpp"

namespace {

using Orchardly::Game::Progress::FarmLevels;
using Orchardly::Game::Progress::UnlockTable;

// The tests load small asset documents from strings into an AssetDatabase and then either query
// the loaded asset or look at the message of the refused load. The documents refer to each other
// by guid: the level table names the experience currency, and the unlock table names the level
// table and the assets it unlocks. The game's types must be registered before a load, and a
// document's file name matters because the errors are expected to contain it.
constexpr const char* kExperience = R"({"_type":"Currency","_id":{"_guid":"xp"}})";
// Three thresholds make four levels: level 1 from 0, level 2 from 30, level 3 from 80 and level 4
// from 150. The tests below count on these numbers.
constexpr const char* kLevels =
    R"({"_type":"FarmLevels","_id":{"_guid":"levels"},"_experience":"xp","_thresholds":[30,80,150]})";
constexpr const char* kSeedling = R"({"_type":"PlantCreator","_id":{"_guid":"pear"}})";

/// The load's error message, or empty when it loaded.
std::string LoadError(const std::vector<Platform::AssetDatabase::Document>& documents) {
    // Runs once per load, several times in one process, so registering the same types again has to
    // work.
    Orchardly::Game::RegisterGameTypes();
    // A new database for each call, so no asset of an earlier case can satisfy a reference.
    Platform::AssetDatabase assets;
    try {
        assets.LoadDocuments(documents);
    } catch (const Platform::AssetLoadError& error) {
        return error.what();
    }
    // A load that unexpectedly succeeds fails the callers' checks, since a file name is not found
    // in an empty text.
    return {};
}

}  // namespace

TEST(FarmLevelsTest, TheLevelIsWhereTheExperienceStandsAmongTheThresholdsAndAboveTheTableTheTop) {
    Orchardly::Game::RegisterGameTypes();
    Platform::AssetDatabase assets;
    assets.LoadDocuments({{"xp.asset.json", kExperience}, {"levels.asset.json", kLevels}});
    const auto* levels = assets.Find<FarmLevels>("levels");
    ASSERT_NE(levels, nullptr);
    // One more than the number of thresholds, as level 1 needs none.
    EXPECT_EQ(levels->TopLevel(), 4u);
    // Each threshold is tried one below and exactly at its value, since reaching it is enough: 79
    // is still level 2, 80 is level 3. The last case is the largest 32-bit value, which must stay
    // at the top level.
    const struct {
        std::uint32_t experience;
        unsigned level;
    } cases[] = {{0, 1}, {29, 1}, {30, 2}, {79, 2}, {80, 3}, {149, 3}, {150, 4}, {151, 4}, {4294967295u, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(levels->LevelOf(c.experience), c.level) << c.experience << " experience";
    EXPECT_EQ(levels->ExperienceFor(1), 0u);
    // Level 3 starts at the second threshold, as level 1 takes up no entry of the table.
    EXPECT_EQ(levels->ExperienceFor(3), 80u);
    EXPECT_EQ(levels->ExperienceFor(9), 150u);  // beyond the top: the top's
}

TEST(FarmLevelsTest, ThresholdsThatDoNotRiseStopTheLoadNamingTheField) {
    // Equal neighbours are refused, not only falling ones: with 30 and 30, no amount of experience
    // would stand at level 2.
    const std::string error = LoadError(
        {{"xp.asset.json", kExperience},
         {"levels.asset.json",
          R"({"_type":"FarmLevels","_id":{"_guid":"levels"},"_experience":"xp","_thresholds":[30,30]})"}});
    EXPECT_NE(error.find("levels.asset.json"), std::string::npos) << error;
    EXPECT_NE(error.find("_thresholds"), std::string::npos) << error;
}

TEST(UnlockTableTest, AnAssetUnlocksAtTheLowestRowNamingItAndOneNoRowNamesIsThereFromTheStart) {
    Orchardly::Game::RegisterGameTypes();
    Platform::AssetDatabase assets;
    // The pear is in two rows, with the higher level first, so taking the first row found would
    // give 4 instead of 3.
    assets.LoadDocuments({{"xp.asset.json", kExperience},
                          {"levels.asset.json", kLevels},
                          {"pear.asset.json", kSeedling},
                          {"apple.asset.json", R"({"_type":"PlantCreator","_id":{"_guid":"apple"}})"},
                          {"unlocks.asset.json",
                           R"({"_type":"UnlockTable","_id":{"_guid":"unlocks"},"_levels":"levels",
              "_rows":[{"level":4,"assets":["pear"]},{"level":3,"assets":["pear"]}],
              "_names":[{"asset":"pear","nameKey":"progress.name.pear"}]})"}});
    const auto* unlocks = assets.Find<UnlockTable>("unlocks");
    ASSERT_NE(unlocks, nullptr);
    EXPECT_EQ(unlocks->LevelOf("pear"), 3u);
    EXPECT_EQ(unlocks->LevelOf("apple"), 1u);
    EXPECT_FALSE(unlocks->IsUnlocked("pear", 2));
    EXPECT_TRUE(unlocks->IsUnlocked("pear", 3));
    // Reaching level 4 from 3 brings nothing new: the pear came at 3.
    EXPECT_EQ(unlocks->UnlockedBetween(2, 3).size(), 1u);
    // The range leaves out its lower level and includes its upper one: from 2 to 3 the pear
    // counts, from 3 to 4 it doesn't, although the row of level 4 names it again.
    EXPECT_TRUE(unlocks->UnlockedBetween(3, 4).empty());
    ASSERT_NE(unlocks->NextRow(1), nullptr);
    // The nearest row above the level, not the first in the list, which is the one of level 4.
    EXPECT_EQ(unlocks->NextRow(1)->level, 3u);
    // Only rows above the given level count, so at the highest row there is no next one and the
    // result is null.
    EXPECT_EQ(unlocks->NextRow(4), nullptr);
    EXPECT_EQ(unlocks->NameKeyOf("pear"), "progress.name.pear");
    EXPECT_EQ(unlocks->NameKeyOf("apple"), UnlockTable::kUnnamedKey);
}

TEST(UnlockTableTest, ATableNamingAMissingAssetOrAnUnreachableLevelStopsTheLoadNamingFileAndField) {
    // With thresholds for levels 1 to 4, level 5 can't be reached, and level 1 is refused because
    // everything unnamed is there from it already. The missing asset is expected to name only the
    // list, the bad levels their exact row and field.
    const struct {
        const char* rows;
        const char* field;
    } cases[] = {
        {R"([{"level":2,"assets":["no-such-seedling"]}])", "_rows"},
        {R"([{"level":5,"assets":["pear"]}])", "_rows[0].level"},
        {R"([{"level":1,"assets":["pear"]}])", "_rows[0].level"},
    };
    for (const auto& c : cases) {
        const std::string error = LoadError(
            {{"xp.asset.json", kExperience},
             {"levels.asset.json", kLevels},
             {"pear.asset.json", kSeedling},
             {"unlock_table.asset.json",
              std::string(R"({"_type":"UnlockTable","_id":{"_guid":"unlocks"},"_levels":"levels","_rows":)") +
                  c.rows + "}"}});
        EXPECT_NE(error.find("unlock_table.asset.json"), std::string::npos) << c.rows << ": " << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.rows << ": " << error;
    }
}
