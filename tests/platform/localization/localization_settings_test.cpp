/*
 * Checks how localization settings pick, change and announce the selected locale, and how locale
 * identifiers are stored. Most tests load small JSON documents into an asset database, where the
 * settings refer to their locales by guid, and then ask the settings for locales by code. One
 * settings object at a time is in use for the whole process, so each database has to be gone
 * before the next one's settings can take over. Mistakes in the documents end up as captured log
 * errors, not exceptions, while a bad selection made in code throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/asset_database.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/log.hpp"
#include "platform/localization/localization_settings.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/register_types.hpp"

using namespace Platform;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    // The documents name their types as text, so the types are registered before any test loads
    // one.
    void SetUp() override { RegisterPlatformTypes(); }

    // Builds the document of one locale, with the code doubling as its name. The strings are
    // inserted without escaping, so they must not hold quotes or backslashes. In the tests this
    // function hides the class of the same name, which is why they write Platform::Locale.
    static std::string Locale(const std::string& guid, const std::string& code) {
        return R"({"_type":"Locale","_id":{"_guid":")" + guid + R"("},"_identifier":{"m_Code":")" + code +
               R"("},"_localeName":")" + code + R"("})";
    }

    LogCapture logs;
};

}  // namespace

TEST_F(LocalizationTest, ShippedLocalesLoadByCodeWithEnglishSelected) {
    AssetDatabase assets;
    assets.LoadFolder(std::string(KESTREL_SOURCE_DIR) + "/assets/localization");
    auto* settings = assets.First<LocalizationSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(LocalizationSettings::Active(), settings);

    std::vector<std::string> codes;
    for (const auto* locale : settings->AvailableLocales())
        codes.push_back(locale->Identifier().Code());
    // The order is compared too, as the locales are offered in the order the settings list them.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "fr", "es", "pt", "ru"}));
    ASSERT_NE(settings->SelectedLocale(), nullptr);
    EXPECT_EQ(settings->SelectedLocale()->Identifier().Code(), "en");
    EXPECT_EQ(settings->GetLocale("de")->LocaleName(), "Deutsch");
    // Lookup works with a bare code or with an identifier. A code that isn't listed, the empty one
    // included, gives null and not a fallback.
    EXPECT_EQ(settings->GetLocale(LocaleIdentifier("ru"))->LocaleName(), "Русский");
    EXPECT_EQ(settings->GetLocale("ja"), nullptr);  // the font can't draw it: not shipped
    EXPECT_EQ(settings->GetLocale("it"), nullptr);
    EXPECT_EQ(settings->GetLocale(""), nullptr);
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(LocalizationTest, SelectingNotifiesOnlyAChange) {
    AssetDatabase assets;
    // The first text of each pair names the document, and that name opens the error messages. The
    // settings find their locales by guid.
    assets.LoadDocuments({{"en", Locale("l-en", "en")},
                          {"fr", Locale("l-fr", "fr")},
                          {"settings", R"({"_type":"LocalizationSettings","_id":{"_guid":"s"},
                                          "_availableLocales":["l-en","l-fr"]})"}});
    auto* settings = assets.Find<LocalizationSettings>("s");
    auto* french = assets.Find<Platform::Locale>("l-fr");
    EXPECT_EQ(settings->SelectedLocale()->Identifier().Code(), "en");  // the first, with no startup locale

    std::vector<std::string> seen;
    settings->SelectedLocaleChanged().Subscribe([&](Platform::Locale* locale) {
        // Records the locale passed in and the one the settings report at that moment. "fr/fr"
        // shows that the selection has already changed when subscribers are told.
        seen.push_back(locale->Identifier().Code() + "/" + settings->SelectedLocale()->Identifier().Code());
    });
    settings->SetSelectedLocale(french);
    // Selecting the current locale again must not notify, so only one entry is seen.
    settings->SetSelectedLocale(french);
    EXPECT_EQ(seen, (std::vector<std::string>{"fr/fr"}));
}

TEST_F(LocalizationTest, UnavailableLocaleIsRefusedAndTheSelectionKept) {
    AssetDatabase assets;
    // Italian is loaded but not listed in the settings. Being in the database is not enough to be
    // selectable.
    assets.LoadDocuments({{"en", Locale("l-en", "en")},
                          {"it", Locale("l-it", "it")},
                          {"settings", R"({"_type":"LocalizationSettings","_id":{"_guid":"s"},
                                          "_availableLocales":["l-en"]})"}});
    auto* settings = assets.Find<LocalizationSettings>("s");
    int changes = 0;
    settings->SelectedLocaleChanged().Subscribe([&](Platform::Locale*) { ++changes; });
    struct Case {
        Platform::Locale* locale;
        const char* message;
    };
    // Null can't be used to clear the selection; it has its own message.
    const Case cases[] = {{assets.Find<Platform::Locale>("l-it"), "Locale \"it\" is not available"},
                          {nullptr, "No locale given"}};
    for (const auto& c : cases) {
        try {
            settings->SetSelectedLocale(c.locale);
            ADD_FAILURE() << "expected a refusal: " << c.message;
        } catch (const ArgumentException& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // A refused call has no effect: the old locale stays and subscribers hear nothing.
    EXPECT_EQ(settings->SelectedLocale()->Identifier().Code(), "en");
    EXPECT_EQ(changes, 0);
}

TEST_F(LocalizationTest, AuthoringMistakesAreLogged) {
    struct Case {
        const char* fields;
        const char* error;
        const char* selected;
    };
    // Each case has one mistake and still ends with a usable selection. A startup locale that
    // isn't listed gives way to the first listed one, so "en" is selected although "de" was asked
    // for. A null entry or one with an empty code doesn't stop a valid startup locale from being
    // used.
    const Case cases[] = {
        {R"("_availableLocales":["l-en","l-en2"])", "settings: locale code \"en\" is listed twice", "en"},
        {R"("_availableLocales":["l-en"],"_startupLocale":"l-de")",
         "settings: '_startupLocale' \"de\" is not among '_availableLocales'", "en"},
        {R"("_availableLocales":["l-en",null,"l-de"],"_startupLocale":"l-de")",
         "settings: '_availableLocales' holds null entries", "de"},
        {R"("_availableLocales":["l-none","l-de"],"_startupLocale":"l-de")",
         "settings: locale \"\" has an empty code", "de"},
    };
    for (const auto& c : cases) {
        // The capture outlives the loop, so errors of the previous case would otherwise be counted
        // again.
        logs.Clear();
        // Declared inside the loop so that its settings are released before the next case loads.
        // Otherwise the next ones would be ignored as a second set and log a different error.
        AssetDatabase assets;
        assets.LoadDocuments(
            {{"en", Locale("l-en", "en")},
             {"en2", Locale("l-en2", "en")},
             {"de", Locale("l-de", "de")},
             {"none", Locale("l-none", "")},
             {"settings",
              std::string(R"({"_type":"LocalizationSettings","_id":{"_guid":"s"},)") + c.fields + "}"}});
        // Comparing the whole list also catches a second error caused by the same mistake.
        EXPECT_EQ(logs.Errors(), (std::vector<std::string>{c.error})) << c.fields;
        auto* settings = assets.Find<LocalizationSettings>("s");
        ASSERT_NE(settings->SelectedLocale(), nullptr);
        EXPECT_EQ(settings->SelectedLocale()->Identifier().Code(), c.selected) << c.fields;
    }
}

TEST_F(LocalizationTest, FirstLoadedSettingsStayInUseUntilReleased) {
    {
        // The nested blocks set the order of release: the second database goes first, and the
        // settings in use must survive that.
        AssetDatabase first;
        first.LoadDocuments({{"a", R"({"_type":"LocalizationSettings","_id":{"_guid":"a"}})"}});
        auto* used = first.Find<LocalizationSettings>("a");
        EXPECT_EQ(used->SelectedLocale(), nullptr);  // nothing to select
        {
            AssetDatabase second;
            second.LoadDocuments({{"b", R"({"_type":"LocalizationSettings","_id":{"_guid":"b"}})"}});
            // The later settings load, but are reported and don't replace the first.
            EXPECT_EQ(LocalizationSettings::Active(), used);
            EXPECT_EQ(logs.Errors(),
                      (std::vector<std::string>{
                          "b: another LocalizationSettings is already in use; this one is ignored"}));
        }
        EXPECT_EQ(LocalizationSettings::Active(), used);
    }
    // Once its database is gone, the released settings are no longer handed out, so no pointer to
    // them is left behind.
    EXPECT_EQ(LocalizationSettings::Active(), nullptr);
}

TEST_F(LocalizationTest, IdentifierIsStoredAsItsCode) {
    EXPECT_EQ(DumpJson(WriteRecord(LocaleIdentifier("pt"))), R"({"m_Code":"pt"})");
    // An empty identifier still writes its key, so the stored form has the same shape with and
    // without a code.
    EXPECT_EQ(DumpJson(WriteRecord(LocaleIdentifier())), R"({"m_Code":""})");
    LocaleIdentifier read;
    ReadRecord(ParseJson(R"({"m_Code":"ru"})"), read);
    EXPECT_EQ(read, LocaleIdentifier("ru"));
    // Codes are compared with regard to case.
    EXPECT_NE(read, LocaleIdentifier("RU"));
}
