/*
 * Exercises the content lists, their lookups and the typed queries over them, using authored
 * documents loaded into an asset database. Creators and lists refer to one another by identifier
 * in the documents, and loading turns those references into pointers. Most tests build their own
 * small world of berries, a list of them, a basket and a mixed main list. A basket made from its
 * creator then holds one content for each creator in the list that its creator names.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backbone/contents/content.hpp"
#include "backbone/contents/creator.hpp"
#include "backbone/contents/databases/scriptable_database.hpp"
#include "backbone/contents/databases/scriptable_table.hpp"
#include "backbone/contents/i_specified_queryable_extensions.hpp"
#include "backbone/contents/lists/content_list.hpp"
#include "backbone/contents/lists/content_list_creator.hpp"
#include "backbone/contents/lists/creators_list.hpp"
#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/register_types.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/random/random.hpp"
#include "platform/scene_data/field_codecs.hpp"

using namespace Tavrin::Kestrel::BackBone::Contents;
using namespace Tavrin::Kestrel::BackBone::Contents::Lists;
using Tavrin::Kestrel::Backbone::IdentifiedAsset;
using Tavrin::Kestrel::Backbone::RuntimeType;
using Tavrin::Kestrel::Backbone::Identifiers::Id;
using Tavrin::Kestrel::Backbone::Identifiers::IIdentified;
using Ext = ISpecifiedQueryableExtensions;

namespace {

class BerryCreator;
class Berry : public Content<BerryCreator> {};

class BerryCreator : public Creator {
public:
    std::string colour;
    template <class Fields>
    static void DescribeFields(Fields& f) {
        // The base fields are described first; without this call the fields that Creator describes
        // would be left out of loading and saving.
        Creator::DescribeFields(f);
        f.Add("colour", &BerryCreator::colour);
    }

protected:
    std::unique_ptr<IContent> CreateConcreteInstance() const override { return std::make_unique<Berry>(); }
};

class BerryList : public CreatorsList<BerryCreator> {};

class BasketCreator;
class Basket : public ContentList<BasketCreator, BerryCreator, Berry> {};

// Its items are a list asset of their own, which is why the basket document names "berries" as a
// single reference and not as an array.
class BasketCreator : public ContentListCreator<BerryList, BerryCreator> {
protected:
    std::unique_ptr<IContent> CreateConcreteInstance() const override { return std::make_unique<Basket>(); }
};

// No document has this type, so queries for it exercise the case of no match.
class Leaf : public IdentifiedAsset {};

// The constructor runs during static initialisation, so the type names are known before a test
// loads documents that use them.
struct Registration {
    Registration() {
        Kestrel::Backbone::RegisterBackboneTypes();
        Platform::RegisterType<BerryCreator>("TestBerryCreator");
        Platform::RegisterType<BerryList>("TestBerryList");
        Platform::RegisterType<BasketCreator>("TestBasketCreator");
    }
} registration;

Platform::AssetDatabase::Document Doc(const std::string& type, const std::string& guid,
                                      const std::string& rest = "") {
    // `rest` is spliced in straight after the identifier, so it must be empty or begin with a
    // comma. For example, type "ScriptableKey" with guid "k1" gives the file name k1.asset.json
    // and the text {"_type":"ScriptableKey","_id":{"_guid":"k1"}}.
    return {guid + ".asset.json",
            "{\"_type\":\"" + type + "\",\"_id\":{\"_guid\":\"" + guid + "\"}" + rest + "}"};
}

// Each test makes its own instance, so items that one test adds to the table do not show up in
// another. "white" is loaded but belongs to no list, which makes it the existing but unlisted item
// in the tests.
struct World {
    Platform::AssetDatabase database;
    World() {
        database.LoadDocuments({
            Doc("TestBerryCreator", "red", R"(,"colour":"red")"),
            Doc("TestBerryCreator", "blue", R"(,"colour":"blue")"),
            Doc("TestBerryCreator", "black", R"(,"colour":"black")"),
            Doc("TestBerryCreator", "white", R"(,"colour":"white")"),
            Doc("TestBerryList", "berries", R"(,"_items":["blue","red","black"])"),
            Doc("TestBasketCreator", "basket", R"(,"_items":"berries")"),
            Doc("MainContentList", "table", R"(,"_items":["red","berries","basket","blue"])"),
        });
    }
    // The result of the lookup is dereferenced unchecked, so pass only the guid of a loaded berry
    // creator.
    BerryCreator& Berry(const std::string& guid) { return *database.Find<BerryCreator>(guid); }
    MainContentList& Table() { return *database.Find<MainContentList>("table"); }
};

std::vector<std::string> Guids(const std::vector<BerryCreator*>& items) {
    std::vector<std::string> guids;
    for (auto* item : items)
        guids.push_back(item->Id().ToString());
    return guids;
}

}  // namespace

TEST(MainContentList, LoadedFromAuthoredDataWithItsIdentifiers) {
    World world;
    MainContentList& table = world.Table();
    EXPECT_EQ(table.Id(), Id("table"));
    EXPECT_EQ(table.Items().size(), 4u);
    EXPECT_EQ(table.ContentType(), RuntimeType::Of<IdentifiedAsset>());
    // Comparing pointers shows that the list refers to the database's own object and holds no
    // second copy.
    EXPECT_EQ(table.Items()[1], world.database.Find<IdentifiedAsset>("berries"));
    EXPECT_EQ(world.Berry("red").colour, "red");
    EXPECT_EQ(world.Berry("red").Id(), Id("red"));
}

TEST(IdentifiedScriptableList, LooksUpByIdentifierOrText) {
    World world;
    MainContentList& table = world.Table();
    EXPECT_EQ(table[Id("blue")], &world.Berry("blue"));
    EXPECT_EQ(table["basket"], world.database.Find<IdentifiedAsset>("basket"));
    EXPECT_TRUE(table.Contains(Id("red")));
    EXPECT_FALSE(table.Contains(Id("white")));
    // For an absent identifier Contains simply answers false, whereas indexing with one throws, as
    // checked below.
    EXPECT_FALSE(table.Contains(Id()));
    try {
        table[Id("white")];
        FAIL();
    } catch (const Platform::NullReferenceException& error) {
        EXPECT_STREQ(error.what(), "No result for query");
    }
    try {
        // An absent identifier gets a message of its own, which keeps a forgotten identifier
        // distinct from one that is merely not in the list.
        table[Id()];
        FAIL();
    } catch (const Platform::NullReferenceException& error) {
        EXPECT_STREQ(error.what(), "Id is not set");
    }
}

TEST(ScriptableList, TryAddIndexOfAndContainsAreByIdentity) {
    World world;
    MainContentList& table = world.Table();
    BerryCreator& white = world.Berry("white");
    // A duplicate is reported by the return value, not by an exception, and the list keeps its
    // four items.
    EXPECT_FALSE(table.TryAdd(&world.Berry("red")));
    EXPECT_EQ(table.Items().size(), 4u);
    EXPECT_EQ(table.IndexOf(&white), -1);
    EXPECT_FALSE(table.Contains(&white));
    EXPECT_TRUE(table.TryAdd(&white));
    // New items go to the end: the four loaded ones occupy indexes 0 to 3, so the added one gets
    // 4.
    EXPECT_EQ(table.IndexOf(&white), 4);
    EXPECT_TRUE(table.Contains(&white));
    std::vector<IdentifiedAsset*> walked(table.begin(), table.end());
    EXPECT_EQ(walked, table.Items());
}

TEST(ContentList, MakesOneContentPerCreatorInOrder) {
    World world;
    auto* creator = world.database.Find<BasketCreator>("basket");
    // The basket creator leads to "berries", whose items are blue, red, black. The contents must
    // follow that order and not the order in which the documents were loaded, which is red, blue,
    // black.
    std::unique_ptr<Basket> basket = creator->Create<Basket>();
    ASSERT_EQ(basket->Items().size(), 3u);
    std::vector<std::string> order;
    for (const auto& berry : *basket)
        order.push_back(berry->Id().ToString());
    EXPECT_EQ(order, (std::vector<std::string>{"blue", "red", "black"}));
    // Find returns a reference, so its address is compared with the pointer the basket owns; an
    // equal but separate content would fail.
    EXPECT_EQ(&basket->Find(&world.Berry("red")), basket->Items()[1].get());
    EXPECT_EQ(&basket->Find(Id("black")), basket->Items()[2].get());
    // Wrapping both lambdas in std::function gives them one type, which the braced list needs.
    // Lookup by creator and lookup by identifier must fail in the same way.
    for (auto find : {std::function<void()>([&] { basket->Find(&world.Berry("white")); }),
                      std::function<void()>([&] { basket->Find(Id("nothing")); })}) {
        try {
            find();
            FAIL();
        } catch (const Platform::NullReferenceException& error) {
            EXPECT_STREQ(error.what(), "Home not found");
        }
    }
}

TEST(Extensions, GetItemsIsLazyAndFiltersByType) {
    World world;
    MainContentList& table = world.Table();
    // Nothing is collected yet. The query reads the table when it is walked, so the table must
    // still exist then.
    auto berries = Ext::GetItems<BerryCreator>(table);
    auto notRed =
        Ext::GetItems<BerryCreator>(table, [](BerryCreator* berry) { return berry->colour != "red"; });
    table.TryAdd(&world.Berry("white"));  // after the calls: the walks see it
    std::vector<BerryCreator*> walked;
    for (BerryCreator* berry : berries)
        walked.push_back(berry);
    // The table now reads red, berries, basket, blue, white. Dropping the list and the basket by
    // type leaves red, blue, white, and the filter then removes red.
    EXPECT_EQ(Guids(walked), (std::vector<std::string>{"red", "blue", "white"}));
    EXPECT_EQ(Guids(notRed.ToVector()), (std::vector<std::string>{"blue", "white"}));
}

TEST(Extensions, ContainsAndFindItem) {
    World world;
    MainContentList& table = world.Table();
    EXPECT_TRUE(Ext::Contains(table, &world.Berry("blue")));
    EXPECT_FALSE(Ext::Contains(table, &world.Berry("white")));
    EXPECT_TRUE(Ext::Contains<BerryCreator>(table, Id("red")));
    // The identifier is in the table but belongs to a basket creator, so the typed query says no
    // while the untyped one below says yes.
    EXPECT_FALSE(Ext::Contains<BerryCreator>(table, Id("basket")));
    EXPECT_TRUE(Ext::Contains(table, Id("basket")));
    EXPECT_FALSE(Ext::Contains(table, Id("white")));

    EXPECT_EQ(Ext::FindItem(table, Id("berries")),
              static_cast<IIdentified*>(world.database.Find<BerryList>("berries")));
    EXPECT_EQ(Ext::FindItem<BerryCreator>(table, Id("blue")), &world.Berry("blue"));
    // Without an identifier, the first item of the type in table order is returned, here red ahead
    // of blue.
    EXPECT_EQ(Ext::FindItem<BerryCreator>(table), &world.Berry("red"));
    EXPECT_EQ(Ext::FindItem<BasketCreator>(table), world.database.Find<BasketCreator>("basket"));
    auto expectNoMatch = [](const std::function<void()>& call) {
        try {
            call();
            // Inside a lambda, FAIL() returns from the lambda only, so the remaining calls of the
            // test still run.
            FAIL();
        } catch (const Platform::InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), Platform::kNoMatchingElement);
        }
    };
    expectNoMatch([&] { Ext::FindItem(table, Id("white")); });
    expectNoMatch([&] { Ext::FindItem<BerryCreator>(table, Id("basket")); });
    expectNoMatch([&] { Ext::FindItem<Leaf>(table); });
}

TEST(Extensions, RandomItemIsUniformOverTheItemsOfTheType) {
    World world;
    MainContentList& table = world.Table();
    // With a single item of the type the draw has one possible result, so no seed is needed yet.
    EXPECT_EQ(Ext::GetRandomItem<BasketCreator>(table), world.database.Find<BasketCreator>("basket"));
    // With no item of the type there is nothing to draw from, and the call throws instead of
    // returning null.
    EXPECT_THROW(Ext::GetRandomItem<Leaf>(table), Platform::ArgumentOutOfRangeException);

    // A fixed seed makes the counts below repeatable from run to run.
    Platform::Random::SetSeed(7);
    std::map<std::string, int> hits;
    for (int i = 0; i < 2000; ++i)
        ++hits[Ext::GetRandomItem<BerryCreator>(table)->Id().ToString()];
    ASSERT_EQ(hits.size(), 2u);
    // Two berry creators share 2000 draws, so about 1000 each are expected. The standard deviation
    // is about 22, so 850 leaves ample room for an even draw while still catching a clearly
    // lopsided one.
    EXPECT_GT(hits["red"], 850);
    EXPECT_GT(hits["blue"], 850);

    // A caller's range is used as given.
    EXPECT_EQ(Ext::GetRandomItem<BerryCreator>(table, [](int, int max) { return max - 1; }),
              &world.Berry("blue"));
    // Returning the bound itself gives index 2, one past the last item; it must be refused, not
    // clamped or wrapped.
    EXPECT_THROW(Ext::GetRandomItem<BerryCreator>(table, [](int, int max) { return max; }),
                 Platform::ArgumentOutOfRangeException);
}

TEST(Databases, TableNamesItsKeys) {
    Kestrel::Backbone::RegisterBackboneTypes();
    Platform::AssetDatabase database;
    database.LoadDocuments({Doc("ScriptableKey", "k1"), Doc("ScriptableKey", "k2"),
                            Doc("ScriptableDatabase", "db"),
                            Doc("ScriptableTable", "t", R"(,"_providedKeys":["k2","k1"])")});
    using namespace Kestrel::Core::Backbone::Scriptable::Databases;
    auto* table = database.Find<ScriptableTable>("t");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->ProvidedKeys().size(), 2u);
    // The table lists k2 before k1 although k1 was loaded first, so the keys follow the table's
    // own order.
    EXPECT_EQ(table->ProvidedKeys()[0]->Id(), Id("k2"));
    EXPECT_EQ(database.Find<ScriptableDatabase>("db")->Id(), Id("db"));
}
