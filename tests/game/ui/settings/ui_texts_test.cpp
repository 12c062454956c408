/*
 * Checks the localized texts against the shipped asset files and pushes awkward nicknames through
 * the text fitting helpers. The fixture registers the game types, loads the localization folder
 * and keeps the active settings for the tests to walk through their locales. One test gathers
 * label keys from the raw JSON and looks each one up per locale; another builds the panels in a
 * scene and compares measured text with label boxes. The nickname test swaps the process-wide
 * measuring function in and out, so it has to clear that function before its font goes away. Tests
 * that measure glyphs need the font layout build.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/register_types.hpp"
#include "game/ui/settings/text_fit.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/localization/locale.hpp"
#include "platform/localization/localization_settings.hpp"
#include "platform/localization/localized_label.hpp"
#include "platform/localization/string_table.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "platform/scene_data/template_library.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_label.hpp"
#include "tests/support/scene_context.hpp"
#ifdef ORCHARDLY_FONT_LAYOUT
#include "platform/render_gl/font_atlas.hpp"
#endif

namespace {

namespace fs = std::filesystem;
using Internal::Scripts::UI::Settings::TextFit::FitToWidth;
using Internal::Scripts::UI::Settings::TextFit::SetMeasure;
using Internal::Scripts::UI::Settings::TextFit::SingleLine;

const std::string kAssets = std::string(KESTREL_SOURCE_DIR) + "/assets";

/// Every "_key" of a localized label anywhere in the JSON: in a component entry, or in a
/// template copy's override of one.
void CollectKeys(const nlohmann::json& json, std::set<std::string>& keys) {
    // Walks the whole tree, since a label can sit at any depth. Scalars fall through both branches
    // and end the recursion; the set folds keys shared by several labels into one.
    if (json.is_object()) {
        bool label = json.value("_type", "") == "LocalizedLabel";
        for (auto it = json.begin(); it != json.end(); ++it) {
            // An override names its component in the member's key, as in "Title:LocalizedLabel":
            // {"_key": "settings.title"}. Its value need not carry a "_type", so the label test
            // above can miss it.
            bool overrideOfLabel = it.key().find(":LocalizedLabel") != std::string::npos;
            if (overrideOfLabel && it.value().is_object() && it.value().contains("_key"))
                keys.insert(it.value()["_key"].get<std::string>());
            CollectKeys(it.value(), keys);
        }
        if (label && json.contains("_key")) keys.insert(json["_key"].get<std::string>());
    } else if (json.is_array()) {
        for (const auto& item : json)
            CollectKeys(item, keys);
    }
}

class UiTextsTest : public ::testing::Test {
protected:
    // The types are registered before the folder is loaded, and the settings are fetched only
    // after it. The context member is already constructed when this body runs.
    UiTextsTest() {
        Orchardly::Game::RegisterGameTypes();
        assets.LoadFolder(kAssets + "/localization");
        settings = Platform::LocalizationSettings::Active();
    }
    // Members are destroyed in reverse order, so the context with its scene goes before the
    // assets.
    Platform::AssetDatabase assets;
    Platform::LocalizationSettings* settings = nullptr;
    KestrelTest::SceneContext context;
};

}  // namespace

TEST_F(UiTextsTest, EveryKeyUsedInTheAssetsHasATextInEveryShippedLocale) {
    ASSERT_NE(settings, nullptr);
    std::set<std::string> keys;
    // Malformed JSON makes the parse throw, which fails the test instead of skipping the file.
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        CollectKeys(nlohmann::json::parse(in), keys);
    }
    // An empty set would let the loops below pass without checking anything; the known key shows
    // that the collector really reaches the labels.
    ASSERT_FALSE(keys.empty());
    EXPECT_TRUE(keys.count("settings.title"));
    std::set<std::string> codes;
    for (Platform::Locale* locale : settings->AvailableLocales()) {
        codes.insert(locale->Identifier().Code());
        for (const std::string& key : keys) {
            // Find gives a pointer, so a missing key and an empty text are told apart from a
            // usable one. EXPECT keeps going, and one run lists all the gaps.
            const std::string* text = Platform::StringTable::Find(locale, key);
            EXPECT_TRUE(text && !text->empty())
                << "no text for \"" << key << "\" in " << locale->Identifier().Code();
        }
    }
    // The loop above covers just the locales that were loaded; a language absent from the list
    // would go unnoticed without this check.
    for (const char* code : {"en", "de", "fr", "es", "pt"})
        EXPECT_TRUE(codes.count(code)) << code;
    for (const Platform::StringTable* table : Platform::StringTable::Loaded())
        EXPECT_NE(table->TargetLocale(), nullptr) << table->SourceFile();
    EXPECT_TRUE(context.Logs().Errors().empty()) << context.Logs().Errors().front();  // no key twice
}

TEST_F(UiTextsTest, EveryLabelOfThePanelFitsItsBoxInEveryLocaleAtTheDesignResolution) {
#ifndef ORCHARDLY_FONT_LAYOUT
    // Text can't be measured without the font atlas, so the test reports a skip rather than a
    // pass.
    GTEST_SKIP() << "the font layout is not built here";
#else
    assets.LoadFolder(kAssets + "/profile");
    assets.LoadFolder(kAssets + "/ui");
    Platform::TemplateLibrary templates(&assets);
    templates.LoadFolder(kAssets + "/ui");
    // The panels are instantiated from their templates under a canvas, so the labels and boxes
    // measured are the shipped ones.
    Platform::SceneLoader(&assets, &templates)
        .Load(context.GetScene(), "texts.scene.json",
              R"({"objects": [{"name": "Canvas", "components": [{"_type": "Canvas"}], "children": [
                  {"template": "SettingsGear"}, {"template": "SettingsPanel"}, {"template": "PausePanel"}]}]})");
    context.Step();
    Platform::FontAtlas font = Platform::FontAtlas::FromFile(kAssets + "/fonts/DejaVuSans.ttf");
    std::vector<Platform::LocalizedLabel*> labels;
    for (Platform::SceneObject* root : context.GetScene().RootObjects())
        for (auto* label : root->GetComponentsInChildren<Platform::LocalizedLabel>(true))
            labels.push_back(label);
    // A lower bound, so that the loops below can't pass on a scene that yielded few or no labels.
    ASSERT_GE(labels.size(), 8u);
    for (Platform::Locale* locale : settings->AvailableLocales()) {
        // No frame is stepped between this call and reading the labels, so the check relies on the
        // texts changing as soon as the locale is selected.
        settings->SetSelectedLocale(locale);
        for (Platform::LocalizedLabel* localized : labels) {
            Platform::TextLabel* label = localized->Target();
            ASSERT_NE(label, nullptr);
            glm::vec2 box = label->GetComponent<Platform::RectTransform>()->Size();
            glm::vec2 size = font.Measure(label->Text(), label->FontSize());
            EXPECT_LE(size.x, box.x) << locale->Identifier().Code() << " \"" << label->Text() << "\"";
            EXPECT_LE(size.y, box.y) << locale->Identifier().Code() << " \"" << label->Text() << "\"";
        }
    }
    // The language names, each in its own language, fit their entries.
    for (Platform::Locale* locale : settings->AvailableLocales())
        EXPECT_LE(font.Measure(locale->LocaleName(), 50).x, 430 - 24) << locale->LocaleName();
    EXPECT_TRUE(context.Logs().Errors().empty()) << context.Logs().Errors().front();
#endif
}

TEST_F(UiTextsTest, ANicknameIsShownOnOneLineCutToFitWhateverItHolds) {
#ifdef ORCHARDLY_FONT_LAYOUT
    Platform::FontAtlas font = Platform::FontAtlas::FromFile(kAssets + "/fonts/DejaVuSans.ttf");
    // The lambda holds a reference to the local font, so it must be removed before this test
    // returns.
    SetMeasure([&font](std::string_view text, float size) { return font.Measure(text, size).x; });
#endif
    const float width = 412, size = 44;  // the nickname tag's text box
    struct Case {
        std::string given;
        std::string shown;  // empty: just check it fits and is one line
    };
    // Control characters become one space each, and broken UTF-8 bytes are dropped: the three
    // spaces after "bad" are those that stood around the removed bytes. The literal is split after
    // \x01 because the "c" of "control" would otherwise be read as another hex digit.
    std::vector<Case> cases = {
        {"", ""},
        {"Mia", "Mia"},
        {"   ", "   "},
        {"two\nlines\tand\x01"
         "control",
         "two lines and control"},
        {"bad \xC3 \xFF\xFE bytes \xE2\x82", "bad   bytes "},
        {"\xF0\x9F\x8D\x8E apple", "\xE2\x80\xA2 apple"},  // a letter the font lacks: a neutral dot
        {std::string(5000, 'W'), ""},
        {"Amélie of the Golden Pear Orchard and the Eastern Meadow", ""},
        {"日本語のニックネームはとても長いかもしれません", ""},
    };
    for (const Case& c : cases) {
        std::string shown = FitToWidth(c.given, size, width);
        // An empty expectation is compared exactly only when the input is empty too; for the long
        // names it means "cut somewhere".
        if (!c.shown.empty() || c.given.empty()) {
            EXPECT_EQ(shown, c.shown) << c.given.substr(0, 40);
        }
        EXPECT_EQ(shown.find('\n'), std::string::npos);
        // Running the result through again must change nothing. A cut in the middle of a
        // multi-byte letter would leave stray bytes, which SingleLine would drop.
        EXPECT_EQ(SingleLine(shown), shown) << "well-formed";
#ifdef ORCHARDLY_FONT_LAYOUT
        EXPECT_LE(font.Measure(shown, size).x, width) << shown;
#endif
        if (c.shown.empty() && !c.given.empty()) {
            // The ellipsis takes three bytes in UTF-8, so more than three means part of the name
            // is left before it.
            EXPECT_GT(shown.size(), 3u) << "something of a long name shows";
            EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6");
        }
    }
    // Drops the reference to the font; the calls below work from the built-in estimate.
    SetMeasure({});
#ifdef ORCHARDLY_FONT_LAYOUT
    // Without the font's measure the cut comes early, never late, and little early for ASCII.
    std::string ascii;
    // The printable ASCII range, space to tilde, 95 characters.
    for (char c = 0x20; c < 0x7F; ++c)
        ascii += c;
    for (const Case& c : cases) {
        std::string shown = FitToWidth(c.given, size, width);
        EXPECT_LE(font.Measure(shown, size).x, width) << shown;
    }
    for (std::string text : {ascii, std::string("AVAWAYTaToVaWaYa"), std::string("Amélie ÆØÅ ‰‱ ЖЩЮ")}) {
        // The estimate has to be an upper bound, also for closely kerned pairs, accents and
        // letters outside Latin. The ASCII check below limits the excess to 5 %: a real width of
        // 1000 allows at most 1050.
        float estimate = Internal::Scripts::UI::Settings::TextFit::Width(text, size);
        EXPECT_GE(estimate, font.Measure(text, size).x) << text;
    }
    EXPECT_LE(Internal::Scripts::UI::Settings::TextFit::Width(ascii, size),
              font.Measure(ascii, size).x * 1.05f);
#endif
    EXPECT_EQ(FitToWidth("", 40, 200), "");
    EXPECT_EQ(FitToWidth("Mia", 40, 0), "");  // no room, not even for the ellipsis
}
