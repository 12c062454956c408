/*
 * Checks a serializable dictionary both through its calls and through the JSON text it turns into,
 * so that the lookup and the stored list of pairs are watched together. Tests fill a dictionary,
 * or load one from text, and compare lookups, iteration order and serialized output. Order matters
 * for the loaded ones: loading can leave records in the list that lookups ignore, and serializing
 * drops them, so a copy can fail before serializing and succeed after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backbone/serializer/serializer.hpp"
#include "backbone/snippets/serializable_dictionary.hpp"
#include "platform/assets/asset_codec.hpp"

using Tavrin::Kestrel::Snippets::SerializableDictionary;
using Serializer = Kestrel::Core::Backbone::Serializer;
using Dictionary = SerializableDictionary<std::string, int>;

namespace {

// Gives the serializer an object with one described field, so the expected texts show the
// dictionary nested under "scores".
struct Holder {
    Dictionary scores;
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("scores", &Holder::scores);
    }
};

// Copies the pairs in iteration order, so comparing two results checks their order as well as
// their content.
std::vector<std::pair<std::string, int>> Entries(const Dictionary& dictionary) {
    return {dictionary.begin(), dictionary.end()};
}

}  // namespace

TEST(SerializableDictionary, IndexerAndAddKeepTheStoredListInStep) {
    Holder holder;
    holder.scores.Set("b", 2);
    holder.scores.Add("a", 1);
    // Setting a key that exists replaces its value in place: "b" stays ahead of "a" and the count
    // stays 2.
    holder.scores.Set("b", 20);
    EXPECT_EQ(holder.scores["b"], 20);
    EXPECT_EQ(holder.scores.Count(), 2u);
    EXPECT_EQ(Serializer::Serialize(holder),
              R"({"scores":{"list":[{"Key":"b","Value":20},{"Key":"a","Value":1}]}})");

    Holder back = Serializer::Deserialize<Holder>(Serializer::Serialize(holder));
    EXPECT_EQ(Entries(back.scores), Entries(holder.scores));
    EXPECT_EQ(Entries(holder.scores.CreateCopy()), Entries(holder.scores));
    EXPECT_EQ(back.scores.Keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(back.scores.Values(), (std::vector<int>{20, 1}));
}

TEST(SerializableDictionary, FailsWhereADictionaryDoes) {
    Dictionary scores;
    scores.Add("a", 1);
    EXPECT_THROW(scores["missing"], Platform::KeyNotFoundException);
    EXPECT_THROW(scores.Add("a", 2), Platform::ArgumentException);
    EXPECT_EQ(scores["a"], 1);
    // Starts at -1 so that the 0 below shows that a failed lookup overwrites the output.
    int value = -1;
    EXPECT_FALSE(scores.TryGetValue("missing", value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(scores.TryGetValue("a", value));
    EXPECT_EQ(value, 1);

    // A shared_ptr key can be null, unlike a string, which lets this case reach the refusal of
    // null keys.
    SerializableDictionary<std::shared_ptr<int>, int> byHandle;
    EXPECT_THROW(byHandle.Add(nullptr, 1), Platform::ArgumentException);
    auto key = std::make_shared<int>(1);
    byHandle.Set(key, 5);
    EXPECT_FALSE(byHandle.ContainsKey(std::make_shared<int>(1))) << "handles compare by identity";
    EXPECT_EQ(byHandle[key], 5);
}

TEST(SerializableDictionary, RemoveTakesTheFirstStoredPairOnly) {
    Holder holder;
    holder.scores.Add("a", 1);
    holder.scores.Add("b", 2);
    holder.scores.Add(std::pair<std::string, int>("c", 3));
    holder.scores.Add(Dictionary::KeyValuePair("d", 4));
    // Removing a pair needs both key and value to match, so ("b", 99) leaves ("b", 2) in place.
    // The overload that takes a key alone ignores the value.
    EXPECT_FALSE(holder.scores.Remove(std::pair<std::string, int>("b", 99)));
    EXPECT_TRUE(holder.scores.Contains(std::pair<std::string, int>("b", 2)));
    EXPECT_TRUE(holder.scores.Remove(std::pair<std::string, int>("b", 2)));
    EXPECT_FALSE(holder.scores.Remove("b"));
    EXPECT_TRUE(holder.scores.Remove("a"));
    EXPECT_FALSE(holder.scores.ContainsKey("a"));
    EXPECT_EQ(Entries(holder.scores), (std::vector<std::pair<std::string, int>>{{"c", 3}, {"d", 4}}));
    EXPECT_EQ(Serializer::Serialize(holder),
              R"({"scores":{"list":[{"Key":"c","Value":3},{"Key":"d","Value":4}]}})");
    holder.scores.Clear();
    EXPECT_EQ(holder.scores.Count(), 0u);
    EXPECT_EQ(Serializer::Serialize(holder), R"({"scores":{"list":[]}})");
}

TEST(SerializableDictionary, RepeatedStoredKeyKeepsTheFirstUntilStoredAgain) {
    // Three records are loaded but "a" occurs twice. The lookup keeps the first, so "a" is 1 and
    // the count is 2.
    Holder holder = Serializer::Deserialize<Holder>(
        R"({"scores":{"list":[{"Key":"a","Value":1},{"Key":"b","Value":2},{"Key":"a","Value":3}]}})");
    EXPECT_EQ(holder.scores["a"], 1);
    EXPECT_EQ(holder.scores.Count(), 2u);
    // The copy works from the loaded list, where the second "a" is still present and is refused as
    // a duplicate.
    EXPECT_THROW(holder.scores.CreateCopy(), Platform::ArgumentException);
    // Serializing rewrites the list from the lookup and so drops the repeated record. The copy
    // below succeeds only because this ran first.
    EXPECT_EQ(Serializer::Serialize(holder),
              R"({"scores":{"list":[{"Key":"a","Value":1},{"Key":"b","Value":2}]}})");
    EXPECT_EQ(Entries(holder.scores.CreateCopy()), Entries(holder.scores));
}

TEST(SerializableDictionary, EmptyStoredKeysAreSkippedOnLoad) {
    using ByAsset = SerializableDictionary<Platform::DataAsset*, int>;
    ByAsset loaded = Serializer::Deserialize<ByAsset>(R"({"list":[{"Key":null,"Value":1}]})");
    EXPECT_EQ(loaded.Count(), 0u);
    EXPECT_THROW(loaded.CreateCopy(), Platform::ArgumentException)
        << "the loaded list still holds the record";
    EXPECT_EQ(Serializer::Serialize(loaded), R"({"list":[]})");
    EXPECT_THROW(loaded.Add(nullptr, 1), Platform::ArgumentException);
    // A null key is refused even by a query, which throws instead of answering false.
    EXPECT_THROW(loaded.ContainsKey(nullptr), Platform::ArgumentException);

    // An empty text is an ordinary key.
    EXPECT_FALSE((Dictionary::IsEmptyKey("")));
    Holder holder = Serializer::Deserialize<Holder>(R"({"scores":{"list":[{"Key":"","Value":7}]}})");
    EXPECT_EQ(holder.scores[""], 7);
}

TEST(SerializableDictionary, CopyToChecksInOrder) {
    Dictionary two;
    two.Add("a", 1);
    two.Add("b", 2);
    // Five slots and a start of 3 are the tightest fit for two pairs, which land in slots 3 and 4.
    std::vector<std::pair<std::string, int>> array(5);
    two.CopyTo(&array, 3);
    EXPECT_EQ(array[3], (std::pair<std::string, int>("a", 1)));
    EXPECT_EQ(array[4], (std::pair<std::string, int>("b", 2)));

    struct Case {
        std::vector<std::pair<std::string, int>>* array;
        int index;
        const char* message;
        bool outOfRange;
    };
    Dictionary three = two.CreateCopy();
    three.Add("c", 3);
    std::vector<std::pair<std::string, int>> untouched(5);
    // The first row is wrong twice, with a null array and index -1, and the null check must answer
    // first. For three pairs, index 3 leaves 5 - 3 = 2 slots. Index 6 lies past the end but counts
    // as too little room, not as out of range.
    for (const Case& c :
         {Case{nullptr, -1, "The array cannot be null.", false},
          Case{&untouched, -1, "The starting array index cannot be negative.", true},
          Case{&untouched, 3, "The destination array has fewer elements than the collection.", false},
          Case{&untouched, 6, "The destination array has fewer elements than the collection.", false}}) {
        try {
            three.CopyTo(c.array, c.index);
            FAIL() << c.message;
        } catch (const Platform::ArgumentException& error) {
            EXPECT_STREQ(error.what(), c.message);
            // The handler catches the base type, so the cast is what tells the out-of-range
            // exception from the plain one.
            EXPECT_EQ(dynamic_cast<const Platform::ArgumentOutOfRangeException*>(&error) != nullptr,
                      c.outOfRange);
        }
    }
    // Room is checked before copying, so even the two pairs that would have fitted at index 3 were
    // not written.
    EXPECT_EQ(untouched, (std::vector<std::pair<std::string, int>>(5)));
}

TEST(SerializableDictionary, ReadOnlyFlagIsOnlyReported) {
    Dictionary scores;
    EXPECT_FALSE(scores.IsReadOnly());
    scores.SetIsReadOnly(true);
    scores.Add("a", 1);
    EXPECT_TRUE(scores.IsReadOnly());
    EXPECT_EQ(scores.Count(), 1u);
}
