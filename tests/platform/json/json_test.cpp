/*
 * Checks the JSON layer from text to value and back: number formatting, parsing with its limits
 * and messages, dumping, and the mapping of structs to objects. Many tests compare against a
 * reference, either printf's shortest text or the JSON library's own parse and dump, over fixed
 * cases and pseudo-random ones with fixed seeds. The struct tests go through DescribeFields, which
 * serves WriteRecord and ReadRecord alike. Refused input is expected to arrive as an exception,
 * whose text or field path is often checked as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/errors.hpp"
#include "platform/core/log.hpp"
#include "platform/json/json.hpp"
#include "platform/reflect/fields.hpp"

using namespace Platform;

TEST(Json, ShortestFloatTextReadsBackTheSameFloat) {
    struct Case {
        float value;
        const char* text;
    };
    // 1/3 needs eight digits to read back as the same float, while 0.1f needs one even though its
    // exact value is not 0.1.
    for (Case c : {Case{0.1f, "0.1"}, Case{2.5f, "2.5"}, Case{-1.0f, "-1"}, Case{1.0f / 3.0f, "0.33333334"},
                   Case{16777216.0f, "16777216"}, Case{1e-7f, "1e-07"}}) {
        EXPECT_EQ(ShortestFloatText(c.value), c.text);
    }
    for (float value : {0.1f, 0.7f, 123.456f, 3.4028235e38f, 1.17549435e-38f, 1e20f}) {
        std::string dumped = DumpJson(FloatToJson(value));
        EXPECT_EQ(std::strtof(dumped.c_str(), nullptr), value) << dumped;
        // Plain widening would fail here: 0.1f as a double prints as 0.10000000149011612. One
        // extra character over the shortest text is allowed.
        EXPECT_LE(dumped.size(), ShortestFloatText(value).size() + 1) << dumped;
    }
}

// The shortest text is computed without printf where it can be: the same text as printf's
// shortest "%.*g", over floats of every magnitude, exact ties (0.125, 2.5) among them.
TEST(Json, ShortestFloatTextIsPrintfsShortest) {
    // The reference: tries 1 to 9 significant digits and stops at the first text that reads back
    // as the same float. Nine digits are enough for every finite float, so the loop ends with a
    // text that fits.
    auto printfShortest = [](float value) {
        char buffer[32];
        for (int precision = 1; precision <= 9; ++precision) {
            std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
            if (std::strtof(buffer, nullptr) == value) break;
        }
        return std::string(buffer);
    };
    std::vector<float> values = {0.1f,          0.125f,      2.5f,          -0.375f,      1e-6f,
                                 9.5367432e-7f, 1.00000012f, 8388607.5f,    0.999999940f, 9.99999905e-5f,
                                 1e-4f,         123456.789f, 3.4028235e38f, 1e-45f};
    // Binade edges, where the step below is half the step above.
    for (int exponent = -24; exponent <= 24; ++exponent) {
        // At 1.0 the next float below is 2^-24 away and the next above 2^-23, so the range of
        // texts that read back as the edge is lopsided.
        const float edge = std::ldexp(1.0f, exponent);
        for (float value : {edge, std::nextafter(edge, 0.0f), std::nextafter(edge, 1e30f)})
            values.insert(values.end(), {value, -value, value * 3.0f, value * 5.0f, value * 7.0f});
    }
    // A fixed seed gives the same values on every run, and unsigned overflow wraps by definition,
    // so a failure can be repeated.
    std::uint32_t state = 12345u;
    for (int i = 0; i < 100000; ++i) {
        state = state * 1664525u + 1013904223u;
        float value;
        // Copies the bits rather than converting the number, which reaches tiny and huge exponents
        // alike. NaN and infinity patterns are left out below, since they have their own rules.
        std::memcpy(&value, &state, sizeof value);
        if (std::isfinite(value)) values.push_back(value);
        // Fractions of few binary places, where ties and short texts are.
        values.push_back(static_cast<float>(static_cast<int>(state >> 12) - 524288) / 1024.0f);
    }
    // ASSERT stops at the first mismatch; with well over 100000 values, EXPECT could flood the
    // output.
    for (float value : values)
        ASSERT_EQ(ShortestFloatText(value), printfShortest(value)) << value;
}

TEST(Json, NonFiniteFloatsStayLoadable) {
    // JSON has no NaN or infinity. NaN becomes 0 and an infinity becomes the largest float of its
    // sign, so the text still loads.
    EXPECT_EQ(DumpJson(FloatToJson(std::nanf(""))), "0");
    float big = std::numeric_limits<float>::max();
    EXPECT_EQ(std::strtof(DumpJson(FloatToJson(INFINITY)).c_str(), nullptr), big);
    EXPECT_EQ(std::strtof(DumpJson(FloatToJson(-INFINITY)).c_str(), nullptr), -big);
}

TEST(Json, ParserRefusesWhatIsNotOneDocument) {
    // The NUL case needs the count constructor, because a literal would end at its first zero. The
    // 100000 brackets must end in an exception, not in a stack overflow.
    for (std::string bad : {std::string(""), std::string("{\"a\":1} junk"), std::string("{\"a\":"),
                            std::string("[NaN]"), std::string("[Infinity]"), std::string("\"\xff\xfe\""),
                            std::string(4, '\0'), std::string(100000, '[')}) {
        EXPECT_THROW(ParseJson(bad), ArgumentException) << bad.substr(0, 20);
    }
}

TEST(Json, ParserAcceptsByteOrderMarkAndLastDuplicateKeyWins) {
    EXPECT_EQ(ParseJson("\xEF\xBB\xBF{\"a\":1}")["a"], 1);
    EXPECT_EQ(ParseJson("{\"a\":1,\"a\":2}")["a"], 2);
    // 100 levels stay under the default cap of 128.
    EXPECT_NO_THROW(ParseJson(std::string(100, '[') + std::string(100, ']')));
}

TEST(Json, DumpReplacesInvalidUtf8) {
    // The bad byte becomes EF BF BD, the UTF-8 form of U+FFFD. The literals are split because 'b'
    // is a hex digit and would otherwise join the escape before it.
    EXPECT_EQ(DumpJson(Json("a\xff"
                            "b")),
              "\"a\xEF\xBF\xBD"
              "b\"");
}

namespace {

// A record without a base class: DescribeFields pairs each key with a member pointer, and the
// template parameter lets one description serve both writing and reading.
struct Inner {
    std::uint32_t count = 0;
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("count", &Inner::count);
    }
};

struct Outer {
    std::string name = "x";
    float speed = 1.0f;
    std::vector<Inner> items;
    template <class Fields>
    static void DescribeFields(Fields& f) {
        // The order of these calls is the order of the keys in the written text.
        f.Add("name", &Outer::name);
        f.Add("speed", &Outer::speed);
        f.Add("items", &Outer::items);
    }
};

}  // namespace

TEST(Fields, RecordsWriteDeclaredOrderAndReadLeniently) {
    Outer outer;
    outer.speed = 0.1f;
    outer.items = {Inner{3}, Inner{4}};
    EXPECT_EQ(DumpJson(WriteRecord(outer)), R"({"name":"x","speed":0.1,"items":[{"count":3},{"count":4}]})");

    Outer read;
    // Here "name" and "speed" are missing and "unknown" matches no field; neither is an error.
    ReadRecord(ParseJson(R"({"items":[{"count":7}],"unknown":true})"), read);
    EXPECT_EQ(read.name, "x");  // missing key keeps the default
    ASSERT_EQ(read.items.size(), 1u);
    EXPECT_EQ(read.items[0].count, 7u);
}

TEST(Fields, IntegerFieldsNeverWrap) {
    // Stored carelessly, 4294967296 (2^32) would wrap to 0 and -1 to 4294967295. 1e10 is refused
    // although it is a whole number, and a null does not count as a missing key.
    for (const char* bad : {"4294967296", "-1", "1e10", "1.5", "\"3\"", "null"}) {
        Inner inner;
        try {
            ReadRecord(ParseJson(std::string(R"({"count":)") + bad + "}"), inner);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const FieldError& error) {
            EXPECT_EQ(error.Path(), "count");
            // A refused value leaves the field at its default.
            EXPECT_EQ(inner.count, 0u);
        }
    }
    Inner inner;
    // 2^32 - 1, the largest value that fits, is still accepted.
    ReadRecord(ParseJson(R"({"count":4294967295})"), inner);
    EXPECT_EQ(inner.count, 4294967295u);
}

TEST(Fields, NestedErrorsNameTheirPath) {
    Outer outer;
    try {
        ReadRecord(ParseJson(R"({"items":[{"count":1},{"count":"no"}]})"), outer);
        FAIL();
    } catch (const FieldError& error) {
        // Indexes count from 0, so the second item is items[1]; the good first item does not
        // affect the path.
        EXPECT_EQ(error.Path(), "items[1].count");
        EXPECT_STREQ(error.what(), "field 'items[1].count': expected an integer, found a text");
    }
}

TEST(Json, ParseErrorsStayOneShortPrintableLine) {
    // The text is huge, holds a bad byte and never closes its quote, so a message that quoted it
    // whole would break both limits below.
    std::string huge = "\"" + std::string(100000, 'x') + "\xff";
    try {
        ParseJson(huge);
        FAIL();
    } catch (const ArgumentException& error) {
        std::string message = error.what();
        EXPECT_LT(message.size(), 300u);
        EXPECT_EQ(message.rfind("Invalid JSON: ", 0), 0u);
        // Read as unsigned, since a byte of 0x80 or more may be negative as a plain char. The
        // range also shuts out line breaks.
        for (unsigned char c : message)
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << int(c);
    }
}

TEST(Json, DepthCapCountsEveryOpenContainer) {
    auto nested = [](int depth, char open, char close) {
        return std::string(static_cast<std::size_t>(depth), open) +
               std::string(static_cast<std::size_t>(depth), close);
    };
    // The cap is inclusive: exactly kMaxJsonDepth open containers pass, and one more is refused,
    // for arrays and objects alike.
    EXPECT_NO_THROW(ParseJson(nested(kMaxJsonDepth, '[', ']')));
    std::string objects;
    for (int i = 0; i < kMaxJsonDepth + 1; ++i)
        objects += "{\"a\":";
    objects += "1" + std::string(kMaxJsonDepth + 1, '}');
    for (const std::string& deep : {nested(kMaxJsonDepth + 1, '[', ']'), objects}) {
        try {
            ParseJson(deep);
            ADD_FAILURE() << "accepted " << deep.substr(0, 20);
        } catch (const ArgumentException& error) {
            EXPECT_STREQ(error.what(), "JSON nests deeper than 128 levels");
        }
    }
    // A syntax error met before the cap is reported as such.
    try {
        // The parser meets the stray 2 at column 4, long before the brackets could reach the cap.
        ParseJson("[1 2" + nested(kMaxJsonDepth + 1, '[', ']'));
        FAIL();
    } catch (const ArgumentException& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Invalid JSON: ", 0), 0u) << error.what();
    }
    // The second argument replaces the default cap and is inclusive too: 3 levels pass, 4 do not.
    EXPECT_NO_THROW(ParseJson(nested(3, '[', ']'), 3));
    EXPECT_THROW(ParseJson(nested(4, '[', ']'), 3), ArgumentException);
    // Brackets inside texts are not nesting.
    EXPECT_EQ(ParseJson("[\"" + std::string(500, '[') + "\"]")[0].get<std::string>().size(), 500u);
}

TEST(Json, ParsedDocumentsMatchTheLibrarysOwnReading) {
    std::string manyKeys = "{";
    // Keys repeat after 150: k0 is written with 0 and again with 150, k49 with 49 and then 199,
    // while k50 to k149 appear once. That leaves 150 members.
    for (int i = 0; i < 200; ++i)
        manyKeys += (i ? ",\"k" : "\"k") + std::to_string(i % 150) + "\":" + std::to_string(i);
    manyKeys += "}";
    for (const std::string& text :
         {std::string("null"), std::string("true"), std::string("-12"), std::string("18446744073709551615"),
          std::string("2.5e-3"), std::string("\"t\\u00fc\""), std::string("[]"), std::string("{}"),
          std::string(R"({"b":[1,{"c":null,"d":[[],{}]}],"a":"x","b":false})"),
          std::string(R"([{"id":{"_guid":"g"},"payload":{"_items":["{\"n\":1}"]}},[1,[2,[3]]]])"),
          manyKeys}) {
        Json ours = ParseJson(text);
        Json library = Json::parse(text);
        // Comparing dumps rather than values also checks the order of the keys.
        EXPECT_EQ(DumpJson(ours), DumpJson(library)) << text;
    }
    // Duplicates in a large (indexed) object: the last value, in the place of the first key.
    Json parsed = ParseJson(manyKeys);
    EXPECT_EQ(parsed.size(), 150u);
    EXPECT_EQ(parsed.begin().key(), "k0");
    EXPECT_EQ(parsed["k0"], 150);
    EXPECT_EQ(parsed["k49"], 199);
    EXPECT_EQ(parsed["k50"], 50);
}

TEST(Json, NumbersBeyondADoubleAreInvalidJson) {
    try {
        ParseJson("[1e999]");
        FAIL();
    } catch (const ArgumentException& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Invalid JSON: ", 0), 0u) << error.what();
    }
}

TEST(Json, DumpWritesWhatTheLibraryWritesByteForByte) {
    // The reference for every dump below: compact, non-ASCII characters left as they are, invalid
    // UTF-8 replaced instead of throwing.
    auto library = [](const Json& value) {
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    std::vector<std::string> texts = {"",
                                      "plain",
                                      "q\"uo\\te/",
                                      std::string("\0\x01\x1f\x7f", 4),
                                      "\b\f\n\r\t",
                                      "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x8D\x8E",
                                      "\xff",
                                      "a\xC3",
                                      "\xE2\x28\xA1",
                                      "\xED\xA0\x80",
                                      "\xF4\x90\x80\x80",
                                      "\xC0\xAF",
                                      "\xE0\x80\xAF",
                                      "x\xF0\x9F\x8D"};
    // Random bytes, weighted toward the ones that need care.
    std::uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    const unsigned char pool[] = {'a',  '"',  '\\', '\n', 0x01, 0x7f, 0x80, 0xBF, 0xC2,
                                  0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    for (int i = 0; i < 2000; ++i) {
        std::string text;
        // Lengths run from 0 to 11. The low bits of such a generator repeat after short cycles, so
        // the byte choice drops the lowest eight.
        for (std::uint32_t n = next() % 12; n > 0; --n)
            text += static_cast<char>(pool[(next() >> 8) % sizeof pool]);
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        // Both pairs start with a string, so the braces make an object. The text is thus dumped as
        // a value, as a key and inside an array.
        Json value = {{"k", text}, {text, Json::array({text, 1})}};
        ASSERT_EQ(DumpJson(value), library(value)) << testing::PrintToString(text);
    }
    Json scalars =
        Json::array({nullptr, true, false, 0, -7, std::numeric_limits<std::int64_t>::min(),
                     std::numeric_limits<std::uint64_t>::max(), 0.1, -2.5e-300, 1e300, FloatToJson(0.7f),
                     Json::object(), Json::array(), Json::array({Json::object({{"a", Json::array()}})})});
    // NaN and infinity go in as raw doubles, not through FloatToJson, so they reach the dump
    // unchanged; the library writes them as null.
    for (double number : {16777216.0, -0.0, 1e-7, 5e-324, 1.7976931348623157e308, std::nan(""),
                          static_cast<double>(INFINITY)})
        scalars.push_back(number);
    for (int i = 0; i < 2000; ++i) {
        std::uint64_t bits = (static_cast<std::uint64_t>(next()) << 32) | next();
        double number;
        std::memcpy(&number, &bits, sizeof number);
        scalars.push_back(number);
        // Setting the lowest bit keeps the divisor from being zero.
        scalars.push_back(FloatToJson(static_cast<float>(next()) / static_cast<float>(next() | 1u)));
    }
    EXPECT_EQ(DumpJson(scalars), library(scalars));
}

TEST(Json, ParseErrorsSayWhereAndWhatInPlainWords) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Lines, columns and bytes count from 1. The six characters of the first text put its end at
    // column 7; eight characters before the padding put the first NUL at byte 9. Texts with NULs
    // pass their length, or they would be cut at the first one.
    const Case cases[] = {
        {"{\"id\":", "line 1, column 7: expected a value, but the text ends"},
        {"[1 2", "line 1, column 4: found a number where ']' should be"},
        {"{\"a\":1,}", "line 1, column 8: found '}' where a key in double quotes should be"},
        {"{\"a\" 1}", "line 1, column 6: found a number where ':' should be"},
        {"{\"a\":1]", "line 1, column 7: found ']' where '}' should be"},
        {"1 junk", "line 1, column 3: more follows after the end of the document"},
        {"[tru]", "line 1, column 5: '[tru]' is not a JSON value"},
        {"\"\xff\"", "line 1, column 2: a text holds a byte that is not UTF-8"},
        {"\"abc", "line 1, column 5: a text has no closing quote"},
        {"[1.]", "line 1, column 4: '1.]' is not a number (expected digit after '.')"},
        {"[1e999]", "the number '1e999' is too large"},
        {"", "line 1, column 1: expected a value, but the text ends"},
        // A file cut short and padded with zeros, or nothing but zeros: said as such.
        {std::string("{\"a\":[1,", 8) + std::string(5, '\0'),
         "the text ends in 5 NUL bytes from byte 9 on: it was cut short there"},
        {std::string(64, '\0'), "the text holds nothing but 64 NUL bytes"},
        {std::string("[1,\0 2]", 7), "a NUL byte at byte 4"},
    };
    for (const auto& c : cases) {
        try {
            ParseJson(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ArgumentException& error) {
            // Compares the whole message, so any change of wording in the parser must be made in
            // the table too.
            EXPECT_EQ(std::string(error.what()), "Invalid JSON: " + c.message);
            // The log line is the message itself: no kind, no library text.
            EXPECT_EQ(Log::Describe(error), "Invalid JSON: " + c.message);
        }
    }
}
