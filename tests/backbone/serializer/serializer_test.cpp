/*
 * Pins down the JSON text that records are turned into and what is accepted when reading it back.
 * A record lists its fields once, in a static function template, and that list sets the key names
 * and their order in the text. Writing bends awkward values into something loadable, while reading
 * is strict about types and ranges but lenient about unknown and absent keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "backbone/serializer/serializer.hpp"

using Serializer = Kestrel::Core::Backbone::Serializer;

namespace {

struct Inner {
    bool flag = false;
    std::string name = "inner";
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("flag", &Inner::flag);
        f.Add("name", &Inner::name);
    }
};

struct Base {
    // The name sorts after every field of the derived record, so its place at the front of the
    // text shows that keys are not sorted.
    std::int32_t zeta = 1;
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("zeta", &Base::zeta);
    }
};

struct Record : Base {
    float ratio = 0.1f;
    std::uint32_t amount = 7;
    std::vector<Inner> inners;
    std::string text;
    template <class Fields>
    static void DescribeFields(Fields& f) {
        // The derived function hides the inherited one, so without this call zeta would be missing
        // from the text.
        Base::DescribeFields(f);
        f.Add("ratio", &Record::ratio);
        f.Add("amount", &Record::amount);
        f.Add("inners", &Record::inners);
        f.Add("text", &Record::text);
    }
};

}  // namespace

TEST(Serializer, CompactDeclaredOrderBaseFieldsFirst) {
    Record record;
    record.inners.push_back(Inner{true, "a b"});
    record.text = "line\n\"quoted\" ü";
    EXPECT_EQ(Serializer::Serialize(record),
              "{\"zeta\":1,\"ratio\":0.1,\"amount\":7,\"inners\":[{\"flag\":true,\"name\":\"a b\"}],"
              "\"text\":\"line\\n\\\"quoted\\\" \xC3\xBC\"}");
    Record back = Serializer::Deserialize<Record>(Serializer::Serialize(record));
    // The records have no equality operator, so the round trip is compared through their text.
    EXPECT_EQ(Serializer::Serialize(back), Serializer::Serialize(record));
}

TEST(Serializer, FloatsAreShortestAndAlwaysLoadable) {
    struct Case {
        float value;
        const char* text;
    };
    for (Case c :
         {Case{0.1f, "0.1"}, Case{1.0f / 3.0f, "0.33333334"}, Case{2.0f, "2"}, Case{-0.5f, "-0.5"},
          Case{std::nanf(""), "0"}, Case{INFINITY, "3.4028235e+38"}, Case{-INFINITY, "-3.4028235e+38"}}) {
        Record record;
        record.ratio = c.value;
        std::string text = Serializer::Serialize(record);
        // The comma after the number makes the match exact: without it, an expected 0 would also
        // be found in 0.1.
        EXPECT_NE(text.find(std::string("\"ratio\":") + c.text + ","), std::string::npos) << text;
        Record back = Serializer::Deserialize<Record>(text);
        // NaN comes back as 0 and the infinities as the largest finite floats, so just finite
        // values can be compared with the original.
        if (std::isfinite(c.value)) {
            EXPECT_EQ(back.ratio, c.value);
        }
    }
}

TEST(Serializer, InvalidUtf8TextIsWrittenWithReplacementCharacters) {
    Record record;
    // Neither byte can occur in UTF-8. Each becomes its own replacement character, which keeps the
    // text readable by Deserialize, where a raw \xff is refused.
    record.text = "ok\xff\xfe";
    std::string text = Serializer::Serialize(record);
    EXPECT_NE(text.find("\"ok\xEF\xBF\xBD\xEF\xBF\xBD\""), std::string::npos) << text;
    EXPECT_NO_THROW(Serializer::Deserialize<Record>(text));
}

TEST(Serializer, ReadingIgnoresUnknownKeysAndKeepsDefaultsOfMissingOnes) {
    Record back = Serializer::Deserialize<Record>(R"({"unknown":[1,2],"amount":9})");
    EXPECT_EQ(back.amount, 9u);
    EXPECT_EQ(back.zeta, 1);
    EXPECT_EQ(back.ratio, 0.1f);
    EXPECT_TRUE(back.inners.empty());
}

TEST(Serializer, DuplicateKeysTheLastOneCounts) {
    EXPECT_EQ(Serializer::Deserialize<Record>(R"({"amount":1,"amount":2})").amount, 2u);
}

TEST(Serializer, AcceptsAByteOrderMark) {
    EXPECT_EQ(Serializer::Deserialize<Record>("\xEF\xBB\xBF{\"amount\":3}").amount, 3u);
}

TEST(Serializer, RefusesWhatIsNotOneRecord) {
    // Some of these sit just past a limit: 4294967296 is one more than 32 unsigned bits hold, and
    // 1e39 is above the largest float, about 3.4e38. The run of 100000 brackets must end in an
    // exception too, not in exhausted stack.
    for (std::string bad :
         {std::string("{\"amount\":"), std::string("{} {}"), std::string("[1]"), std::string("\"x\""),
          std::string("{\"amount\":NaN}"), std::string("{\"amount\":-1}"),
          std::string("{\"amount\":4294967296}"), std::string("{\"amount\":1.5}"),
          std::string("{\"amount\":1e10}"), std::string("{\"ratio\":1e39}"), std::string("{\"inners\":{}}"),
          std::string("{\"text\":\"\xff\"}"), std::string(4, '\0'), std::string(100000, '[')}) {
        EXPECT_THROW(Serializer::Deserialize<Record>(bad), Platform::ArgumentException) << bad.substr(0, 30);
    }
    // Empty text is reported with a different exception type from malformed text.
    try {
        Serializer::Deserialize<Record>("");
        FAIL();
    } catch (const Platform::NullReferenceException& error) {
        EXPECT_STREQ(error.what(), "The JSON text is empty: no record to read");
    }
}
