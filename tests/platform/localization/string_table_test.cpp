/*
 * Checks that a load with faulty string tables is refused as a whole, with a message naming the
 * document and the field, and that it leaves nothing behind. Small helpers build the JSON of
 * locales, tables and settings, so that each case spells out little more than its fault. The first
 * test runs every bad set through a fresh database; the second loads a good set, then one that
 * clashes with it, then one that fits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/asset_database.hpp"
#include "platform/core/log.hpp"
#include "platform/localization/localization_settings.hpp"
#include "platform/localization/string_table.hpp"
#include "platform/register_types.hpp"

using namespace Platform;

namespace {

using Documents = std::vector<AssetDatabase::Document>;

// The guid is "l-" plus the code; Table() and kSettings refer to locales by that id, so the three
// must stay in step.
std::string Locale(const std::string& code) {
    return R"({"_type":"Locale","_id":{"_guid":"l-)" + code + R"("},"_identifier":{"m_Code":")" + code +
           R"("}})";
}

// Names only English and French, which makes these two the locales that must have every text when
// the settings are loaded with the tables.
const std::string kSettings = R"({"_type":"LocalizationSettings","_id":{"_guid":"s"},
    "_availableLocales":["l-en","l-fr"],"_startupLocale":"l-en"})";

// `entries` is pasted as it stands between the brackets of the array: several entries need their
// own commas, and an empty string gives a table without texts.
std::string Table(const std::string& guid, const std::string& code, const std::string& entries) {
    return R"({"_type":"StringTable","_id":{"_guid":")" + guid + R"("},"_locale":"l-)" + code +
           R"(","_entries":[)" + entries + "]}";
}

const std::string kTitle = R"({"key":"st.title","text":"Title"})";
const std::string kClose = R"({"key":"st.close","text":"Close"})";

Documents Locales() {
    return {{"en.asset.json", Locale("en")}, {"fr.asset.json", Locale("fr")}};
}

// Takes the first list by value and appends to that copy, so the documents keep their order: the
// locales first, then those of the case. The order matters where two tables clash, as the later
// document is the one blamed.
Documents With(Documents documents, const Documents& more) {
    documents.insert(documents.end(), more.begin(), more.end());
    return documents;
}

}  // namespace

// Indices in the messages count from 0: title, close, title again is reported at _entries[2],
// pointing back to _entries[0]. A locale's tables are taken together: in the last case French has
// its two texts in two documents and passes, while English lacks "st.more" and is named.
TEST(StringTable, BadTextsStopTheLoadNamingFileAndField) {
    RegisterPlatformTypes();
    // `problem` is the whole message after its heading line. It is compared for equality, so a
    // case must contain exactly one fault; a second reported problem would fail it.
    struct Case {
        Documents documents;
        std::string problem;
    };
    // Each of these used to load (some with an error log line, some silently).
    const Case cases[] = {
        {With(Locales(), {{"t.asset.json", Table("t", "en", kTitle + R"(,{"key":"st.x","text":""})")}}),
         "t.asset.json: field '_entries[1].text': the text for \"st.x\" is empty"},
        {With(Locales(), {{"t.asset.json", Table("t", "en", kTitle + R"(,{"key":"st.x"})")}}),
         "t.asset.json: field '_entries[1].text': the text for \"st.x\" is empty"},
        {With(Locales(), {{"t.asset.json", Table("t", "en", R"({"text":"Nameless"})")}}),
         "t.asset.json: field '_entries[0].key': must not be empty"},
        {With(Locales(), {{"t.asset.json", Table("t", "en", "")}}),
         "t.asset.json: field '_entries': a string table holds at least one text"},
        {With(Locales(), {{"t.asset.json",
                           R"({"_type":"StringTable","_id":{"_guid":"t"},"_entries":[)" + kTitle + "]}"}}),
         "t.asset.json: field '_locale': must name a locale"},
        {With(Locales(), {{"t.asset.json", Table("t", "en", kTitle + "," + kClose + "," + kTitle)}}),
         "t.asset.json: field '_entries[2].key': \"st.title\" is also given at _entries[0]"},
        {With(Locales(), {{"a.asset.json", Table("a", "en", kTitle)},
                          {"b.asset.json", Table("b", "en", kClose + "," + kTitle)}}),
         "b.asset.json: field '_entries[1].key': \"st.title\" is also given for this locale in a.asset.json"},
        // The settings with their texts: every available locale has all of them.
        {With(Locales(),
              {{"settings.asset.json", kSettings}, {"t-en.asset.json", Table("t-en", "en", kTitle)}}),
         "settings.asset.json: field '_availableLocales[1]': locale \"fr\" has no string table"},
        {With(Locales(), {{"settings.asset.json", kSettings},
                          {"t-en.asset.json", Table("t-en", "en", kTitle + "," + kClose)},
                          {"t-fr.asset.json", Table("t-fr", "fr", R"({"key":"st.title","text":"Titre"})")}}),
         "settings.asset.json: field '_availableLocales[1]': locale \"fr\" has no text for \"st.close\" "
         "(given "
         "for \"en\" in t-en.asset.json)"},
        {With(Locales(), {{"settings.asset.json", kSettings},
                          {"t-en.asset.json", Table("t-en", "en", kTitle)},
                          {"m-fr.asset.json", Table("m-fr", "fr", R"({"key":"st.more","text":"Plus"})")},
                          {"t-fr.asset.json", Table("t-fr", "fr", R"({"key":"st.title","text":"Titre"})")}}),
         "settings.asset.json: field '_availableLocales[0]': locale \"en\" has no text for \"st.more\" "
         "(given "
         "for \"fr\" in m-fr.asset.json)"},
    };
    for (const Case& c : cases) {
        // The capture and the database are new for each case, so neither log lines nor assets
        // carry over from the one before.
        LogCapture logs;
        AssetDatabase assets;
        try {
            assets.LoadDocuments(c.documents);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded: " << c.problem;
        } catch (const AssetLoadError& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot load assets:\n  " + c.problem);
        }
        // The loaded tables and the active settings are reached through static functions rather
        // than through this database, so they are checked separately: a refused load must not
        // leave a table or settings registered there.
        EXPECT_TRUE(assets.Assets().empty()) << c.problem;
        EXPECT_TRUE(StringTable::Loaded().empty()) << c.problem;
        EXPECT_EQ(LocalizationSettings::Active(), nullptr) << c.problem;
        // The problem is told by the exception alone and is not logged as well.
        EXPECT_TRUE(logs.Errors().empty()) << c.problem;
    }
}

// The uniqueness of a key within a locale also holds across separate loads, not just among the
// documents of one call.
TEST(StringTable, AKeyAlreadyLoadedForTheLocaleIsRefusedInALaterLoadAndTheFirstKept) {
    RegisterPlatformTypes();
    LogCapture logs;
    AssetDatabase assets;
    assets.LoadDocuments(
        With(Locales(), {{"settings.asset.json", kSettings},
                         {"t-en.asset.json", Table("t-en", "en", kTitle)},
                         {"t-fr.asset.json", Table("t-fr", "fr", R"({"key":"st.title","text":"Titre"})")}}));
    // Counted after the good load, to show below that the refused one added no asset.
    const std::size_t loaded = assets.Assets().size();
    try {
        // The first entry, "st.close", would be new for English; only the second clashes, with
        // t-en.asset.json. The document is still refused whole.
        assets.LoadDocuments(
            {{"more.asset.json", Table("more", "en", kClose + R"(,{"key":"st.title","text":"Other"})")}});
        ADD_FAILURE() << "loaded";
    } catch (const AssetLoadError& error) {
        EXPECT_EQ(
            std::string(error.what()),
            "Cannot load assets:\n  more.asset.json: field '_entries[1].key': \"st.title\" is also given for "
            "this locale in t-en.asset.json");
    }
    EXPECT_EQ(assets.Assets().size(), loaded);
    // No locale was selected, so the lookup uses the startup locale and gives the English "Title",
    // neither "Titre" nor the refused "Other".
    EXPECT_EQ(StringTable::Lookup("st.title"), "Title");
    // The same key for another locale, or a new key, is fine.
    assets.LoadDocuments({{"more.asset.json", Table("more", "fr", R"({"key":"st.close","text":"Fermer"})")}});
    // French now has "st.close" and English does not, yet the load passes: it brings no settings,
    // so it isn't held to every locale having every text.
    EXPECT_EQ(*StringTable::Find(LocalizationSettings::Active()->GetLocale("fr"), "st.close"), "Fermer");
    EXPECT_TRUE(logs.Errors().empty());
}
