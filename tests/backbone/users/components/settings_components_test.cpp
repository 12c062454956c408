/*
 * Checks the audio, language and nickname components of a user: their starting values, the exact
 * JSON they save, and what loading that JSON does. Creators come from asset documents built in
 * memory, and Saved and Apply carry a component's state out and in as one text. The language tests
 * also watch the active localization settings, because a component may change the selected locale
 * as well as store an identifier. That makes the order of loading matter: locales first, then
 * components, then calls that remember or apply a language.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/localization/locale.hpp"
#include "platform/localization/localization_settings.hpp"
#include "tests/backbone/users/components/component_fixture.hpp"

using namespace ComponentFixture;
using Platform::LocaleIdentifier;
using Platform::LocalizationSettings;

namespace {

// Audio and language have two creators apiece, one with default settings and one with authored
// settings. kUnlisted is a locale asset, not a creator.
const std::string kPlainAudio = "a0000000-0000-4000-8000-000000000001";
const std::string kAuthoredAudio = "a0000000-0000-4000-8000-000000000002";
const std::string kFollowing = "a0000000-0000-4000-8000-000000000003";
const std::string kForcing = "a0000000-0000-4000-8000-000000000004";
const std::string kNick = "a0000000-0000-4000-8000-000000000005";
const std::string kUnlisted = "a0000000-0000-4000-8000-000000000006";

// Holds one database at a time and records each locale selection made through its settings.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Load(true); }

    // Runs from SetUp with locales, and a test may call it again without them. The second call
    // replaces the database, so pointers and references obtained from the first one must not be
    // used afterwards.
    void Load(bool withLocales) {
        RegisterItemTypes();
        std::vector<Platform::AssetDatabase::Document> documents;
        if (withLocales) documents = LocaleDocuments();
        // Loaded in both modes but not one of the available locales, so "it" can be remembered and
        // yet not selected.
        documents.push_back(Locale(kUnlisted, "it"));
        documents.push_back(Asset("AudioSettingsComponentCreator", kPlainAudio));
        documents.push_back(Asset("AudioSettingsComponentCreator", kAuthoredAudio,
                                  "\"_initialMasterVolume\":0.25,\"_initialMasterState\":false,"
                                  "\"_initialSfxVolume\":0.5,\"_initialSfxState\":true,"
                                  "\"_initialMusicVolume\":0.75,\"_initialMusicState\":false"));
        documents.push_back(Asset("LocalizationComponentCreator", kFollowing));
        documents.push_back(
            Asset("LocalizationComponentCreator", kForcing, "\"_shouldForceLanguageChange\":true"));
        documents.push_back(Asset("NicknameComponentCreator", kNick));
        // Lists nothing: these components are handed a table by SetPayload, but the tests need no
        // entry in it.
        documents.push_back(Asset("MainContentList", kTable));
        database = std::make_unique<Platform::AssetDatabase>();
        database->LoadDocuments(documents);
        // Fetched again on every load, since the former pointer belonged to the replaced database.
        table = database->Find<MainContentList>(kTable);
        // Without locale documents there are no active settings, so there is nothing to subscribe
        // to.
        if (auto* settings = LocalizationSettings::Active())
            settings->SelectedLocaleChanged().Subscribe(
                [this](Platform::Locale* locale) { selections.push_back(locale->Identifier().Code()); });
    }

    template <class T>
    std::unique_ptr<T> Make(const std::string& creator) {
        return database->Find<Creator>(creator)->Create<T>();
    }
    Platform::Locale& LocaleOf(const std::string& guid) { return *database->Find<Platform::Locale>(guid); }
    // Needs active settings and a selected locale, so it can't be called after Load(false).
    static std::string Selected() {
        return LocalizationSettings::Active()->SelectedLocale()->Identifier().Code();
    }

    // Returns the component's single payload entry. The count check is non-fatal, so Peek is still
    // reached when it fails.
    template <class T>
    static std::string Saved(const T& component) {
        auto payload = component.GetPayload();
        EXPECT_EQ(payload.Count(), 1u);
        return payload.Peek();
    }
    // Restores a component from handwritten or saved text, wrapped in a queue with one entry.
    template <class T>
    void Apply(T& component, const std::string& text) {
        SerializableQueue<std::string> payload;
        payload.Enqueue(text);
        component.SetPayload(payload, *table);
    }

    Platform::LogCapture logs;
    std::unique_ptr<Platform::AssetDatabase> database;
    MainContentList* table = nullptr;
    // Locale codes in the order they were selected; it stays empty while the initial "en" is kept.
    std::vector<std::string> selections;
};

}  // namespace

// ---- Audio --------------------------------------------------------------------------------

TEST_F(SettingsTest, AudioStartsWithTheCreatorsInitialValues) {
    auto plain = Make<AudioSettingsComponent>(kPlainAudio);
    EXPECT_EQ(Saved(*plain),
              "{\"masterVolume\":1,\"masterState\":true,\"sfxVolume\":1,\"sfxState\":true,\"musicVolume\":1,"
              "\"musicState\":true}");
    auto authored = Make<AudioSettingsComponent>(kAuthoredAudio);
    EXPECT_EQ(authored->MasterVolume().Value(), 0.25f);
    EXPECT_FALSE(authored->MasterState().Value());
    EXPECT_EQ(authored->SfxVolume().Value(), 0.5f);
    EXPECT_TRUE(authored->SfxState().Value());
    EXPECT_EQ(authored->MusicVolume().Value(), 0.75f);
    EXPECT_FALSE(authored->MusicState().Value());
}

// Volumes are stored as given, with no clamping: 2.5 and -1 survive saving and loading. 0.1f has
// no exact binary form, yet it must be written as 0.1 and read back as the same float.
TEST_F(SettingsTest, VolumesOutsideZeroToOneAreKept) {
    auto saved = Make<AudioSettingsComponent>(kPlainAudio);
    saved->MasterVolume().SetValue(2.5f);
    saved->SfxVolume().SetValue(-1.0f);
    saved->MusicVolume().SetValue(0.1f);
    saved->SfxState().SetValue(false);
    const std::string text = Saved(*saved);
    EXPECT_EQ(text,
              "{\"masterVolume\":2.5,\"masterState\":true,\"sfxVolume\":-1,\"sfxState\":false,"
              "\"musicVolume\":0.1,\"musicState\":true}");
    // Uses the other creator, whose initial values all differ from the saved ones, so a field that
    // loading skipped would keep its authored value and fail.
    auto loaded = Make<AudioSettingsComponent>(kAuthoredAudio);
    Apply(*loaded, text);
    EXPECT_EQ(loaded->MasterVolume().Value(), 2.5f);
    EXPECT_EQ(loaded->SfxVolume().Value(), -1.0f);
    EXPECT_EQ(loaded->MusicVolume().Value(), 0.1f);
    EXPECT_TRUE(loaded->MasterState().Value());
    EXPECT_FALSE(loaded->SfxState().Value());
    EXPECT_TRUE(loaded->MusicState().Value());
    EXPECT_EQ(Saved(*loaded), text);
}

// A cell raises ValueSet on every write and ValueChanged only when the value differs. From the
// defaults of 1 and true, the text changes master volume to 0.5, sfx state to false and music
// volume to 2, so six writes give three changes.
TEST_F(SettingsTest, LoadingWritesEveryAudioCellInOrderAndReportsOnlyChanges) {
    auto audio = Make<AudioSettingsComponent>(kPlainAudio);
    // Kept to compare addresses after loading: subscribers hang on the cell, so replacing it would
    // silently cut them off.
    const auto* masterVolumeCell = &audio->MasterVolume();
    std::vector<std::string> calls;
    // Calls is captured by reference to share one record, while name is copied because the
    // handlers outlive this call.
    auto follow = [&](auto& cell, const std::string& name) {
        cell.ValueSet().Subscribe([&calls, name](const auto&) { calls.push_back(name + " set"); });
        cell.ValueChanged().Subscribe([&calls, name](const auto&) { calls.push_back(name + " changed"); });
    };
    follow(audio->MasterVolume(), "master volume");
    follow(audio->MasterState(), "master state");
    follow(audio->SfxVolume(), "sfx volume");
    follow(audio->SfxState(), "sfx state");
    follow(audio->MusicVolume(), "music volume");
    follow(audio->MusicState(), "music state");
    Apply(*audio,
          "{\"masterVolume\":0.5,\"masterState\":true,\"sfxVolume\":1,\"sfxState\":false,"
          "\"musicVolume\":2,\"musicState\":true}");
    EXPECT_EQ(calls,
              (std::vector<std::string>{"master volume set", "master volume changed", "master state set",
                                        "sfx volume set", "sfx state set", "sfx state changed",
                                        "music volume set", "music volume changed", "music state set"}));
    EXPECT_EQ(&audio->MasterVolume(), masterVolumeCell) << "the cells are never replaced";
}

// ---- Language -----------------------------------------------------------------------------

TEST_F(SettingsTest, ANewLanguageComponentStoresTheEmptyCode) {
    auto language = Make<LocalizationComponent>(kForcing);
    EXPECT_EQ(language->LocaleId(), LocaleIdentifier());
    EXPECT_EQ(Saved(*language), "{\"LocaleId\":{\"m_Code\":\"\"}}");
}

// This creator leaves forcing off, so the component follows "de" and then "fr" while the selection
// stays "en".
TEST_F(SettingsTest, WithoutForcingOnlyTheIdentifierChanges) {
    auto language = Make<LocalizationComponent>(kFollowing);
    language->RememberLocale(LocaleOf(kGerman));
    EXPECT_EQ(language->LocaleId().Code(), "de");
    Apply(*language, "{\"LocaleId\":{\"m_Code\":\"fr\"}}");
    EXPECT_EQ(language->LocaleId().Code(), "fr");
    EXPECT_EQ(Saved(*language), "{\"LocaleId\":{\"m_Code\":\"fr\"}}");
    EXPECT_EQ(Selected(), "en");
    EXPECT_TRUE(selections.empty());
}

// Three calls remember German, two by locale and one by code, but only the first changes the
// selection. Loading "fr" then forces a second one, which shows that SetPayload forces just as
// RememberLocale does.
TEST_F(SettingsTest, ForcingSelectsTheRememberedLocaleOnlyWhenItIsNotSelected) {
    auto language = Make<LocalizationComponent>(kForcing);
    language->RememberLocale(LocaleOf(kGerman));
    EXPECT_EQ(Selected(), "de");
    language->RememberLocale(LocaleOf(kGerman));
    language->RememberLocale(LocaleIdentifier("de"));
    EXPECT_EQ(selections, std::vector<std::string>{"de"}) << "the selected locale is not selected again";
    Apply(*language, "{\"LocaleId\":{\"m_Code\":\"fr\"}}");
    EXPECT_EQ(language->LocaleId().Code(), "fr");
    EXPECT_EQ(Selected(), "fr");
    EXPECT_EQ(selections, (std::vector<std::string>{"de", "fr"}));
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(SettingsTest, ForcingACodeOfNoAvailableLocaleKeepsTheSelection) {
    // One stored code and the info expected for it; nullopt means nothing may be logged.
    struct Case {
        std::string code;
        std::optional<std::string> info;
    };
    // "EN" fails although "en" is available, so codes are matched with regard to case.
    const Case cases[] = {
        {"", std::nullopt},  // a profile that never remembered a language
        {"it", "The remembered locale \"it\" names no available locale; the selected locale stays \"en\""},
        {"EN", "The remembered locale \"EN\" names no available locale; the selected locale stays \"en\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Removes the entries of the previous case, so the log comparison below covers one code.
        logs.Clear();
        auto language = Make<LocalizationComponent>(kForcing);
        Apply(*language, "{\"LocaleId\":{\"m_Code\":\"" + c.code + "\"}}");
        EXPECT_EQ(language->LocaleId().Code(), c.code) << "kept, and saved back";
        EXPECT_EQ(Selected(), "en");
        EXPECT_TRUE(logs.Errors().empty());
        EXPECT_EQ(logs.Infos(), c.info ? std::vector<std::string>{*c.info} : std::vector<std::string>{});
    }
    EXPECT_TRUE(selections.empty());
}

// Here the locale object itself is passed, not just a code. It exists but isn't available, which
// gives a different message from a code that names no locale.
TEST_F(SettingsTest, ForcingALocaleThatIsNotAvailableKeepsTheSelection) {
    auto language = Make<LocalizationComponent>(kForcing);
    language->RememberLocale(LocaleOf(kUnlisted));
    EXPECT_EQ(language->LocaleId().Code(), "it");
    EXPECT_EQ(Selected(), "en");
    EXPECT_EQ(logs.Infos(),
              std::vector<std::string>{"The remembered locale \"it\" is not among the available "
                                       "locales; the selected locale stays \"en\""});
}

TEST_F(SettingsTest, ForcingWithoutLocalizationSettingsOnlyKeepsTheIdentifier) {
    // Replaces the database loaded by SetUp with one that has no localization settings.
    Load(false);
    ASSERT_EQ(LocalizationSettings::Active(), nullptr);
    auto language = Make<LocalizationComponent>(kForcing);
    Apply(*language, "{\"LocaleId\":{\"m_Code\":\"\"}}");
    EXPECT_TRUE(logs.Entries().empty());
    // With a real code there is something to select and no settings to do it, so an info is
    // logged. The identifier is kept all the same.
    Apply(*language, "{\"LocaleId\":{\"m_Code\":\"de\"}}");
    EXPECT_EQ(language->LocaleId().Code(), "de");
    EXPECT_EQ(logs.Infos(), std::vector<std::string>{"The remembered locale \"de\" can't be selected: no "
                                                     "localization settings are loaded; the selected locale "
                                                     "stays none"});
}

// ---- Nickname -----------------------------------------------------------------------------

TEST_F(SettingsTest, ANicknameIsKeptExactly) {
    // Blanks must not be trimmed, and the quotes and backslash have to be escaped in the JSON and
    // come back unchanged.
    for (const std::string nickname : {"   ", "", " Kai ", "\xC3\xBC \"q\" \\"}) {
        SCOPED_TRACE("[" + nickname + "]");
        auto saved = Make<NicknameComponent>(kNick);
        saved->SetNickname(nickname);
        EXPECT_EQ(saved->Nickname(), nickname);
        auto loaded = Make<NicknameComponent>(kNick);
        Apply(*loaded, Saved(*saved));
        EXPECT_EQ(loaded->Nickname(), nickname);
    }
}

// The saved form has no separate mark for a nickname that was never set, so nullopt doesn't
// survive a round trip: the loaded component holds a value.
TEST_F(SettingsTest, ANicknameNeverSetComesBackEmpty) {
    auto saved = Make<NicknameComponent>(kNick);
    EXPECT_EQ(saved->Nickname(), std::nullopt);
    EXPECT_EQ(Saved(*saved), "{\"nickname\":\"\"}");
    auto loaded = Make<NicknameComponent>(kNick);
    Apply(*loaded, Saved(*saved));
    EXPECT_EQ(loaded->Nickname(), std::optional<std::string>(""));
}
