/*
 * Checks that UserManager applies a stored profile when it starts and writes the profile back on
 * pause, on quit and on teardown. A typical test puts a save file in place, starts a manager in a
 * SceneContext, and then compares the components' values, the log, the journal of load and stop
 * calls, and the files on disk. The save file has to be written before StartManager, because the
 * manager reads it while starting. A file that could not be applied in full is moved to
 * BrokenPath, or to a numbered name beside it, before a save takes its place; if it cannot be
 * moved, the save is refused.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "backbone/users/user_manager.hpp"
#include "tests/backbone/users/save_file_support.hpp"

using namespace SaveFileSupport;

namespace {

// Adds nothing to SaveFileTest; TEST_F takes the suite name from the class, so this gives the
// tests here a suite of their own.
class UserManagerTest : public SaveFileTest {};

// The fixture profile as its creators make it, with the notes changed: the file byte for byte.
const std::string kDefaultFile =
    R"({"id":{"_guid":"7d0c5a4e-2b1f-4c39-9e57-1a2b3c4d5e6f"},"payload":{"_items":["{\"componentStates\":[)"
    R"({\"id\":{\"_guid\":\"11111111-1111-4111-8111-111111111111\"},\"payload\":{\"_items\":[\"{\\\"count\\\":3,\\\"label\\\":\\\"a\\\",\\\"ratio\\\":0.1}\"]}},)"
    R"({\"id\":{\"_guid\":\"22222222-2222-4222-8222-222222222222\"},\"payload\":{\"_items\":[\"{\\\"count\\\":5,\\\"label\\\":\\\"b\\\",\\\"ratio\\\":0.5}\"]}},)"
    R"({\"id\":{\"_guid\":\"33333333-3333-4333-8333-333333333333\"},\"payload\":{\"_items\":[\"{\\\"notes\\\":[\\\")"
    "\xC3\xBC"
    R"( \\\\\\\"q\\\\\\\"\\\"],\\\"favourite\\\":{\\\"_guid\\\":\\\"11111111-1111-4111-8111-111111111111\\\"}}\"]}},)"
    R"({\"id\":{\"_guid\":\"44444444-4444-4444-8444-444444444444\"},\"payload\":{\"_items\":[]}}]}"]}})";

}  // namespace

// With no file to read, starting logs nothing and calls no load hook, so the journal below holds
// stop entries alone.
TEST_F(UserManagerTest, WithoutFileTheProfileIsTheCreatorsAndTheFirstPauseWritesIt) {
    Profile profile = StandardProfile();
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    EXPECT_EQ(CounterA(profile).count, 3u);
    EXPECT_EQ(CounterB(profile).count, 5u);
    EXPECT_FALSE(SaveExists());
    auto& notes = Current(profile).GetComponent<NotesComponent>();
    // The note mixes a two-byte UTF-8 letter with quotes, so the byte comparison below covers both
    // raw non-ASCII text and escaping through every layer of nesting.
    notes.notes = {"\xC3\xBC \"q\""};
    notes.favourite = profile.Find<IdentifiedAsset>(kCounterA);

    context.Step(3);
    EXPECT_FALSE(SaveExists()) << "nothing is written during play";
    context.GetScene().ApplicationPause(true);
    ASSERT_TRUE(SaveExists());
    // The file is JSON inside JSON strings, and each layer escapes the one within. A quote in the
    // note is \" in the component's own text, \\\" in the user state text (three backslashes) and
    // seven backslashes plus the quote in the file. The favourite is stored as the identifier of
    // counter A, not as a copy of it, and the component without state still gets a record, with an
    // empty _items list.
    EXPECT_EQ(SaveText(), kDefaultFile);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"stop:a", "stop:b"}));
    EXPECT_TRUE(context.Logs().Entries().empty());
}

TEST_F(UserManagerTest, SavingAgainAfterARestartWritesTheSameBytes) {
    Profile profile = StandardProfile();
    {
        // The first session lives in its own block, so its scene is gone before the file is read
        // and a second manager starts on the same path.
        KestrelTest::SceneContext context;
        StartManager(context.GetScene(), profile);
        CounterA(profile).count = 11;
        CounterB(profile).ratio = 0.7f;
        Current(profile).GetComponent<NotesComponent>().notes = {"one", "two"};
        context.GetScene().ApplicationPause(true);
    }
    const std::string first = SaveText();

    // A newly built profile starts from the creators' values again, so 11, 0.7 and the two notes
    // can only have come from the file.
    Profile again = StandardProfile();
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), again);
    EXPECT_EQ(CounterA(again).count, 11u);
    // Exact equality is intended: the text written for a float has to read back as the same float,
    // or repeated saves would drift and the byte comparison below would fail.
    EXPECT_EQ(CounterB(again).ratio, 0.7f);
    EXPECT_EQ(Current(again).GetComponent<NotesComponent>().notes, (std::vector<std::string>{"one", "two"}));
    context.GetScene().ApplicationPause(true);
    EXPECT_EQ(SaveText(), first);
    EXPECT_TRUE(context.Logs().Entries().empty());
    // A file that was applied in full is overwritten directly; only one with a failed load leaves
    // a copy behind.
    EXPECT_FALSE(Platform::Files::Exists(BrokenPath()));
}

TEST_F(UserManagerTest, StartReplacesTheCarriersFirstUser) {
    Profile profile = StandardProfile();
    // Holding the shared pointer keeps the first user alive, so the new user cannot be allocated
    // at the same address and make the comparison fail by chance.
    std::shared_ptr<User> loadedWithData = profile.carrier->Current();
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    EXPECT_NE(profile.carrier->Current(), loadedWithData);
}

TEST_F(UserManagerTest, AnotherUserCreatorsFileIsRefusedWithIdsMismatch) {
    // The component state inside is well formed and names a known creator, so the count would
    // become 50 if the identifier check did not stop the load before any component is touched.
    const std::string foreign = SaveFileText("99999999-9999-4999-8999-999999999999",
                                             {UserStateText({{kCounterA, {CounterText(50, "x")}}})});
    WriteSave(foreign);
    Profile profile = StandardProfile();
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    EXPECT_EQ(
        context.Logs().Errors(),
        std::vector<std::string>{"Cannot load \"" + SavePath() +
                                 "\": the stored state belongs to \"99999999-9999-4999-8999-999999999999\", "
                                 "not to \"" +
                                 kUserCreator + "\" (Ids mismatch)"});
    EXPECT_EQ(CounterA(profile).count, 3u);
    EXPECT_TRUE(Journal().empty());

    context.GetScene().ApplicationPause(true);
    // The refused file survives byte for byte under the other name, which shows that it was moved
    // away before the save was written.
    EXPECT_EQ(ReadFile(BrokenPath()), foreign);
    EXPECT_EQ(SaveText(), StartPauseAndStop(StandardProfile())) << "the next save writes the defaults";
}

TEST_F(UserManagerTest, EveryFailureToApplyTheFileKeepsTheDefaults) {
    struct Case {
        const char* what;
        std::string file;
        std::string error;
    };
    // The columns count characters from 1 and point just past the end of the text.
    // {"componentStates":[ has 20 characters, so the missing value is expected at column 21;
    // {"id": has 6, which gives column 7.
    const Case cases[] = {
        {"fresh record", "{}",
         "the stored state names no identifier, while this one's is \"" + kUserCreator + "\" (Ids mismatch)"},
        {"empty file", "", "the text is empty: there is no record to read"},
        {"no user text", SaveFileText(kUserCreator, {}), "the profile's payload holds no user state text"},
        {"user text not JSON", SaveFileText(kUserCreator, {"{\"componentStates\":["}),
         "its user state text: Invalid JSON: line 1, column 21: expected a value, but the text ends"},
        {"user text of another shape", SaveFileText(kUserCreator, {"[]"}),
         "its user state text: expected an object, found an array"},
        {"file not JSON", "{\"id\":", "Invalid JSON: line 1, column 7: expected a value, but the text ends"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The journal outlives a single pass of the loop, so entries from one case would otherwise
        // be counted in the next.
        Journal().clear();
        // The copy kept by the previous case would occupy the plain name and push this one to a
        // numbered name, where the check at the end of the loop would not find it.
        std::filesystem::remove(BrokenPath());
        WriteSave(c.file);
        Profile profile = StandardProfile();
        KestrelTest::SceneContext context;
        StartManager(context.GetScene(), profile);
        // An ASSERT, because the next line indexes the list; a failure here leaves the whole test,
        // including the cases still to come.
        ASSERT_EQ(context.Logs().Errors().size(), 1u);
        const std::string line = context.Logs().Errors()[0];
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        // The reason is then looked for anywhere in the rest of the line.
        EXPECT_EQ(line.rfind("Cannot load \"" + SavePath() + "\": ", 0), 0u) << line;
        EXPECT_NE(line.find(c.error), std::string::npos) << line;
        EXPECT_EQ(CounterA(profile).count, 3u);
        EXPECT_TRUE(Journal().empty());
        context.GetScene().ApplicationPause(true);
        // This holds for the empty file too: zero bytes are still a file that failed to load, and
        // it is kept like the others.
        EXPECT_EQ(ReadFile(BrokenPath()), c.file);
    }
}

// A component with no record in the file is not a failure: it keeps its creator's values, nothing
// is logged, and the others load as usual.
TEST_F(UserManagerTest, MissingComponentStateKeepsTheCreatorsValues) {
    WriteSave(SaveFileText({{kCounterB, {CounterText(8, "b")}}}));
    Profile profile = StandardProfile();
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    EXPECT_EQ(CounterA(profile).count, 3u);
    EXPECT_EQ(CounterB(profile).count, 8u);
    EXPECT_TRUE(context.Logs().Entries().empty());
}

TEST_F(UserManagerTest, StateOfAnUnknownComponentIsIgnoredAndWrittenBackAsRead) {
    const std::string unknown = "55555555-5555-4555-8555-555555555555";
    WriteSave(SaveFileText({{unknown, {CounterText(1, "newer")}}, {kCounterA, {CounterText(9, "a")}}}));
    Profile profile = StandardProfile();
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    EXPECT_EQ(CounterA(profile).count, 9u);
    // Only the known component gets a load call; the unknown record reaches no component and
    // exists just to be written back.
    EXPECT_EQ(Journal(), std::vector<std::string>{"load:a"});
    EXPECT_TRUE(context.Logs().Entries().empty());
    context.GetScene().ApplicationPause(true);
    // The identifier sits one string deep in the file and the counter's text two deep, hence one
    // backslash before the outer quotes and three before the inner ones.
    const std::string record =
        R"({\"id\":{\"_guid\":\")" + unknown + R"(\"},\"payload\":{\"_items\":[\"{\\\"count\\\":1,)";
    // The record must be the first in the list, as it was in the file read. From the start of
    // componentStates, the name takes 15 characters and the \":[ after it takes 4, so the first
    // record begins 19 further on.
    EXPECT_EQ(SaveText().find(record), SaveText().find("componentStates") + 19) << SaveText();
    EXPECT_FALSE(Platform::Files::Exists(BrokenPath()));
}

TEST_F(UserManagerTest, StatesApplyInTheUsersOrderAfterTheirRequirements) {
    // A requires B, and the user creator lists A first; the file holds them in yet another order.
    WriteSave(SaveFileText({{kNotes, {"{\"notes\":[\"n\"]}"}},
                            {kCounterB, {CounterText(8, "b")}},
                            {kCounterA, {CounterText(9, "a")}}}));
    Profile profile = StandardProfile("\"_requiredComponents\":[\"" + kCounterB + "\"]");
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    // A comes first in the user's order but has to wait for B. B and the notes load in their turn,
    // and A follows only after both, so a postponed component is not retried directly after the
    // one it waited for.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"load:b", "load:notes", "load:a"}));
    EXPECT_TRUE(context.Logs().Entries().empty());
}

// A requirement that can never be met must not cost a component its state. In the first case B is
// in the profile but has no stored state; in the second the notes have stored state but are not
// among the profile's components. Either way A would wait forever, so it is applied after
// everything else that could load.
TEST_F(UserManagerTest, NeverLoadableStatesAreAppliedLastWithAnInfoLine) {
    struct Case {
        const char* what;
        std::string requirement;
        std::vector<StoredComponent> stored;
    };
    const Case cases[] = {
        {"requirement without stored state",
         kCounterB,
         {{kCounterA, {CounterText(9, "a")}}, {kNotes, {"{}"}}}},
        {"requirement not among the components",
         kNotes,
         {{kCounterA, {CounterText(9, "a")}}, {kNotes, {"{}"}}, {kCounterB, {CounterText(8, "b")}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Journal().clear();
        WriteSave(SaveFileText(c.stored));
        // The second case leaves the notes out of the component list, so the requirement names a
        // creator with no component in this profile.
        Profile profile = StandardProfile(
            "\"_requiredComponents\":[\"" + c.requirement + "\"]",
            c.requirement == kNotes ? std::vector<std::string>{kCounterA, kCounterB}
                                    : std::vector<std::string>{kCounterA, kCounterB, kNotes, kPlain});
        KestrelTest::SceneContext context;
        StartManager(context.GetScene(), profile);
        EXPECT_EQ(CounterA(profile).count, 9u);
        EXPECT_EQ(Journal().back(), "load:a");
        EXPECT_TRUE(context.Logs().Errors().empty());
        // Applying a state despite an unmet requirement is worth a notice but is no failure: the
        // count of 9 did arrive, so the line is logged as info and no error appears.
        ASSERT_EQ(context.Logs().Infos().size(), 1u);
        EXPECT_NE(context.Logs().Infos()[0].find("component TestCounterComponentCreator (" + kCounterA + ")"),
                  std::string::npos)
            << context.Logs().Infos()[0];
    }
}

// Failures are kept apart per component: the outer file and the user state text are valid, and
// only A's own text is cut off. {"count": has 9 characters, so the value is missed at column 10.
TEST_F(UserManagerTest, OneComponentsInvalidTextFailsAloneAndTheFileIsKeptAside) {
    const std::string file = SaveFileText({{kCounterA, {"{\"count\":"}},
                                           {kCounterB, {CounterText(8, "b")}},
                                           {kNotes, {"{\"notes\":[\"n\"]}"}}});
    WriteSave(file);
    Profile profile = StandardProfile();
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    ASSERT_EQ(context.Logs().Errors().size(), 1u);
    EXPECT_EQ(
        context.Logs().Errors()[0].rfind(
            "Cannot apply the stored state of component TestCounterComponentCreator (" + kCounterA +
                ") from \"" + SavePath() +
                "\": its state text: Invalid JSON: line 1, column 10: expected a value, but the text ends",
            0),
        0u)
        << context.Logs().Errors()[0];
    EXPECT_EQ(CounterA(profile).count, 3u);
    EXPECT_EQ(CounterB(profile).count, 8u);
    EXPECT_EQ(Current(profile).GetComponent<NotesComponent>().notes, std::vector<std::string>{"n"});
    // This count separates a partly applied file from a complete one; a single failed component is
    // enough for the file to be kept aside.
    EXPECT_EQ(Current(profile).FailedComponentLoads(), 1u);

    // Quit writes twice; the broken file is kept aside once, before the first write.
    context.GetScene().ApplicationQuit();
    // Checked again after teardown, because a second move would put the newly written save, not
    // the original file, among the kept copies.
    EXPECT_EQ(ReadFile(BrokenPath()), file);
    context.GetScene().Teardown();
    EXPECT_EQ(ReadFile(BrokenPath()), file);
    EXPECT_NE(SaveText().find(R"(\\\"count\\\":8)"), std::string::npos);
}

TEST_F(UserManagerTest, AComponentsOwnFailureCountsAsLoaded) {
    WriteSave(SaveFileText({{kCounterB, {CounterText(8, "b")}}, {kCounterA, {CounterText(9, "a")}}}));
    // B requires A: A's failure still lets B load after it.
    Profile dependent = LoadProfile({
        Asset("TestCounterComponentCreator", kCounterA, "\"_label\":\"a\",\"_refuseState\":true"),
        Asset("TestCounterComponentCreator", kCounterB,
              "\"_label\":\"b\",\"_requiredComponents\":[\"" + kCounterA + "\"]"),
        Asset("UserCreator", kUserCreator, "\"_componentCreators\":" + GuidList({kCounterB, kCounterA})),
        Asset("UserCarrier", kCarrier, "\"_defaultUser\":\"" + kUserCreator + "\""),
        Asset("MainContentList", kTable, "\"_items\":[]"),
    });
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), dependent);
    // The text for A is valid, but the component throws while taking it. The exception ends up as
    // one error line and does not stop the loading of the rest.
    ASSERT_EQ(context.Logs().Errors().size(), 1u);
    EXPECT_NE(context.Logs().Errors()[0].find("InvalidOperationException: counter refuses its state"),
              std::string::npos);
    // B is listed before A and waits for it. A throws without leaving a journal entry, yet it
    // counts as done, so B's requirement is met.
    EXPECT_EQ(Journal(), std::vector<std::string>{"load:b"});
    // An unmet requirement would add an info line of its own, so a single line also shows that B
    // was not treated as never loadable.
    EXPECT_EQ(context.Logs().Infos().size(), 1u) << "the kept-aside notice";
}

// States are matched by creator, not handed out once: a single stored record serves both
// components. CounterB reads the second component made by creator A here, since the profile lists
// no creator B.
TEST_F(UserManagerTest, TwoComponentsOfOneCreatorEachReceiveItsStates) {
    WriteSave(SaveFileText({{kCounterA, {CounterText(9, "a")}}}));
    Profile profile = StandardProfile("", {kCounterA, kCounterA});
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    EXPECT_EQ(CounterA(profile).count, 9u);
    EXPECT_EQ(CounterB(profile).count, 9u);
}

TEST_F(UserManagerTest, ResumeWritesNothingAndQuitWritesTwice) {
    Profile profile = StandardProfile();
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    // Pausing with false is the resume; it must neither tell the components that the session
    // stopped nor create a file.
    context.GetScene().ApplicationPause(false);
    EXPECT_FALSE(SaveExists());
    EXPECT_TRUE(Journal().empty());

    context.GetScene().ApplicationQuit();
    EXPECT_TRUE(SaveExists());
    // Moving the first save away makes the second write visible: the file can exist again after
    // teardown only if it was written anew.
    Platform::Files::Move(SavePath(), folder.File("first.save"));
    context.GetScene().Teardown();
    EXPECT_TRUE(SaveExists());
    EXPECT_EQ(SaveText(), ReadFile(folder.File("first.save")));
    // The components hear of the stop before each of the two writes, so a stop hook has to
    // tolerate being called more than once.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"stop:a", "stop:b", "stop:a", "stop:b"}));
}

TEST_F(UserManagerTest, ReadsTheLegacyGuidKey) {
    std::string file = SaveFileText({{kCounterA, {CounterText(9, "a")}}});
    // The outermost identifier is the only one with plain quotes. Inside the nested text a
    // backslash stands before the closing quote, so this search passes over it and the next loop
    // handles that form. The search can restart from the beginning each time because the
    // replacement no longer matches. The lengths are 7 characters here and 9 for the escaped form.
    for (std::size_t at = file.find("\"_guid\""); at != std::string::npos; at = file.find("\"_guid\""))
        file.replace(at, 7, "\"Guid\"");
    for (std::size_t at = file.find("\\\"_guid\\\""); at != std::string::npos;
         at = file.find("\\\"_guid\\\""))
        file.replace(at, 9, "\\\"Guid\\\"");
    // Guards the test itself: if a current key were left in the file, a successful load would not
    // prove that the old one is read.
    ASSERT_EQ(file.find("_guid"), std::string::npos);
    WriteSave(file);
    Profile profile = StandardProfile();
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    EXPECT_EQ(CounterA(profile).count, 9u);
    EXPECT_TRUE(context.Logs().Entries().empty());
    context.GetScene().ApplicationPause(true);
    EXPECT_NE(SaveText().find("\"_guid\""), std::string::npos) << "written back under the current key";
}

// A component that throws when told about the stop produces a logged error, but the save goes on
// and includes changes made to the other components during play.
TEST_F(UserManagerTest, ASessionStoppedFailureDoesNotCostTheSave) {
    Profile profile = StandardProfile("\"_failOnStop\":true");
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    CounterB(profile).count = 12;
    context.GetScene().ApplicationPause(true);
    EXPECT_EQ(context.Logs().Errors(),
              std::vector<std::string>{"InvalidOperationException: counter a cannot stop"});
    ASSERT_TRUE(SaveExists());
    EXPECT_NE(SaveText().find(R"(\\\"count\\\":12)"), std::string::npos);
}

TEST_F(UserManagerTest, MissingReferencesAreReportedWithoutAProfile) {
    Profile profile = StandardProfile();
    KestrelTest::SceneContext context;
    {
        // The manager does its start work when the build scope closes, not when it is added. That
        // is why the second half can call SetUserCarrier after AddComponent and still not get the
        // missing carrier error.
        Platform::Scene::BuildScope build(context.GetScene());
        context.GetScene().CreateObject("Lonely").AddComponent<UserManager>();
    }
    ASSERT_EQ(context.Logs().Errors().size(), 1u);
    EXPECT_EQ(context.Logs().Errors()[0],
              "UserManager on \"Lonely\" has no user carrier: no profile is loaded");
    context.GetScene().ApplicationPause(true);
    EXPECT_FALSE(SaveExists());

    // Removes the first manager's error, so the count below covers the second manager alone.
    context.Logs().Clear();
    WriteSave(SaveFileText({{kNotes, {"{\"favourite\":{\"_guid\":\"" + kCounterA + "\"}}"}}}));
    {
        Platform::Scene::BuildScope build(context.GetScene());
        auto& manager = context.GetScene().CreateObject("NoTable").AddComponent<UserManager>();
        manager.SetUserCarrier(profile.carrier);
    }
    ASSERT_EQ(context.Logs().Errors().size(), 1u);
    EXPECT_EQ(context.Logs().Errors()[0],
              "UserManager on \"NoTable\" has no content table: stored identifiers are not resolved");
    // The stored identifier names a creator that does exist in the profile, but without a content
    // table there is nothing to look it up in, so the reference stays null.
    EXPECT_EQ(Current(profile).GetComponent<NotesComponent>().favourite, nullptr);
}

TEST_F(UserManagerTest, AnOlderBrokenCopyIsKeptAndTheNewOneTakesTheNextFreeName) {
    const std::string older = "older broken file";
    WriteFile(BrokenPath(), older);
    // A directory occupies a name just as a file does. With the plain name and .1 both taken, the
    // next free one is .2, and neither older entry may be replaced or moved into.
    std::filesystem::create_directory(BrokenPath() + ".1");
    const std::string file = SaveFileText("99999999-9999-4999-8999-999999999999", {});
    WriteSave(file);
    Profile profile = StandardProfile();
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    context.GetScene().ApplicationPause(true);
    EXPECT_EQ(ReadFile(BrokenPath()), older);
    EXPECT_TRUE(std::filesystem::is_directory(BrokenPath() + ".1"));
    EXPECT_EQ(ReadFile(BrokenPath() + ".2"), file);
    EXPECT_TRUE(context.Logs().HasInfo("Kept \"" + SavePath() + "\" as \"" + BrokenPath() + ".2\""));
    EXPECT_EQ(SaveText(), StartPauseAndStop(StandardProfile()));
    EXPECT_EQ(context.Logs().Errors().size(), 1u) << "only the load failure";
}

TEST_F(UserManagerTest, AFileThatCannotBeKeptAsideIsNeverSavedOver) {
    const std::string file = SaveFileText("99999999-9999-4999-8999-999999999999", {});
    WriteSave(file);
    WriteFile(BrokenPath(), "");
    // Together with the plain name, this fills every name the saver will try. The numbered ones
    // run from .1 to kMaxAsideNames - 1, which is the 999 quoted in the refusal.
    for (int n = 1; n < Tavrin::Kestrel::StateSaver::kMaxAsideNames; ++n)
        WriteFile(BrokenPath() + "." + std::to_string(n), "");
    Profile profile = StandardProfile();
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    // Drops the load error, so the exact comparisons below see only what the saves report.
    context.Logs().Clear();

    const std::string refusal = "The profile is not saved: \"" + SavePath() +
                                "\" could not be kept aside (\"" + BrokenPath() +
                                "\" and its 999 numbered names are all taken) and would be lost";
    context.GetScene().ApplicationPause(true);
    EXPECT_EQ(context.Logs().Errors(), std::vector<std::string>{refusal});
    EXPECT_EQ(SaveText(), file);
    // A refusal settles nothing: the file is still waiting to be kept aside, so the next pause
    // tries again, reports again and again leaves the file alone.
    context.GetScene().ApplicationPause(true);
    EXPECT_EQ(context.Logs().Errors(), (std::vector<std::string>{refusal, refusal}));
    EXPECT_EQ(SaveText(), file);

    // Once a name is free, the next save keeps the file there and writes the profile.
    std::filesystem::remove(BrokenPath() + ".7");
    context.Logs().Clear();
    context.GetScene().ApplicationPause(true);
    EXPECT_TRUE(context.Logs().Errors().empty());
    EXPECT_EQ(ReadFile(BrokenPath() + ".7"), file);
    EXPECT_NE(SaveText(), file);
}

TEST_F(UserManagerTest, AFolderThatRefusesTheRenameBlocksTheSave) {
    // Root bypasses directory permissions, so the rename would succeed and the refusal could not
    // be provoked.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser may rename in a read-only folder";
    const std::string file = SaveFileText("99999999-9999-4999-8999-999999999999", {});
    WriteSave(file);
    Profile profile = StandardProfile();
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    context.Logs().Clear();
    // On POSIX systems a rename needs write permission on the folder, while writing into an
    // existing file needs it only on the file. The save could therefore still be overwritten in
    // place, and the failed move is what has to block it.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    context.GetScene().ApplicationPause(true);
    // Restored before the checks, because a failing ASSERT returns at once and would leave a
    // folder whose contents cannot be deleted.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    ASSERT_EQ(context.Logs().Errors().size(), 1u);
    EXPECT_NE(context.Logs().Errors()[0].find("could not be kept aside (cannot move it to"),
              std::string::npos)
        << context.Logs().Errors()[0];
    EXPECT_EQ(SaveText(), file);
    EXPECT_FALSE(Platform::Files::Exists(BrokenPath()));
}

TEST_F(UserManagerTest, WithoutAHomeNothingIsReadOrWrittenAndOneErrorSaysWhy) {
    // Removes an environment variable for the length of the test and puts it back on destruction,
    // so the environment is restored on every way out of the test body.
    struct Unset {
        const char* name;
        std::optional<std::string> old;
        explicit Unset(const char* variable) : name(variable) {
            // Copied into a string before unsetenv, since the pointer from getenv may no longer be
            // valid afterwards. A variable that was not set leaves old empty, which the destructor
            // takes as nothing to restore.
            if (const char* value = std::getenv(name)) old = value;
            ::unsetenv(name);
        }
        ~Unset() {
            if (old) ::setenv(name, old->c_str(), 1);
        }
    };
    Unset home("HOME"), xdg("XDG_DATA_HOME"), dataDir("ORCHARDLY_DATA_DIR");
    Platform::PersistentData::SetApplication({"orchardly", "ORCHARDLY_DATA_DIR", "--data-dir"});
    Platform::PersistentData::SetOverride("");
    const auto workingFolder = std::filesystem::current_path();
    // With the temporary folder as working directory, a file written to a relative path by mistake
    // would land there and be caught by the emptiness check at the end.
    std::filesystem::current_path(folder.Path());

    Profile profile = StandardProfile();
    {
        KestrelTest::SceneContext context;
        StartManager(context.GetScene(), profile);
        context.GetScene().ApplicationPause(true);
        context.GetScene().ApplicationQuit();
        context.GetScene().Teardown();
        // Three save attempts, from pause, quit and teardown, each tell both components, giving
        // six entries even though no attempt can write anything.
        EXPECT_EQ(Journal(),
                  (std::vector<std::string>{"stop:a", "stop:b", "stop:a", "stop:b", "stop:a", "stop:b"}))
            << "the components are still told";
        // The load and all three save attempts meet the same missing folder, yet the exact
        // comparison allows one error line for the whole session.
        EXPECT_EQ(
            context.Logs().Errors(),
            std::vector<std::string>{"The profile is neither loaded nor saved: IOException: No persistent "
                                     "data folder: HOME is not set; set HOME, XDG_DATA_HOME (an absolute "
                                     "path) or ORCHARDLY_DATA_DIR, or pass --data-dir"});
        EXPECT_TRUE(context.Logs().Infos().empty());
    }
    // The working directory and the application settings belong to the whole process, so both are
    // put back for the tests that run after this one. Only EXPECT checks stand in between, and
    // these do not leave the function on failure.
    std::filesystem::current_path(workingFolder);
    Platform::PersistentData::SetApplication({});
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    EXPECT_EQ(CounterA(profile).count, 3u);
}
