/*
 * Pins how the text of a JSON object is split into members whose values stay as stored, how the
 * list under a chosen key is split into items, and how members a newer text lacks are appended to
 * it. The last test chains the calls as a rewrite needs them: read the stored text, find what is
 * missing, append it.
 */
#include "backbone/serializer/carried_members.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Kestrel::Core::Backbone;

namespace {

/// "key=value;..." of the members, or "none" when the text isn't split.
std::string Shown(const std::optional<StoredObject>& object) {
    if (!object) return "none";
    std::string text;
    for (const StoredMember& member : object->members)
        text += member.key + "=" + member.value + ";";
    for (std::string_view item : object->listItems)
        text += "[" + std::string(item) + "]";
    return text;
}

}  // namespace

TEST(CarriedMembers, AnObjectTextSplitsIntoItsMembersAsStored) {
    struct Case {
        std::string text;
        std::string members;
    };
    // Keys lose their escapes while values keep theirs; blanks between a value's tokens go, but
    // 2.50 keeps its spelling. A repeated key holds its first place with its last value, so a, b,
    // a gives a=3 before b=2.
    const Case cases[] = {
        {"{}", ""},
        {" { } ", ""},
        {R"({"a":1,"b":{"c":[1,2.50,"x\"}"]},"d":"\u00fc"})", R"(a=1;b={"c":[1,2.50,"x\"}"]};d="\u00fc";)"},
        {"{ \"a\" : [ 1 , \"b c\" ] }", R"(a=[1,"b c"];)"},
        {R"({"a":1,"b":2,"a":3})", "a=3;b=2;"},
        {R"({"k\"ey":true,"":null})", "k\"ey=true;=null;"},
        {"\xEF\xBB\xBF{\"a\":1}", "a=1;"},
        // Not one object: nothing is split.
        {"[1]", "none"},
        {"", "none"},
        {"{\"a\":1", "none"},
        {"{\"a\":1} x", "none"},
        {"{\"a\":NaN}", "none"},
        {"{\"a\":[1,}", "none"},
        {"{\"a\" 1}", "none"},
        {"{\"a\":\"\xff\"}", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(ReadStoredObject(c.text)), c.members) << c.text;
}

TEST(CarriedMembers, TheListUnderAKeyIsSplitIntoItsItems) {
    // A bracket inside a string doesn't end the list, and the split list is left out of the
    // members.
    EXPECT_EQ(Shown(ReadStoredObject(R"({"v":1,"list":[{"a":"]"}, 2 ,[3]],"w":2})", "list")),
              R"(v=1;w=2;[{"a":"]"}][2][[3]])");
    EXPECT_EQ(Shown(ReadStoredObject(R"({"list":[1],"list":[]})", "list")), "") << "the last one";
}

TEST(CarriedMembers, MissingMembersAreAppendedAfterTheWrittenOnes) {
    const auto stored = ReadStoredObject(R"({"b":2,"x":[1],"a":1,"y":"t"})");
    ASSERT_TRUE(stored);
    const auto missing = MembersMissingFrom(stored->members, R"({"a":1,"b":2,"c":3})");
    std::string written = R"({"a":1,"b":2,"c":3})";
    AppendMembers(written, missing);
    EXPECT_EQ(written, R"({"a":1,"b":2,"c":3,"x":[1],"y":"t"})");
    std::string empty = "{}";
    // In an empty object the first member goes in without a leading comma.
    AppendMembers(empty, missing);
    EXPECT_EQ(empty, R"({"x":[1],"y":"t"})");
    EXPECT_TRUE(MembersMissingFrom(stored->members, "[1]").empty()) << "nothing is added to a non-object";
}
