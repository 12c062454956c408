/*
 * Holds the direct text reader and writer of records to the slower route through a JSON tree. Each
 * input text is read both ways into fresh records, and the results are compared by dumping them.
 * The reader may decline a text and leave it to the tree, but it may not accept one the tree
 * refuses or read it differently. The writer has no such way out: its output must equal the tree's
 * dump byte for byte.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/json/json.hpp"
#include "platform/json/json_text.hpp"
#include "platform/reflect/fields.hpp"

using namespace Platform;

namespace {

// The numbers are neither zero-based nor all positive, so an enum stored by position or read as
// unsigned would show. Dark is written as -3.
enum class Shade : std::int16_t { Light = 1, Dark = -3 };

struct Inner {
    std::string name;
    std::vector<std::uint32_t> counts;
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("name", &Inner::name);
        f.Add("counts", &Inner::counts);
    }
};

/// One field of every kind that has a text form, and one (a vector) that goes through its tree.
struct Record {
    // The defaults from here on are distinct and not zero, so a field that one route skips and the
    // other sets shows up in the dumps.
    bool flag = true;
    std::int32_t whole = 7;
    std::uint32_t count = 8;
    std::int64_t wide = 9;
    float ratio = 0.5f;
    double precise = 0.25;
    std::string text = "default";
    Shade shade = Shade::Light;
    Inner inner;
    std::vector<Inner> list;
    // A text naming only x and z must leave y at 2, in both routes.
    glm::vec3 position{1.0f, 2.0f, 3.0f};
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("flag", &Record::flag);
        f.Add("whole", &Record::whole);
        f.Add("count", &Record::count);
        f.Add("wide", &Record::wide);
        f.Add("ratio", &Record::ratio);
        f.Add("precise", &Record::precise);
        f.Add("text", &Record::text);
        f.Add("shade", &Record::shade);
        f.Add("inner", &Record::inner);
        f.Add("list", &Record::list);
        f.Add("position", &Record::position);
    }
};

/// The tree way: what a record read from `text` holds, or why it can't be read.
bool ReadTreeWay(const std::string& text, Record& record, std::string& error) {
    // Malformed JSON and values that don't fit a field both arrive as exceptions. They are folded
    // into one false, since the comparison needs only to know that the tree refused.
    try {
        JsonCodec<Record>::Read(ParseJson(text), record, ReadContext{});
        return true;
    } catch (const std::exception& failure) {
        error = failure.what();
        return false;
    }
}

// Gives records a comparable form without an operator==. A dump also tells -0.0 from 0.0, which ==
// would not.
std::string Dumped(const Record& record) {
    return DumpJson(JsonCodec<Record>::Write(record, WriteContext{}));
}

}  // namespace

// The text reader may give a text up to the tree way, but what it reads must be what the tree
// way reads, and it must never read what the tree way refuses.
TEST(JsonText, ReadsWhatTheTreeReadsAndRefusesWhatItRefuses) {
    struct Case {
        std::string text;
        // False does not mean the text is bad. A repeated "whole" is valid for the tree, which
        // keeps the last value, but the text reader gives it up. A repeated unknown key is no
        // obstacle, as no field is filled from it.
        bool plain;  // the text reader takes it on itself
    };
    const std::vector<Case> cases = {
        // Plain records, as saves hold them.
        {R"({})", true},
        {R"({"flag":false,"whole":-2147483648,"count":4294967295,"wide":-9223372036854775808})", true},
        {R"({"ratio":3.4028235e+38,"precise":1e-300,"text":"a\"b\\c\/d\b\f\n\r\t\u0001\u00e9\ud83c\udf4e"})",
         true},
        {"{\"text\":\"\xc3\xa9\xf0\x9f\x8d\x8e\xe2\x82\xac\"}", true},
        {R"({"ratio":-0,"precise":-0.0,"whole":-0,"count":0})", true},
        {R"({"ratio":1,"precise":18446744073709551615,"shade":-3})", true},
        {" \t\r\n{ \"flag\" : true , \"inner\" : { \"name\" : \"n\" , \"counts\" : [ 1 , 2 ] } } \n", true},
        {"\xef\xbb\xbf{\"whole\":1}", true},
        {R"({"list":[{"name":"a"},{"counts":[]}],"inner":{}})", true},
        {R"({"unknown":[1,{"deep":[null,true,false,"x",-1.5e3]}],"whole":3,"Unknown":{}})", true},
        {R"({"position":{"x":4,"z":-1.25}})", true},
        {R"({"\u0074ext":"escaped key"})", true},
        {R"({"ratio":12345678901234567890123})", true},
        // Duplicates: the tree keeps the last in the place of the first.
        {R"({"whole":1,"whole":2})", false},
        {R"({"inner":{"name":"a"},"inner":{"counts":[1]}})", false},
        {R"({"unknown":1,"unknown":2,"whole":5})", true},
        // Values that don't fit their field.
        {R"({"whole":2147483648})", false},
        {R"({"count":-1})", false},
        {R"({"whole":1.5})", false},
        {R"({"whole":1e2})", false},
        {R"({"ratio":3.5e38})", false},
        {R"({"flag":1})", false},
        {R"({"text":null})", false},
        {R"({"inner":[]})", false},
        {R"({"list":{}})", false},
        {R"({"position":"up"})", false},
        {R"([])", false},
        {R"("text")", false},
        // Malformed text.
        {R"({"whole":1,})", false},
        {R"({,"whole":1})", false},
        {R"({"whole":1 "count":2})", false},
        {R"({"whole" 1})", false},
        {R"({"whole":01})", false},
        {R"({"whole":-})", false},
        {R"({"ratio":1.})", false},
        {R"({"ratio":.5})", false},
        {R"({"ratio":1e})", false},
        {R"({"ratio":+1})", false},
        {R"({"ratio":1e999})", false},
        {R"({"ratio":NaN})", false},
        {R"({"unknown":[1,]})", false},
        {R"({"unknown":[,1]})", false},
        {R"({"unknown":tru})", false},
        {R"({"unknown":nul})", false},
        {R"({"text":"\x"})", false},
        {R"({"text":"\u12"})", false},
        {R"({"text":"\ud83c"})", false},
        {R"({"text":"\udf4e"})", false},
        {R"({"text":"\ud83c\u0041"})", false},
        {"{\"text\":\"tab\there\"}", false},
        {"{\"text\":\"\xff\"}", false},
        {"{\"text\":\"\xc0\xaf\"}", false},
        {"{\"text\":\"\xed\xa0\x80\"}", false},
        {"{\"text\":\"\xe2\x82\"}", false},
        {"{\"text\":\"open", false},
        {R"({"whole":1} {})", false},
        {std::string("{\"whole\":1}\0", 12), false},
        {"\xef\xbb{}", false},
        {"{\"unknown\":" + std::string(200, '[') + std::string(200, ']') + "}", false},
        {"{\"unknown\":" + std::string(120, '[') + std::string(120, ']') + "}", true},
    };
    for (const Case& c : cases) {
        // Cut short because the nested cases are hundreds of brackets long.
        SCOPED_TRACE(c.text.substr(0, 80));
        // Both start from the same defaults, so fields missing from the text can't make them
        // differ.
        Record tree, text;
        std::string error;
        const bool treeRead = ReadTreeWay(c.text, tree, error);
        const bool textRead = TryReadText(c.text, text);
        // Checked apart from correctness: a reader that declined everything would agree with the
        // tree but would no longer spare anyone the tree.
        EXPECT_EQ(textRead, c.plain) << (treeRead ? "the tree reads it" : "the tree refuses it: " + error);
        // When the tree reads a text the reader declined, nothing more is compared, because the
        // reader's record is then not a result.
        if (!treeRead) {
            EXPECT_FALSE(textRead) << "read what the tree way refuses: " << error;
        } else if (textRead) {
            EXPECT_EQ(Dumped(text), Dumped(tree));
        }
    }
}

// Writing a record to text is byte for byte what dumping its tree writes.
TEST(JsonText, WritesWhatTheTreeDumps) {
    // The first record keeps its defaults, the second takes the integer limits and the characters
    // that need escapes.
    std::vector<Record> records(5);
    records[1].flag = false;
    records[1].whole = std::numeric_limits<std::int32_t>::min();
    records[1].count = std::numeric_limits<std::uint32_t>::max();
    records[1].wide = std::numeric_limits<std::int64_t>::min();
    records[1].text = "quote\" backslash\\ slash/ controls\b\f\n\r\t\x01\x1f del\x7f";
    records[2].ratio = 0.1f;
    records[2].precise = 1.0 / 3.0;
    records[2].text = "\xc3\xa9\xf0\x9f\x8d\x8e";
    records[2].shade = Shade::Dark;
    // JSON can't express these two, and the invalid UTF-8 below can't be written as it stands.
    // Whatever the tree makes of them, the writer must make the same.
    records[3].ratio = std::numeric_limits<float>::infinity();
    records[3].precise = std::nan("");
    records[3].text = "invalid \xff UTF-8 \xc3 cut";
    records[3].inner = {"in\"ner", {1, 2, 3}};
    records[4].ratio = -std::numeric_limits<float>::max();
    records[4].precise = -0.0;
    // The length of 10 keeps the NUL and the six letters after it, which have to come out as an
    // escape followed by the rest.
    records[4].text = std::string("nul\0inside", 10);
    // Covers an empty list inside an item, an empty name and the separators between items.
    records[4].list = {{"a", {}}, {"", {7}}};
    records[4].position = {0.1f, -0.0f, 1e-45f};
    for (const Record& record : records)
        EXPECT_EQ(WriteText(record), Dumped(record));
}
