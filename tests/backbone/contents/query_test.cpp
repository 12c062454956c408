/*
 * Runs typed queries against a small fixed list and pins down what each kind of query and response
 * does. A query picks entries by identifier, runtime type, predicate or static type, and its
 * response type decides whether the answer is a collection, a required item or an item that may be
 * missing. ProcessQuery walks the entries in insertion order, hands the matches to the response
 * and returns that response. A query whose criterion was never set throws a
 * NullReferenceException, as does a required single item that nothing matched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backbone/contents/identified_asset.hpp"
#include "backbone/contents/lists/scriptable_list.hpp"
#include "backbone/contents/query/specific/generic_type_query.hpp"
#include "backbone/contents/query/specific/id_query.hpp"
#include "backbone/contents/query/specific/item_response.hpp"
#include "backbone/contents/query/specific/items_collection_response.hpp"
#include "backbone/contents/query/specific/nullable_item_response.hpp"
#include "backbone/contents/query/specific/predicate_query.hpp"
#include "backbone/contents/query/specific/type_query.hpp"
#include "platform/core/errors.hpp"

using namespace Tavrin::Kestrel::Backbone;
using namespace Tavrin::Kestrel::Backbone::Query::Specific;
using Identifiers::Id;
using Identifiers::IIdentified;

namespace {

class ISweet {
public:
    virtual ~ISweet() = default;
};

/// An asset whose identifier the test chooses (two may share one).
class Produce : public IdentifiedAsset {
public:
    // An empty guid means that no identifier was chosen: _fixed stays unset and Id() falls back to
    // the one from IdentifiedAsset. Apple{"apple1", "dup"} therefore reports "dup", while
    // Apple{"a"} reports its inherited identifier.
    explicit Produce(std::string name, std::string guid = "") : name(std::move(name)) {
        if (!guid.empty()) _fixed = Identifiers::Id(std::move(guid));
    }
    const Identifiers::Id& Id() const override { return _fixed ? *_fixed : IdentifiedAsset::Id(); }
    std::string name;

private:
    std::optional<Identifiers::Id> _fixed;
};

// ISweet is a second base outside the asset hierarchy, so a query by ISweet has to look at the
// runtime type of an entry. Pear lacks that base, which is what tells the two apart in the type
// query test.
class Apple : public Produce, public ISweet {
public:
    using Produce::Produce;
};
class Pear : public Produce {
public:
    using Produce::Produce;
};
// Shares IdentifiedAsset with the others but is no Produce, so it shows whether a query for
// Produce filters out entries of a foreign type.
class Stone : public IdentifiedAsset {};

class ProduceList : public Contents::Lists::ScriptableList<IdentifiedAsset> {};

template <class T>
std::vector<std::string> Names(const std::list<T*>& items) {
    std::vector<std::string> names;
    // T may be an interface such as IIdentified, hence the dynamic_cast to reach the name. An item
    // that is no Produce still yields "?", so an unwanted match shows up in the comparison instead
    // of vanishing.
    for (T* item : items)
        names.push_back(dynamic_cast<Produce*>(item) ? dynamic_cast<Produce*>(item)->name : "?");
    return names;
}

/// Counts how many responses were made, to show that a check came before the walk.
template <class TItem>
class CountingResponse : public ItemsCollectionResponse<TItem> {
public:
    CountingResponse() { ++made; }
    // Each instantiation has its own counter, and it lives as long as the program, so a test has
    // to reset it before counting.
    static inline int made = 0;
};

// The order of insertion is apple1, pear, apple2, stone, and the expected results below depend on
// it. The list hands back pointers to these members, so the assets must outlive it; declared
// before the list, they are destroyed after it.
struct Shelf {
    Apple apple1{"apple1", "dup"};
    Pear pear{"pear", "p"};
    Apple apple2{"apple2", "dup"};
    Stone stone;
    ProduceList list;
    Shelf() {
        for (IdentifiedAsset* asset :
             std::initializer_list<IdentifiedAsset*>{&apple1, &pear, &apple2, &stone})
            list.TryAdd(asset);
    }
};

}  // namespace

TEST(IdQuery, FirstEntryWithTheIdentifierWins) {
    Shelf shelf;
    // Both apples carry "dup", so this result shows that the earlier entry is taken. The same
    // query object is then pointed at "p" and run again, which shows that a query keeps no result
    // from its previous run.
    IdQuery<ItemResponse<Produce>, Produce> query(Id("dup"));
    EXPECT_EQ(shelf.list.ProcessQuery(query).Result(), &shelf.apple1);
    query.SetTargetId(Id("p"));
    EXPECT_EQ(shelf.list.ProcessQuery(query).Result(), &shelf.pear);
    EXPECT_EQ(query.TargetId(), Id("p"));
}

TEST(IdQuery, UnsetIdentifierFailsBeforeTheWalkButEmptyTextIsAnIdentifier) {
    Shelf shelf;
    CountingResponse<Produce>::made = 0;
    IdQuery<CountingResponse<Produce>, Produce> unset;
    try {
        shelf.list.ProcessQuery(unset);
        // FAIL() returns from the test, so getting here means that ProcessQuery did not throw.
        FAIL();
    } catch (const Platform::NullReferenceException& error) {
        EXPECT_STREQ(error.what(), "Id is not set");
    }
    EXPECT_EQ(CountingResponse<Produce>::made, 0);

    // Id("") is a set identifier with empty text. It passes the check, so one response is made and
    // the walk finds no entry with that identifier; the unset query above made none.
    IdQuery<CountingResponse<Produce>, Produce> empty(Id(""));
    EXPECT_TRUE(shelf.list.ProcessQuery(empty).Result().empty());
    EXPECT_EQ(CountingResponse<Produce>::made, 1);
}

TEST(Responses, WhenNothingMatches) {
    Shelf shelf;
    IdQuery<ItemsCollectionResponse<Produce>, Produce> many(Id("none"));
    EXPECT_TRUE(shelf.list.ProcessQuery(many).Result().empty());

    IdQuery<NullableItemResponse<Produce>, Produce> maybe(Id("none"));
    // The nullable response reports a miss in two ways: a null result, and ResultWasSet() staying
    // false.
    auto nullable = shelf.list.ProcessQuery(maybe);
    EXPECT_EQ(nullable.Result(), nullptr);
    EXPECT_FALSE(nullable.ResultWasSet());

    // Result() is not called here, so the exception comes out of ProcessQuery itself once the walk
    // has ended without a match.
    IdQuery<ItemResponse<Produce>, Produce> one(Id("none"));
    try {
        shelf.list.ProcessQuery(one);
        FAIL();
    } catch (const Platform::NullReferenceException& error) {
        EXPECT_STREQ(error.what(), "No result for query");
    }
}

TEST(Responses, SingleResultsRefuseASecondItem) {
    Apple apple{"a"};
    ItemResponse<Produce> one;
    one.HandleItem(&apple);
    NullableItemResponse<Produce> maybe;
    maybe.HandleItem(&apple);
    using Tavrin::Kestrel::Backbone::Query::IResponse;
    // The two responses are unrelated class types, so both are cast to their common interface to
    // fit into one initializer list.
    for (IResponse<Produce>* response :
         {static_cast<IResponse<Produce>*>(&one), static_cast<IResponse<Produce>*>(&maybe)}) {
        EXPECT_TRUE(response->IsFilled());
        try {
            // Even the very same item is refused, because what counts is that a result is present
            // and not whether it differs.
            response->HandleItem(&apple);
            FAIL();
        } catch (const Platform::OperationCanceledException& error) {
            EXPECT_STREQ(error.what(), "Result was already set");
        }
    }
}

TEST(TypeQuery, MatchesDerivedClassesAndImplementers) {
    Shelf shelf;
    TypeQuery<ItemsCollectionResponse<IIdentified>, IIdentified> query(RuntimeType::Of<Produce>());
    EXPECT_EQ(Names(shelf.list.ProcessQuery(query).Result()),
              (std::vector<std::string>{"apple1", "pear", "apple2"}));
    query.SetTargetType(RuntimeType::Of<ISweet>());
    EXPECT_EQ(Names(shelf.list.ProcessQuery(query).Result()), (std::vector<std::string>{"apple1", "apple2"}));
    // Only the size is checked here, since Names would turn the stone into "?".
    query.SetTargetType(RuntimeType::Of<Stone>());
    EXPECT_EQ(shelf.list.ProcessQuery(query).Result().size(), 1u);

    TypeQuery<ItemsCollectionResponse<IIdentified>, IIdentified> unset;
    try {
        shelf.list.ProcessQuery(unset);
        FAIL();
    } catch (const Platform::NullReferenceException& error) {
        EXPECT_STREQ(error.what(), "Type is not set");
    }
}

TEST(PredicateQuery, SingleResponseStopsTheWalkAtTheFirstMatch) {
    Shelf shelf;
    int visits = 0;
    PredicateQuery<ItemResponse<Produce>, Produce> query([&](Produce* item) {
        ++visits;
        return item->name == "pear";
    });
    // The predicate rejects apple1 and accepts pear, which makes two visits. The filled response
    // then ends the walk, so apple2 is not visited.
    EXPECT_EQ(shelf.list.ProcessQuery(query).Result(), &shelf.pear);
    EXPECT_EQ(visits, 2);

    visits = 0;
    PredicateQuery<ItemsCollectionResponse<Produce>, Produce> all([&](Produce* item) {
        ++visits;
        return item->name != "pear";
    });
    EXPECT_EQ(Names(shelf.list.ProcessQuery(all).Result()), (std::vector<std::string>{"apple1", "apple2"}));
    EXPECT_EQ(visits, 3) << "the stone is not a Produce and is never handed over";

    PredicateQuery<ItemsCollectionResponse<Produce>, Produce> unset;
    try {
        shelf.list.ProcessQuery(unset);
        FAIL();
    } catch (const Platform::NullReferenceException& error) {
        EXPECT_STREQ(error.what(), "Predicate is not set");
    }
    // The query that has just thrown becomes usable once it gets a predicate. Accepting everything
    // gives the two apples and the pear, three items without the stone.
    unset.SetPredicate([](Produce*) { return true; });
    EXPECT_EQ(shelf.list.ProcessQuery(unset).Result().size(), 3u);
}

TEST(GenericTypeQuery, TakesEveryItemOfTheType) {
    Shelf shelf;
    GenericTypeQuery<ItemsCollectionResponse<Apple>, Apple> apples;
    EXPECT_EQ(Names(shelf.list.ProcessQuery(apples).Result()),
              (std::vector<std::string>{"apple1", "apple2"}));
    GenericTypeQuery<ItemResponse<Pear>, Pear> pear;
    EXPECT_EQ(shelf.list.ProcessQuery(pear).Result(), &shelf.pear);
}

TEST(ScriptableList, QueryForATypeNoEntryHasSeesNoItems) {
    ProduceList list;
    Stone stone;
    list.TryAdd(&stone);
    // The list is not empty, but its one entry is a Stone, so the response for Apple stays
    // unfilled and the query throws as it would for a miss.
    GenericTypeQuery<ItemResponse<Apple>, Apple> query;
    EXPECT_THROW(list.ProcessQuery(query), Platform::NullReferenceException);
}
