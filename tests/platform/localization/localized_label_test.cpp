/*
 * Checks that a label shows the text of the selected locale as soon as the selection changes, and
 * falls back first to the startup locale's text and then to the key itself. The fixture loads the
 * locales and settings, then the tables. Each test drives the selection or the tables and reads
 * the outcome from the label's TextLabel and from the captured log.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/asset_database.hpp"
#include "platform/core/log.hpp"
#include "platform/localization/locale.hpp"
#include "platform/localization/localization_settings.hpp"
#include "platform/localization/localized_label.hpp"
#include "platform/localization/string_table.hpp"
#include "platform/register_types.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/text_label.hpp"

using namespace Platform;

namespace {

/// Three locales: English (the startup one) has every text, French some, Italian none. The
/// tables load apart from the settings (as texts added later would), so the load doesn't
/// hold them to every locale having every key.
class LocalizedLabelTest : public ::testing::Test {
protected:
    LocalizedLabelTest() {
        RegisterPlatformTypes();
        // The guid is "l-" plus the code, so "en" becomes "l-en", the id by which the settings and
        // the tables name their locale.
        auto locale = [](const std::string& code) {
            return R"({"_type":"Locale","_id":{"_guid":"l-)" + code + R"("},"_identifier":{"m_Code":")" +
                   code + R"("}})";
        };
        assets.LoadDocuments({{"en", locale("en")},
                              {"fr", locale("fr")},
                              {"it", locale("it")},
                              {"settings", R"({"_type":"LocalizationSettings","_id":{"_guid":"s"},
                              "_availableLocales":["l-en","l-fr","l-it"],"_startupLocale":"l-en"})"}});
        assets.LoadDocuments(
            {{"en-table", R"({"_type":"StringTable","_id":{"_guid":"t-en"},"_locale":"l-en","_entries":[
                              {"key":"ll.title","text":"Settings"},{"key":"ll.close","text":"Close"}]})"},
             {"fr-table", R"({"_type":"StringTable","_id":{"_guid":"t-fr"},"_locale":"l-fr","_entries":[
                              {"key":"ll.title","text":"Paramètres"}]})"}});
        // The tests change the selection through this pointer, so it is fetched once the settings
        // document is loaded.
        settings = assets.Find<LocalizationSettings>("s");
    }
    // Hands the object back through `object` as well, since the tests later disable it or fetch
    // its components. The TextLabel sits on the same object because that is where the localized
    // text ends up and where Text() reads it.
    LocalizedLabel& Make(const std::string& key, SceneObject*& object) {
        object = &scene.CreateObject("Label");
        object->AddComponent<TextLabel>();
        auto& label = object->AddComponent<LocalizedLabel>();
        label.SetKey(key);
        return label;
    }
    std::string Text(SceneObject* object) { return object->GetComponent<TextLabel>()->Text(); }

    // Members are built in this order and destroyed in reverse, so the capture is in place before
    // the assets and the scene and outlives both.
    LogCapture logs;
    AssetDatabase assets;
    LocalizationSettings* settings = nullptr;
    Scene scene;
};

}  // namespace

TEST_F(LocalizedLabelTest, ALabelFollowsTheSelectionAtOnceAndFallsBackToTheStartupLocaleThenTheKey) {
    SceneObject *title = nullptr, *close = nullptr, *missing = nullptr;
    Make("ll.title", title);
    Make("ll.close", close);
    Make("ll.nowhere", missing);
    // Nothing has been selected yet, so the startup locale, English, applies.
    EXPECT_EQ(Text(title), "Settings");
    EXPECT_EQ(Text(missing), "ll.nowhere");
    EXPECT_TRUE(logs.HasError("No text for \"ll.nowhere\" in locale \"en\"; the key is shown"));

    // fr-table has "ll.title" but not "ll.close", so one label changes and the other takes the
    // English text, with a log line saying so.
    settings->SetSelectedLocale(settings->GetLocale("fr"));
    EXPECT_EQ(Text(title), "Paramètres");  // no frame needed
    EXPECT_EQ(Text(close), "Close");
    EXPECT_TRUE(logs.HasError("No text for \"ll.close\" in locale \"fr\"; the startup locale's is shown"));

    close->SetActive(false);  // a disabled label follows again once enabled
    settings->SetSelectedLocale(settings->GetLocale("en"));
    EXPECT_EQ(Text(close), "Close");
    settings->SetSelectedLocale(settings->GetLocale("fr"));
    close->SetActive(true);
    EXPECT_EQ(Text(close), "Close");
    // A new key is looked up at once too: French is still selected and lacks "ll.close", so
    // "Paramètres" gives way to the English "Close".
    title->GetComponent<LocalizedLabel>()->SetKey("ll.close");
    EXPECT_EQ(Text(title), "Close");
}

TEST_F(LocalizedLabelTest, ATableMadeInCodeWithAKeyGivenTwiceForALocaleIsReported) {
    // Loaded tables can't hold such keys (the load refuses them); tables made in code are
    // reported when they are enabled.
    StringTable table;
    table.SetLocale(settings->GetLocale("en"));
    // Two different clashes: "ll.title" is already in the loaded en-table, while "ll.x" is
    // repeated within this table.
    table.Add("ll.title", "Other");
    table.Add("ll.x", "x");
    table.Add("ll.x", "y");
    // Called by hand because no asset database loads this table.
    table.OnEnable();
    EXPECT_TRUE(logs.HasError("StringTable: key \"ll.x\" is given twice"));
    EXPECT_TRUE(logs.HasError("StringTable: key \"ll.title\" is given for this locale in en-table too"));
    // A clash is reported but replaces nothing: the lookup still gives en-table's "Settings", not
    // "Other".
    EXPECT_EQ(*StringTable::Find(settings->GetLocale("en"), "ll.title"), "Settings");  // the first one
}
