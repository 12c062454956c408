/*
 * Runs a profile holding all the fixture's real components through the save file and checks what
 * comes back. A manager started in a scene loads the save, the test changes components or reads
 * them, and an application pause writes the file. The two runs of a round trip share nothing but
 * the temporary data folder, so a value seen in the second run can only come from the file or from
 * a default. One case compares the restored values, one damages a single component's state, and
 * one pins the written bytes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/localization/localization_settings.hpp"
#include "tests/backbone/users/components/component_fixture.hpp"
#include "tests/backbone/users/save_file_support.hpp"

using namespace ComponentFixture;
using SaveFileSupport::SaveFileTest;

namespace {

class WholeProfileTest : public SaveFileTest {
protected:
    // Returns the live component of the carrier's current user, so what a test sets through the
    // reference is what the next pause saves. Each use comes after StartManager.
    template <class T>
    static T& Get(const Profile& profile) {
        return profile.carrier->Current()->GetComponent<T>();
    }
    // Reads the platform's active locale rather than the component's remembered one, which shows
    // whether loading really switched the language.
    static std::string Selected() {
        return Platform::LocalizationSettings::Active()->SelectedLocale()->Identifier().Code();
    }
};

}  // namespace

TEST_F(WholeProfileTest, EveryValueSurvivesASaveAndARestartAndSavesBackTheSameBytes) {
    // Declared outside the block because it must outlive the first run and be compared with the
    // second save.
    std::string first;
    {
        Profile profile = WholeProfile();
        KestrelTest::SceneContext context;
        StartManager(context.GetScene(), profile);
        // The default item first: a restore lists default items before the others.
        auto& inventory = Get<Inventory>(profile);
        inventory.Add<ChargedItem>(*profile.Find<Creator>(kDefaultItem)).charges = 13;
        // Two items of one creator with different charges: merging or swapping them would show up
        // as a wrong list after the restart.
        inventory.Add<ChargedItem>(*profile.Find<Creator>(kPotion)).charges = 11;
        inventory.Add<ChargedItem>(*profile.Find<Creator>(kPotion)).charges = 12;
        inventory.Add(*profile.Find<Creator>(kHammer));
        auto& audio = Get<AudioSettingsComponent>(profile);
        audio.MasterVolume().SetValue(2.5f);
        audio.SfxVolume().SetValue(-1.0f);
        audio.MusicState().SetValue(false);
        Get<LocalizationComponent>(profile).RememberLocale(*profile.Find<Platform::Locale>(kGerman));
        // Three spaces must come back as they are, neither trimmed nor taken for a missing
        // nickname.
        Get<NicknameComponent>(profile).SetNickname("   ");
        Get<TutorialComponent>(profile).MarkAsFinished();
        context.GetScene().ApplicationPause(true);
        // Read after the pause, which is what writes the file, and before a second run can replace
        // it.
        first = SaveText();
        EXPECT_TRUE(context.Logs().Entries().empty());
    }

    // A new profile and a new scene stand for the restart; the block above has already ended the
    // first run on this folder.
    Profile profile = WholeProfile();
    KestrelTest::SceneContext context;
    // Checked before the manager starts, because the start loads the save and selects its locale.
    // Without it, a "de" left over from the first run would pass the later check.
    ASSERT_EQ(Selected(), "en") << "a fresh start";
    StartManager(context.GetScene(), profile);
    std::vector<std::string> items;
    for (const IContent* item : Get<Inventory>(profile).Items()) {
        auto* charged = dynamic_cast<const ChargedItem*>(item);
        // The cast gives null for an item without charges, so the hammer is listed by its
        // identifier alone while a potion gets a suffix such as ":11".
        items.push_back(item->Id().ToString() + (charged ? ":" + std::to_string(charged->charges) : ""));
    }
    EXPECT_EQ(items,
              (std::vector<std::string>{kDefaultItem + ":13", kPotion + ":11", kPotion + ":12", kHammer}));
    auto& audio = Get<AudioSettingsComponent>(profile);
    EXPECT_EQ(audio.MasterVolume().Value(), 2.5f);
    // Never set in the first run, so the switch keeps its default even though the volume beside it
    // changed.
    EXPECT_TRUE(audio.MasterState().Value());
    EXPECT_EQ(audio.SfxVolume().Value(), -1.0f);
    EXPECT_TRUE(audio.SfxState().Value());
    EXPECT_EQ(audio.MusicVolume().Value(), 1.0f);
    EXPECT_FALSE(audio.MusicState().Value());
    EXPECT_EQ(Get<LocalizationComponent>(profile).LocaleId().Code(), "de");
    EXPECT_EQ(Selected(), "de") << "the remembered language is selected again at load";
    EXPECT_EQ(Get<NicknameComponent>(profile).Nickname(), std::optional<std::string>("   "));
    auto& tutorial = Get<TutorialComponent>(profile);
    EXPECT_TRUE(tutorial.IsFinished().Value());
    EXPECT_FALSE(tutorial.IsStarted().Value());
    EXPECT_EQ(tutorial.LastStepId(), Id(""));
    EXPECT_NE(tutorial.LastStepId(), Id()) << "the empty step came from the file";

    context.GetScene().ApplicationPause(true);
    EXPECT_EQ(SaveText(), first);
    EXPECT_TRUE(context.Logs().Entries().empty());
    // A state that fails to apply leaves the old file set aside under this name, so its absence
    // means the whole save was accepted.
    EXPECT_FALSE(Platform::Files::Exists(BrokenPath()));
}

TEST_F(WholeProfileTest, ABrokenComponentStateIsReportedAndTheOthersLoad) {
    // Written before the manager starts, since the start is what loads it. The audio text stops
    // after "musicVolume":1, and is the only one that is not valid JSON. The item's charges are
    // escaped once by hand because they are a text inside the inventory's text; SaveFileText adds
    // the outer levels.
    WriteSave(SaveFileSupport::SaveFileText({
        {kInventory,
         {"{\"itemStates\":[" + std::string("{\"id\":{\"_guid\":\"") + kPotion +
          "\"},\"payload\":{\"_items\":[\"{\\\"charges\\\":4}\"]}}]}"}},
        {kAudio,
         {"{\"masterVolume\":0.5,\"masterState\":false,\"sfxVolume\":1,\"sfxState\":true,\"musicVolume\":"
          "1,"}},
        {kLanguage, {"{\"LocaleId\":{\"m_Code\":\"fr\"}}"}},
        {kNickname, {"{\"nickname\":\"Kai\"}"}},
        {kTutorial, {"{\"isFinished\":false,\"isStarted\":true,\"lastStepId\":{\"_guid\":\"s1\"}}"}},
    }));
    Profile profile = WholeProfile();
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    ASSERT_EQ(context.Logs().Errors().size(), 1u);
    // rfind from position 0 returns 0 only when the message starts with this text, so the parser's
    // own details after it are not pinned.
    EXPECT_EQ(context.Logs().Errors()[0].rfind(
                  "Cannot apply the stored state of component AudioSettingsComponentCreator (" + kAudio +
                      ") from \"" + SavePath() + "\": its state text: Invalid JSON",
                  0),
              0u)
        << context.Logs().Errors()[0];
    // The cut text does hold 0.5 and false ahead of the break, yet 1.0 and true are expected: a
    // state is applied whole or not at all.
    EXPECT_EQ(Get<AudioSettingsComponent>(profile).MasterVolume().Value(), 1.0f) << "kept what it had";
    EXPECT_TRUE(Get<AudioSettingsComponent>(profile).MasterState().Value());
    // Only the potion is stored, but the restore puts the default item in front of it, so the
    // potion is at index 1.
    ASSERT_EQ(Get<Inventory>(profile).Items().size(), 2u);
    EXPECT_EQ(dynamic_cast<ChargedItem&>(*Get<Inventory>(profile).Items()[1]).charges, 4);
    EXPECT_EQ(Selected(), "fr");
    EXPECT_EQ(Get<NicknameComponent>(profile).Nickname(), std::optional<std::string>("Kai"));
    EXPECT_TRUE(Get<TutorialComponent>(profile).IsStarted().Value());
    EXPECT_EQ(Get<TutorialComponent>(profile).LastStepId(), Id("s1"));
}

// The save file's exact bytes for a small profile: every stored kind (flags, whole and
// fractional floats, the largest float, signed and unsigned integers, texts that need escaping
// at each nesting level, invalid UTF-8, identifiers, the locale code, item states nested three
// levels deep). Written once from a known-good save: any change of the file's form fails here.
TEST_F(WholeProfileTest, TheSaveFileKeepsItsExactBytes) {
    // Each nesting level escapes the quotes again: one backslash in the user's text, three in a
    // component's, seven in an item's, as around "charges". The non-ASCII bytes sit in ordinary
    // literals because a raw string would keep \x as plain characters.
    const std::string expected =
        R"({"id":{"_guid":"7d0c5a4e-2b1f-4c39-9e57-1a2b3c4d5e6f"},"payload":{"_items":["{\"componentStates\)"
        R"(":[{\"id\":{\"_guid\":\"c0000000-0000-4000-8000-000000000001\"},\"payload\":{\"_items\":[\"{\\\")"
        R"(itemStates\\\":[{\\\"id\\\":{\\\"_guid\\\":\\\"d0000000-0000-4000-8000-000000000001\\\"},\\\"pay)"
        R"(load\\\":{\\\"_items\\\":[\\\"{\\\\\\\"charges\\\\\\\":-2147483648}\\\"]}},{\\\"id\\\":{\\\"_gui)"
        R"(d\\\":\\\"d0000000-0000-4000-8000-000000000002\\\"},\\\"payload\\\":{\\\"_items\\\":[\\\"{\\\\\\)"
        R"(\"charges\\\\\\\":2147483647}\\\"]}},{\\\"id\\\":{\\\"_guid\\\":\\\"d0000000-0000-4000-8000-0000)"
        R"(00000004\\\"},\\\"payload\\\":{\\\"_items\\\":[]}}]}\"]}},{\"id\":{\"_guid\":\"c0000000-0000-400)"
        R"(0-8000-000000000002\"},\"payload\":{\"_items\":[\"{\\\"masterVolume\\\":0.1,\\\"masterState\\\":)"
        R"(false,\\\"sfxVolume\\\":-1,\\\"sfxState\\\":true,\\\"musicVolume\\\":3.4028235e+38,\\\"musicStat)"
        R"(e\\\":true}\"]}},{\"id\":{\"_guid\":\"c0000000-0000-4000-8000-000000000003\"},\"payload\":{\"_it)"
        R"(ems\":[\"{\\\"LocaleId\\\":{\\\"m_Code\\\":\\\"de\\\"}}\"]}},{\"id\":{\"_guid\":\"c0000000-0000-)"
        R"(4000-8000-000000000004\"},\"payload\":{\"_items\":[\"{\\\"nickname\\\":\\\"K\\\\\\\"a\\\\\\\\i/\)"
        R"(\\\n\\\\t\\\\u0001 )"
        "\xC3\xA9\xF0\x9F\x8D\x8E"
        R"( )"
        "\xEF\xBF\xBD"
        R"(!\\\"}\"]}},{\"id\":{\"_guid\":\"c0000000-0000-4000-8000-000000000005\"},\"payload\":{\"_items\")"
        R"(:[\"{\\\"isFinished\\\":false,\\\"isStarted\\\":true,\\\"lastStepId\\\":{\\\"_guid\\\":\\\"step )"
        R"(\\\\\\\"2\\\\\\\"\\\"}}\"]}}]}"]}})";
    {
        Profile profile = WholeProfile();
        KestrelTest::SceneContext context;
        StartManager(context.GetScene(), profile);
        auto& inventory = Get<Inventory>(profile);
        // Spelled as a subtraction because 2147483648 does not fit a 32-bit int, even with a minus
        // in front.
        inventory.Add<ChargedItem>(*profile.Find<Creator>(kDefaultItem)).charges = -2147483647 - 1;
        inventory.Add<ChargedItem>(*profile.Find<Creator>(kPotion)).charges = 2147483647;
        inventory.Add(*profile.Find<Creator>(kHammer));
        auto& audio = Get<AudioSettingsComponent>(profile);
        // Must be written as 0.1, the short form of the float, not the longer digits of its value
        // as a double.
        audio.MasterVolume().SetValue(0.1f);
        audio.SfxVolume().SetValue(-1.0f);
        audio.MusicVolume().SetValue(3.4028235e38f);
        audio.MasterState().SetValue(false);
        Get<LocalizationComponent>(profile).RememberLocale(*profile.Find<Platform::Locale>(kGerman));
        // The byte \xff is never valid UTF-8, so the file gets the replacement character EF BF BD
        // in its place.
        Get<NicknameComponent>(profile).SetNickname("K\"a\\i/\n\t\x01 \xc3\xa9\xf0\x9f\x8d\x8e \xff!");
        Get<TutorialComponent>(profile).MarkAsStarted();
        Get<TutorialComponent>(profile).SetLastStepId(Id("step \"2\""));
        context.GetScene().ApplicationPause(true);
        EXPECT_EQ(SaveText(), expected);
        EXPECT_TRUE(context.Logs().Entries().empty());
    }

    // Read back through every level, the texts unescaped, and written again unchanged.
    Profile profile = WholeProfile();
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    // The replacement character comes back instead of \xff. Being valid UTF-8, it is written
    // unchanged by the second save, so the bytes can match again.
    EXPECT_EQ(Get<NicknameComponent>(profile).Nickname(),
              std::optional<std::string>("K\"a\\i/\n\t\x01 \xc3\xa9\xf0\x9f\x8d\x8e \xef\xbf\xbd!"));
    EXPECT_EQ(Get<TutorialComponent>(profile).LastStepId(), Id("step \"2\""));
    EXPECT_EQ(Get<AudioSettingsComponent>(profile).MusicVolume().Value(), 3.4028235e38f);
    context.GetScene().ApplicationPause(true);
    EXPECT_EQ(SaveText(), expected);
    EXPECT_TRUE(context.Logs().Entries().empty());
}
