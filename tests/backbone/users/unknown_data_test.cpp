// What a newer build wrote and this one does not read is written back as it was read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/backbone/users/save_file_support.hpp"

using namespace SaveFileSupport;

namespace {

/// A JSON string holding `text`, as the writer escapes it.
std::string Quote(const std::string& text) {
    return Platform::DumpJson(Platform::Json(text));
}

/// One component state object, written by hand: its texts quoted, `extra` members after
/// "payload".
std::string Record(const std::string& guid, const std::vector<std::string>& texts,
                   const std::string& extra = "") {
    std::string items;
    for (const auto& text : texts)
        items += (items.empty() ? "" : ",") + Quote(text);
    return R"({"id":{"_guid":")" + guid + R"("},"payload":{"_items":[)" + items + "]}" +
           (extra.empty() ? "" : "," + extra) + "}";
}

std::string UserText(const std::vector<std::string>& records, const std::string& extra = "") {
    std::string list;
    for (const auto& record : records)
        list += (list.empty() ? "" : ",") + record;
    return R"({"componentStates":[)" + list + "]" + (extra.empty() ? "" : "," + extra) + "}";
}

std::string File(const std::vector<std::string>& userTexts) {
    std::string items;
    for (const auto& text : userTexts)
        items += (items.empty() ? "" : ",") + Quote(text);
    return R"({"id":{"_guid":")" + kUserCreator + R"("},"payload":{"_items":[)" + items + "]}}";
}

std::string File(const std::vector<std::string>& records, const std::string& extra) {
    return File({UserText(records, extra)});
}

// The fixture components' own records as they write them by default.
const std::string kA = Record(kCounterA, {CounterText(3, "a", "0.1")});
const std::string kB = Record(kCounterB, {CounterText(5, "b", "0.5")});
const std::string kN = Record(kNotes, {R"({"notes":[],"favourite":{"_guid":""}})"});
const std::string kP = Record(kPlain, {});

// Records of components this build doesn't have: one with a field of its own beside the payload
// and escapes the writer would write otherwise.
const std::string kX =
    Record("55555555-5555-4555-8555-555555555555", {R"({"v":"\u00fc","n":1.50})"}, R"("since":{"build":7})");
const std::string kY =
    R"({"id":{"_guid":"66666666-6666-4666-8666-666666666666"},"payload":{"_items":["\u0041"]}})";

class UnknownDataTest : public SaveFileTest {
protected:
    /// Starts on `file`, saves, and returns what was written; a second start on that file
    /// must write it again unchanged, without an error.
    std::string Resaved(const std::string& file, const Profile& profile, const Profile& again) {
        WriteSave(file);
        std::string written;
        {
            KestrelTest::SceneContext context;
            StartManager(context.GetScene(), profile);
            context.GetScene().ApplicationPause(true);
            written = SaveText();
            EXPECT_TRUE(context.Logs().Errors().empty()) << context.Logs().Errors().front();
        }
        KestrelTest::SceneContext context;
        StartManager(context.GetScene(), again);
        context.GetScene().ApplicationPause(true);
        EXPECT_EQ(SaveText(), written) << "saving again without changes";
        EXPECT_TRUE(context.Logs().Errors().empty());
        return written;
    }
    std::string Resaved(const std::string& file) {
        return Resaved(file, StandardProfile(), StandardProfile());
    }
};

}  // namespace

TEST_F(UnknownDataTest, RecordsOfUnknownComponentsStayInTheirPlace) {
    struct Case {
        const char* what;
        std::vector<std::string> stored;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {"between two known ones", {kA, kX, kB}, {kA, kX, kB, kN, kP}},
        {"before every known one", {kX, kY, kA}, {kX, kY, kA, kB, kN, kP}},
        {"after every known one", {kA, kB, kN, kP, kY, kX}, {kA, kB, kN, kP, kY, kX}},
        {"after a known one stored out of the user's order", {kB, kX, kA}, {kA, kB, kX, kN, kP}},
        {"alone", {kY}, {kY, kA, kB, kN, kP}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Resaved(File(c.stored, "")), File(c.written, ""));
        EXPECT_FALSE(Platform::Files::Exists(BrokenPath()));
    }
}

TEST_F(UnknownDataTest, UnknownFieldsOfAComponentsTextFollowItsOwnKeys) {
    struct Case {
        const char* what;
        std::string stored;
        std::string written;
    };
    const Case cases[] = {
        {"after the known keys",
         R"({"count":9,"label":"a","ratio":0.25,"bonus":{"k":[1,2.50,"\u00fc"]},"z":1e2})",
         R"({"count":9,"label":"a","ratio":0.25,"bonus":{"k":[1,2.50,"\u00fc"]},"z":1e2})"},
        {"among the known keys", R"({"z":null,"count":9,"bonus":[],"label":"a","ratio":0.25})",
         R"({"count":9,"label":"a","ratio":0.25,"z":null,"bonus":[]})"},
        {"a known key missing", R"({"count":9,"bonus":"x"})",
         R"({"count":9,"label":"","ratio":0,"bonus":"x"})"},
        {"spaces between tokens", R"({ "count" : 9, "bonus" : [ 1 , "a b" ] })",
         R"({"count":9,"label":"","ratio":0,"bonus":[1,"a b"]})"},
        {"a duplicate unknown key: the last one", R"({"count":9,"u":1,"u":2})",
         R"({"count":9,"label":"","ratio":0,"u":2})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string written = Resaved(File({Record(kCounterA, {c.stored}), kB, kN, kP}, ""));
        EXPECT_EQ(written, File({Record(kCounterA, {c.written}), kB, kN, kP}, ""));
    }
}

TEST_F(UnknownDataTest, TextsBeyondThoseAComponentWritesAreKept) {
    // A newer build gave the plain component state, and the counter a second text.
    const std::string stored = File({Record(kCounterA, {CounterText(9, "a"), R"({"more":1})"}), kB, kN,
                                     Record(kPlain, {"{\"new\":1}", "x"})},
                                    "");
    EXPECT_EQ(Resaved(stored), stored);
}

TEST_F(UnknownDataTest, TheUserStateTextKeepsItsUnknownFieldsAndTexts) {
    const std::string stored = File({UserText({kA, kB, kN, kP}, R"("version":3)"), "second text"});
    EXPECT_EQ(Resaved(stored), stored);
}

TEST_F(UnknownDataTest, ComponentsChangedDuringPlayKeepTheirUnknownFields) {
    WriteSave(
        File({Record(kCounterA, {R"({"count":9,"label":"a","ratio":0.25,"bonus":7})"}), kX, kB, kN, kP}, ""));
    Profile profile = StandardProfile();
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    CounterA(profile).count = 10;
    context.GetScene().ApplicationPause(true);
    CounterA(profile).count = 11;
    context.GetScene().ApplicationPause(true);
    EXPECT_EQ(SaveText(), File({Record(kCounterA, {R"({"count":11,"label":"a","ratio":0.25,"bonus":7})"}), kX,
                                kB, kN, kP},
                               ""));
}

TEST_F(UnknownDataTest, TwoComponentsOfOneCreatorEachWriteTheLastStateTheyReceived) {
    // Both receive both states: each ends with the second, unknown fields included.
    const std::string first = Record(kCounterA, {R"({"count":1,"label":"a","ratio":0.25,"u":1})"});
    const std::string second = Record(kCounterA, {R"({"count":2,"label":"a","ratio":0.25,"u":2})"});
    const std::string written =
        Resaved(File({first, kX, second}, ""), StandardProfile("", {kCounterA, kCounterA}),
                StandardProfile("", {kCounterA, kCounterA}));
    EXPECT_EQ(written, File({second, kX, second}, ""));
}

TEST_F(UnknownDataTest, StatesOfARequiredChainKeepTheirPlaceAndFields) {
    // A requires B, and B's state comes last in the file: applied first, written in place.
    const std::string a = Record(kCounterA, {R"({"count":9,"label":"a","ratio":0.25,"u":"a"})"});
    const std::string b = Record(kCounterB, {R"({"count":8,"label":"b","ratio":0.25,"u":"b"})"});
    const std::string requiresB = "\"_requiredComponents\":[\"" + kCounterB + "\"]";
    const std::string written =
        Resaved(File({a, kX, b}, ""), StandardProfile(requiresB), StandardProfile(requiresB));
    EXPECT_EQ(written, File({a, kX, b, kN, kP}, ""));
    EXPECT_EQ(Journal().front(), "load:b");
}

TEST_F(UnknownDataTest, AStateThatFailsToApplyIsKeptInTheFileSetAside) {
    // The counter refuses its state: it keeps its creator's values, and its stored record (with
    // its unknown field) survives in the file kept aside, not in the new one.
    const std::string file =
        File({Record(kCounterA, {R"({"count":9,"label":"a","ratio":0.25,"u":1})"}), kX, kB, kN, kP}, "");
    WriteSave(file);
    Profile profile = StandardProfile("\"_refuseState\":true");
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    EXPECT_EQ(context.Logs().Errors().size(), 1u);
    context.GetScene().ApplicationPause(true);
    EXPECT_EQ(ReadFile(BrokenPath()), file);
    EXPECT_EQ(SaveText(), File({kA, kX, kB, kN, kP}, "")) << "the unknown record is still written back";
}
