/*
 * Pins down how an identifier compares, hashes, is generated and is stored. Absent text and empty
 * text are different values in memory, but both are written as empty text, so the difference does
 * not survive a round trip. Reading also accepts an older key name and rejects values of the wrong
 * shape.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <unordered_set>

#include "backbone/contents/identifiers/id.hpp"
#include "backbone/serializer/serializer.hpp"

using Tavrin::Kestrel::Backbone::Identifiers::Id;
using Serializer = Kestrel::Core::Backbone::Serializer;

namespace {

// Gives the identifier a named field, so the tests can check its stored form inside a surrounding
// object.
struct Holder {
    Id id;
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("id", &Holder::id);
    }
};

}  // namespace

TEST(Id, EqualityIsOrdinalAndTellsAbsentFromEmpty) {
    struct Case {
        Id a, b;
        bool equal;
    };
    const Case cases[] = {
        {Id(), Id(), true},           {Id(), Id(""), false},         {Id(""), Id(""), true},
        {Id("abc"), Id("abc"), true}, {Id("abc"), Id("ABC"), false}, {Id("abc"), Id("abc "), false},
        {Id(), Id("abc"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.ToString() << " / " << c.b.ToString();
        EXPECT_EQ(c.a != c.b, !c.equal);
        EXPECT_EQ(c.a.Equals(c.b), c.equal);
        // Hashes are compared for equal pairs only, since unequal identifiers may legitimately
        // share a hash.
        if (c.equal) {
            EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode());
        }
    }
}

TEST(Id, KeepsTheTextAsGiven) {
    Id id("Not-A-GUID");
    ASSERT_TRUE(id.Guid().has_value());
    EXPECT_EQ(*id.Guid(), "Not-A-GUID");
    EXPECT_EQ(id.ToString(), "Not-A-GUID");
    EXPECT_FALSE(Id().Guid().has_value());
    EXPECT_EQ(Id().ToString(), "");
}

TEST(Id, RegularIsANewLowercaseVersion4Guid) {
    std::unordered_set<Id> seen;
    for (int i = 0; i < 200; ++i) {
        Id id = Id::Regular();
        const std::string text = id.ToString();
        ASSERT_EQ(text.size(), 36u);
        for (std::size_t p = 0; p < text.size(); ++p) {
            // Groups of 8, 4, 4, 4 and 12 digits with four hyphens make 36 characters, which puts
            // the hyphens at indexes 8, 13, 18 and 23.
            if (p == 8 || p == 13 || p == 18 || p == 23) {
                EXPECT_EQ(text[p], '-') << text;
            } else {
                // The cast matters because the character functions are undefined for negative
                // values other than EOF, and plain char may be signed.
                EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(text[p])) &&
                            !std::isupper(static_cast<unsigned char>(text[p])))
                    << text;
            }
        }
        // Index 14 opens the third group and holds the version digit. Index 19 opens the fourth,
        // where the variant bits 10xx allow only 8, 9, a or b.
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        EXPECT_TRUE(seen.insert(id).second) << "repeated " << text;
    }
}

TEST(Id, StoredAsGuidObjectAndAbsentComesBackEmpty) {
    EXPECT_EQ(Serializer::Serialize(Holder{Id("x-1")}), R"({"id":{"_guid":"x-1"}})");
    EXPECT_EQ(Serializer::Serialize(Holder{Id()}), R"({"id":{"_guid":""}})");
    Holder back = Serializer::Deserialize<Holder>(Serializer::Serialize(Holder{Id()}));
    EXPECT_EQ(back.id, Id(""));
    EXPECT_NE(back.id, Id());
}

TEST(Id, ReadsTheLegacyGuidKey) {
    EXPECT_EQ(Serializer::Deserialize<Holder>(R"({"id":{"Guid":"old-1"}})").id, Id("old-1"));
    // Both keys: the current one counts.
    EXPECT_EQ(Serializer::Deserialize<Holder>(R"({"id":{"Guid":"old","_guid":"new"}})").id, Id("new"));
    // With neither key present the identifier stays absent, unlike a stored empty string, which
    // reads back as empty text.
    EXPECT_EQ(Serializer::Deserialize<Holder>(R"({"id":{}})").id, Id());
}

TEST(Id, RefusesWrongShapes) {
    // The shapes are text instead of an object, a number as the text, null under the older key,
    // and an array. They must throw, so that damaged data is not mistaken for an absent
    // identifier.
    for (const char* text :
         {R"({"id":"abc"})", R"({"id":{"_guid":5}})", R"({"id":{"Guid":null}})", R"({"id":[]})"}) {
        EXPECT_THROW(Serializer::Deserialize<Holder>(text), Platform::ArgumentException) << text;
    }
}
