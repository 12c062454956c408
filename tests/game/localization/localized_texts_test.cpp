/*
 * Checks how translated text reaches a label and whether the shipped language tables agree with
 * each other. The first test feeds small in-memory tables to an asset database and drives one
 * label through a LocalizedText, changing locale and key in turn. The second reads the shipped
 * folders and compares each available locale's keys with the English ones. Both register the game
 * types before loading and check the captured log as well as the texts.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/localization/localized_text.hpp"
#include "game/localization/localized_texts.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/localization/localization_settings.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/text_label.hpp"
#include "tests/game/support/farm_fixture.hpp"
#include "tests/game/support/test_minigame.hpp"
#include "tests/support/scene_context.hpp"

using Orchardly::Game::Localization::LocalizedText;
using Orchardly::Game::Localization::LocalizedTexts;

namespace {

// The pieces are pasted in unescaped, so `entries` must already be valid JSON objects separated by
// commas. Each table needs its own guid as its identity.
std::string Table(const std::string& guid, const std::string& code, const std::string& entries) {
    return R"({"_type": "LocalizedTexts", "_id": {"_guid": ")" + guid + R"("}, "_localeCode": ")" + code +
           R"(", "_entries": [)" + entries + "]}";
}

}  // namespace

TEST(LocalizedTexts, LabelsFollowThePlayersLanguageAndAMissingTextFallsBackToEnglishThenToItsKey) {
    OrchardlyTest::RegisterGameTestTypes();
    KestrelTest::SceneContext context;
    Platform::AssetDatabase assets;
    assets.LoadFolder(OrchardlyTest::FarmFixture::SourcePath("assets/localization"));
    assets.LoadDocuments(
        {{"en.json", Table("7d1b0c4e-0000-4000-8000-000000000001", "en",
                           R"({"key": "a", "text": "Apple"}, {"key": "b", "text": "{0} bees, {1}"})")},
         {"de.json",
          Table("7d1b0c4e-0000-4000-8000-000000000002", "de", R"({"key": "a", "text": "Apfel"})")}});
    auto& settings = *Platform::LocalizationSettings::Active();
    Platform::SceneObject& object = context.GetScene().CreateObject("Label");
    auto& label = object.AddComponent<Platform::TextLabel>();
    auto& text = object.AddComponent<LocalizedText>();
    text.SetKey("a");
    EXPECT_EQ(label.Text(), "Apple");
    // No SetKey follows this change, so the next check passes only if the component itself reacts
    // to the new locale.
    settings.SetSelectedLocale(settings.GetLocale("de"));
    EXPECT_EQ(label.Text(), "Apfel") << "a change of language rewrites the label";
    // German is still selected and has no "b", so the English pattern is used. The second argument
    // is itself "{0}": a substitution that scanned its own output again would give "3 bees, 3".
    text.SetKey("b", {"3", "{0}"});
    EXPECT_EQ(label.Text(), "3 bees, {0}") << "English where German has no text; arguments once";
    text.SetKey("shop.nothing");
    EXPECT_EQ(label.Text(), "shop.nothing");
    // Both fallbacks are silent. This has to be checked before the French table is loaded, as that
    // load logs an error.
    EXPECT_TRUE(context.Logs().Entries().empty());

    assets.LoadDocuments(
        {{"fr.json", Table("7d1b0c4e-0000-4000-8000-000000000003", "fr",
                           R"({"key": "a", "text": "Pomme"}, {"key": "a", "text": "Poire"})")}});
    ASSERT_EQ(context.Logs().Errors().size(), 1u);
    EXPECT_EQ(context.Logs().Errors()[0], "fr.json: key \"a\" is listed twice");
}

TEST(LocalizedTexts, EveryShippedLanguageHasATableWithTheEnglishKeys) {
    OrchardlyTest::RegisterGameTestTypes();
    Platform::LogCapture logs;
    Platform::AssetDatabase assets;
    assets.LoadFolder(OrchardlyTest::FarmFixture::SourcePath("assets/localization"));
    assets.LoadFolder(OrchardlyTest::FarmFixture::SourcePath("assets/game/localization"));
    // Returns the keys as a set, so the order of entries in a file doesn't matter, and checks on
    // the way that no entry has an empty text.
    auto keysOf = [](const LocalizedTexts& table) {
        std::set<std::string> keys;
        for (const auto& entry : table.Entries()) {
            keys.insert(entry.key);
            EXPECT_FALSE(entry.text.empty()) << table.LocaleCode() << " " << entry.key;
        }
        return keys;
    };
    std::set<std::string> english;
    for (const LocalizedTexts* table : assets.All<LocalizedTexts>())
        if (table->LocaleCode() == "en") english = keysOf(*table);
    // Without this stop, a missing English table would leave an empty set to compare against, and
    // tables without entries would pass.
    ASSERT_FALSE(english.empty());
    for (const Platform::Locale* locale : Platform::LocalizationSettings::Active()->AvailableLocales()) {
        SCOPED_TRACE(locale->Identifier().Code());
        const LocalizedTexts* found = nullptr;
        for (const LocalizedTexts* table : assets.All<LocalizedTexts>())
            if (table->LocaleCode() == locale->Identifier().Code()) found = table;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(keysOf(*found), english);
    }
    EXPECT_TRUE(logs.Entries().empty());
}
