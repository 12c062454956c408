/*
 * Starts a profile on damaged, odd or oversized save files and checks how far the damage spreads,
 * what is logged and what the next save does. The values tell where a component got its state: the
 * good file holds counts 9 and 8 and one note, the creators give 3 and 5 and no note. Pausing the
 * application makes the manager save; by then a file that didn't load cleanly must be kept aside,
 * and the newly written one must load without an error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/backbone/users/save_file_support.hpp"

using namespace SaveFileSupport;

namespace {

enum class Outcome {
    FileRefused,     // nothing applied: every component keeps its creator's values
    CounterRefused,  // counter A alone keeps its values; B and the notes load
    Loaded,          // everything loads, no error
};

// For Loaded the error fragment is empty and isn't looked at, since no error line may appear then.
struct BadInput {
    const char* what;
    std::string file;
    Outcome outcome;
    std::string error;  // a fragment of the one error line
};

// The given text becomes counter A's state as it is, broken or not. Counter B and the notes stay
// good, which shows whether a fault reaches past A.
std::string GoodFile(const std::string& counterText) {
    return SaveFileText(
        {{kCounterA, {counterText}}, {kCounterB, {CounterText(8, "b")}}, {kNotes, {"{\"notes\":[\"n\"]}"}}});
}

std::vector<BadInput> Cases() {
    const std::string good = GoodFile(CounterText(9, "a"));
    // The brackets balance, so this is well-formed JSON and its depth is what gets it refused. It
    // serves both as a whole file and as a component's text.
    std::string bomb = std::string(100000, '[') + std::string(100000, ']');
    // In the 4294967296 case, offset 9 is the digit after {"count": and is swapped for 2^32, one
    // more than 32 bits can hold. 1e10 is a whole number, but its spelling already rules it out as
    // an integer, so it gets the same error as 1.5. Of the repeated count, 1 and then 9, the 9
    // stands, which is the value Check expects of a loaded counter A.
    return {
        {"empty file", "", Outcome::FileRefused, "the text is empty"},
        {"NUL bytes", std::string(64, '\0'), Outcome::FileRefused, "Invalid JSON"},
        {"junk after the document", good + " junk", Outcome::FileRefused, "Invalid JSON"},
        {"a second document", good + good, Outcome::FileRefused, "Invalid JSON"},
        {"byte-order mark", "\xEF\xBB\xBF" + good, Outcome::Loaded, ""},
        {"root is an array", "[" + good + "]", Outcome::FileRefused, "expected an object, found an array"},
        {"root is a text", "\"x\"", Outcome::FileRefused, "expected an object, found a text"},
        {"id is a number", R"({"id":5,"payload":{"_items":[]}})", Outcome::FileRefused, "field 'id'"},
        {"payload is an array", R"({"id":{"_guid":")" + kUserCreator + R"("},"payload":[]})",
         Outcome::FileRefused, "field 'payload'"},
        {"payload text is a number", R"({"id":{"_guid":")" + kUserCreator + R"("},"payload":{"_items":[5]}})",
         Outcome::FileRefused, "field 'payload._items[0]'"},
        {"componentStates is an object", SaveFileText(kUserCreator, {R"({"componentStates":{}})"}),
         Outcome::FileRefused, "field 'componentStates'"},
        {"NaN literal", R"({"id":{"_guid":NaN}})", Outcome::FileRefused, "Invalid JSON"},
        {"Infinity literal", R"({"id":{"_guid":")" + kUserCreator + R"("},"x":Infinity})",
         Outcome::FileRefused, "Invalid JSON"},
        {"deep nesting", bomb, Outcome::FileRefused, "nests deeper than"},
        {"invalid UTF-8", "{\"id\":{\"_guid\":\"\xff\xfe\"}}", Outcome::FileRefused, "Invalid JSON"},
        {"uint given 4294967296", GoodFile(CounterText(0, "a").replace(9, 1, "4294967296")),
         Outcome::CounterRefused, "4294967296 is out of range for a 32-bit unsigned integer"},
        {"uint given -1", GoodFile(R"({"count":-1})"), Outcome::CounterRefused, "-1 is out of range"},
        {"uint given 1e10", GoodFile(R"({"count":1e10})"), Outcome::CounterRefused,
         "expected an integer, found a number"},
        {"uint given 1.5", GoodFile(R"({"count":1.5})"), Outcome::CounterRefused,
         "expected an integer, found a number"},
        {"NaN in a component text", GoodFile(R"({"ratio":NaN})"), Outcome::CounterRefused, "Invalid JSON"},
        {"deep nesting in a component text", GoodFile(bomb), Outcome::CounterRefused, "nests deeper than"},
        {"broken component text", GoodFile(R"({"count":)"), Outcome::CounterRefused, "Invalid JSON"},
        {"component text of another shape", GoodFile("[1]"), Outcome::CounterRefused, "expected an object"},
        {"component without its text",
         SaveFileText(
             {{kCounterA, {}}, {kCounterB, {CounterText(8, "b")}}, {kNotes, {"{\"notes\":[\"n\"]}"}}}),
         Outcome::CounterRefused, "its payload holds no state text"},
        {"empty component text", GoodFile(""), Outcome::CounterRefused, "its state text: the text is empty"},
        {"duplicate keys: the last one counts", GoodFile(R"({"count":1,"label":"a","count":9})"),
         Outcome::Loaded, ""},
    };
}

class BadInputTest : public SaveFileTest {
protected:
    /// Starts the fixture profile on `file` and checks the outcome; with `thenSave`, also that
    /// the next save keeps the file aside (unless it loaded cleanly) and writes a file that loads.
    void Check(const BadInput& c, bool thenSave = true) {
        SCOPED_TRACE(c.what);
        Journal().clear();
        // The cases share one folder. A copy left by an earlier case would fail the check that a
        // clean load keeps none, or pass for this case's own.
        std::filesystem::remove(BrokenPath());
        WriteSave(c.file);
        Profile profile = StandardProfile();
        KestrelTest::SceneContext context;
        StartManager(context.GetScene(), profile);

        const auto errors = context.Logs().Errors();
        if (c.outcome == Outcome::Loaded) {
            // The streamed part is evaluated only when the expectation fails, so front() has an
            // element then.
            EXPECT_TRUE(errors.empty()) << errors.front();
        } else {
            // A failed ASSERT returns from this helper alone, so the loop in the caller goes on
            // with its next case.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        }
        // CounterRefused gives false here and true below: A stays at 3 while B reads 8 and the one
        // note loads.
        const bool counterLoaded = c.outcome == Outcome::Loaded;
        const bool othersLoaded = c.outcome != Outcome::FileRefused;
        EXPECT_EQ(CounterA(profile).count, counterLoaded ? 9u : 3u);
        EXPECT_EQ(CounterB(profile).count, othersLoaded ? 8u : 5u);
        EXPECT_EQ(Current(profile).GetComponent<NotesComponent>().notes.size(), othersLoaded ? 1u : 0u);
        if (!thenSave) return;

        context.GetScene().ApplicationPause(true);
        if (c.outcome == Outcome::Loaded) {
            EXPECT_FALSE(Platform::Files::Exists(BrokenPath()));
        } else {
            ASSERT_TRUE(Platform::Files::Exists(BrokenPath()));
            // The whole file is kept byte for byte, also when counter A alone was refused.
            EXPECT_EQ(ReadFile(BrokenPath()), c.file);
        }
        // Whatever was read, what is written loads cleanly and is written back unchanged.
        const std::string written = SaveText();
        Profile again = StandardProfile();
        KestrelTest::SceneContext next;
        StartManager(next.GetScene(), again);
        EXPECT_TRUE(next.Logs().Errors().empty());
        next.GetScene().ApplicationPause(true);
        EXPECT_EQ(SaveText(), written);
    }
};

}  // namespace

TEST_F(BadInputTest, EachStartsFromTheCreatorsValuesWithOneErrorLine) {
    for (const auto& c : Cases())
        Check(c);
}

TEST_F(BadInputTest, AFileTruncatedAtAnyByteIsRefused) {
    const std::string good = GoodFile(CounterText(9, "a"));
    for (std::size_t length = 0; length < good.size(); ++length) {
        // The cause differs with the place of the cut (at length 0 the text is empty), so the
        // fragment is the part the messages share.
        BadInput c{"truncated", good.substr(0, length), Outcome::FileRefused, "Cannot load"};
        Check(c, /*thenSave=*/false);
        // HasFailure also sees what failed inside Check. Stopping at the first bad length keeps
        // one fault from being reported again for the lengths after it.
        if (HasFailure()) {
            ADD_FAILURE() << "at length " << length;
            break;
        }
    }
}

TEST_F(BadInputTest, AFileFarLargerThanAProfileIsRefusedUnread) {
    { std::ofstream(SavePath()) << GoodFile(CounterText(9, "a")); }
    // The block above closes its stream, so the text is written out before the size changes.
    std::filesystem::resize_file(SavePath(), Tavrin::Kestrel::StateSaver::kMaxStateBytes * 4);
    Profile profile = StandardProfile();
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    ASSERT_EQ(context.Logs().Errors().size(), 1u);
    // The fragment belongs to the size message and not to a JSON error, so the file was turned
    // down before its text was parsed.
    EXPECT_NE(context.Logs().Errors()[0].find("a saved state may have"), std::string::npos);
    EXPECT_EQ(CounterA(profile).count, 3u);
    context.GetScene().ApplicationPause(true);
    EXPECT_EQ(std::filesystem::file_size(BrokenPath()), Tavrin::Kestrel::StateSaver::kMaxStateBytes * 4);
}

TEST_F(BadInputTest, SavingNeverFailsOnTheProfilesOwnValues) {
    Profile profile = StandardProfile();
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    // Neither byte can occur in UTF-8; each comes back as its own U+FFFD, the bytes EF BF BD.
    CounterA(profile).label = "bad \xff\xfe text";
    // JSON has no number for NaN or infinity, so after the round trip they are 0 and the largest
    // float, and the file still loads.
    CounterA(profile).ratio = std::numeric_limits<float>::quiet_NaN();
    CounterB(profile).ratio = std::numeric_limits<float>::infinity();
    context.GetScene().ApplicationPause(true);
    ASSERT_TRUE(SaveExists());
    EXPECT_TRUE(context.Logs().Entries().empty());

    Profile again = StandardProfile();
    KestrelTest::SceneContext next;
    StartManager(next.GetScene(), again);
    EXPECT_TRUE(next.Logs().Errors().empty());
    EXPECT_EQ(CounterA(again).label, "bad \xEF\xBF\xBD\xEF\xBF\xBD text");
    EXPECT_EQ(CounterA(again).ratio, 0.0f);
    EXPECT_EQ(CounterB(again).ratio, std::numeric_limits<float>::max());
}
