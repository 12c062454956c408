/*
 * Checks an inventory that owns the items it holds: adding, removing, querying and the round trip
 * through its saved text. A database filled for each test supplies the creators and a content
 * table; a restore looks up saved identifiers in that table, has the creators found there make the
 * items and then gives each item its saved state. Items of one creator share its identifier, so
 * the tests tell them apart by their charges. The changed, added and removed events go into one
 * list, which pins their order across the three signals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backbone/contents/query/specific/generic_type_query.hpp"
#include "backbone/contents/query/specific/items_collection_response.hpp"
#include "backbone/contents/query/specific/type_query.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/log.hpp"
#include "tests/backbone/users/components/component_fixture.hpp"

using namespace ComponentFixture;
namespace Specific = Tavrin::Kestrel::Backbone::Query::Specific;

namespace {

const std::string kPlainInventory = "f0000000-0000-4000-8000-000000000001";
const std::string kExclusiveInventory = "f0000000-0000-4000-8000-000000000002";
const std::string kDefaultsInventory = "f0000000-0000-4000-8000-000000000003";
// A content list, not a creator: a restore finds it in the table but can get no item from it.
const std::string kNotACreator = "f0000000-0000-4000-8000-000000000004";

class InventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterItemTypes();
        auto documents = ItemDocuments();
        documents.push_back(Asset("InventoryCreator", kPlainInventory));
        documents.push_back(Asset("InventoryCreator", kExclusiveInventory, "\"_itemsMustBeExclusive\":true"));
        // The default item is listed twice, so a restore has a repeat to leave out.
        documents.push_back(Asset("InventoryCreator", kDefaultsInventory,
                                  "\"_defaultItems\":" + GuidList({kDefaultItem, kHammer, kDefaultItem})));
        documents.push_back(Asset("MainContentList", kNotACreator));
        // The scroll's creator is left out of the table, which makes a saved scroll unknown to a
        // restore. kNotACreator is listed, so it is found and fails later, when an item is wanted
        // from it.
        documents.push_back(Asset("MainContentList", kTable,
                                  "\"_items\":" + GuidList({kDefaultItem, kPotion, kHammer, kNotACreator})));
        database.LoadDocuments(documents);
        table = database.Find<MainContentList>(kTable);
    }

    // Inventories made here all report into the same events list, which is why tests clear it
    // before the step they check. The listeners hold the fixture's pointer, so an inventory must
    // not raise events once the fixture is gone.
    std::unique_ptr<Inventory> Make(const std::string& guid) {
        auto inventory = database.Find<InventoryCreator>(guid)->Create<Inventory>();
        inventory->Changed().Subscribe([this] { events.push_back("changed"); });
        inventory->Added().Subscribe([this](IContent& item) { events.push_back("added:" + Name(item)); });
        inventory->Removed().Subscribe([this](IContent& item) { events.push_back("removed:" + Name(item)); });
        return inventory;
    }
    Creator& Item(const std::string& guid) const { return *database.Find<Creator>(guid); }

    /// The item's creator and, for charged items, its charges ("potion:2", "hammer").
    static std::string Name(const IContent& item) {
        const std::string guid = item.Id().ToString();
        std::string name = guid == kDefaultItem ? "default"
                           : guid == kPotion    ? "potion"
                           : guid == kScroll    ? "scroll"
                                                : "hammer";
        // The charges are read at the time of the call: an event keeps what the item had when it
        // was announced, while Names shows what it has now.
        if (auto* charged = dynamic_cast<const ChargedItem*>(&item))
            name += ":" + std::to_string(charged->charges);
        return name;
    }
    static std::vector<std::string> Names(const Inventory& inventory) {
        std::vector<std::string> names;
        for (const IContent* item : inventory.Items())
            names.push_back(Name(*item));
        return names;
    }

    /// Saves `from` and restores that text into `into`.
    void Restore(const Inventory& from, Inventory& into) {
        auto payload = from.GetPayload();
        into.SetPayload(payload, *table);
    }
    // Takes a handwritten text and wraps it in the form GetPayload gives, one text for the whole
    // inventory.
    void Restore(const std::string& text, Inventory& into) {
        SerializableQueue<std::string> payload;
        payload.Enqueue(text);
        into.SetPayload(payload, *table);
    }
    // An item's own state is JSON inside a JSON string, hence the doubled escapes: 5 charges give
    // "_items":["{\"charges\":5}"].
    static std::string ItemState(const std::string& guid, int charges) {
        return "{\"id\":{\"_guid\":\"" + guid +
               "\"},\"payload\":{\"_items\":[\"{\\\"charges\\\":" + std::to_string(charges) + "}\"]}}";
    }

    Platform::LogCapture logs;
    Platform::AssetDatabase database;
    MainContentList* table = nullptr;
    std::vector<std::string> events;
};

// Passes when the operation throws TError, or a type derived from it, with exactly this message.
// Another exception isn't caught here and fails the test through the framework.
template <class TError>
void ExpectRefused(const std::function<void()>& operation, const std::string& message) {
    try {
        operation();
        ADD_FAILURE() << "expected \"" << message << "\"";
    } catch (const TError& error) {
        EXPECT_EQ(error.what(), message);
    }
}

}  // namespace

TEST_F(InventoryTest, ANewInventoryIsEmptyAndSavesNoItems) {
    auto inventory = Make(kDefaultsInventory);
    EXPECT_TRUE(inventory->Items().empty()) << "default items come with a restore only";
    EXPECT_EQ(inventory->Id(), Id(kDefaultsInventory));
    auto payload = inventory->GetPayload();
    ASSERT_EQ(payload.Count(), 1u);
    EXPECT_EQ(payload.Peek(), "{\"itemStates\":[]}");
}

TEST_F(InventoryTest, AddingTheSameObjectTwiceIsRefused) {
    auto inventory = Make(kPlainInventory);
    IContent& potion = inventory->Add(Item(kPotion));
    ExpectRefused<Platform::OperationCanceledException>(
        [&] { inventory->Add(std::unique_ptr<IContent>(&potion)); }, "Item is already in inventory");
    EXPECT_EQ(Names(*inventory), std::vector<std::string>{"potion:2"});
    // Just the first add is on record: the refused one raised neither event.
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "added:potion:2"}));
    ExpectRefused<Platform::ArgumentException>([&] { inventory->Add(std::unique_ptr<IContent>()); },
                                               "No item given");
}

TEST_F(InventoryTest, AReadyContentIsAppendedWithChangedThenAdded) {
    auto inventory = Make(kExclusiveInventory);
    inventory->Add(Item(kPotion));
    // Exclusivity is about making items: a ready one of the same creator is taken.
    auto made = Item(kPotion).Create();
    // The pointer is taken before the move, which empties the unique_ptr. Equal addresses show
    // that the inventory keeps the object it is given and not a copy.
    IContent* raw = made.get();
    EXPECT_EQ(&inventory->Add(std::move(made)), raw);
    EXPECT_EQ(inventory->Items().back(), raw);
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "added:potion:2", "changed", "added:potion:2"}));
}

TEST_F(InventoryTest, ExclusiveItemsRefuseASecondItemOfACreator) {
    auto inventory = Make(kExclusiveInventory);
    inventory->Add(Item(kPotion));
    events.clear();
    ExpectRefused<Platform::OperationCanceledException>([&] { inventory->Add(Item(kPotion)); },
                                                        "Item Id is contained in inventory");
    // The typed add is a separate overload, so the rule is checked there too.
    ExpectRefused<Platform::OperationCanceledException>([&] { inventory->Add<ChargedItem>(Item(kPotion)); },
                                                        "Item Id is contained in inventory");
    EXPECT_EQ(Names(*inventory), std::vector<std::string>{"potion:2"});
    EXPECT_TRUE(events.empty());
    inventory->Add(Item(kScroll));  // another creator is fine
    EXPECT_EQ(Names(*inventory), (std::vector<std::string>{"potion:2", "scroll:3"}));
}

TEST_F(InventoryTest, WithoutExclusivityOneCreatorMakesSeveralItemsAndRemoveByIdTakesTheFirst) {
    auto inventory = Make(kPlainInventory);
    auto& first = inventory->Add<ChargedItem>(Item(kPotion));
    auto& second = inventory->Add<ChargedItem>(Item(kPotion));
    // Both items carry their creator's identifier, so the charges are what shows which of them was
    // removed.
    first.charges = 10;
    second.charges = 20;
    EXPECT_EQ(first.Id(), second.Id());
    events.clear();
    std::unique_ptr<IContent> removed = inventory->Remove(Id(kPotion));
    EXPECT_EQ(removed.get(), static_cast<IContent*>(&first));
    EXPECT_EQ(Names(*inventory), std::vector<std::string>{"potion:20"});
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "removed:potion:10"}));
}

TEST_F(InventoryTest, TypedAddOfTheWrongKindAddsNothing) {
    auto inventory = Make(kPlainInventory);
    // The hammer is no ChargedItem. The cast has to fail before the inventory changes, or an item
    // the caller never received would stay behind.
    ExpectRefused<Platform::InvalidCastException>([&] { inventory->Add<ChargedItem>(Item(kHammer)); },
                                                  "Unable to cast");
    EXPECT_TRUE(inventory->Items().empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(InventoryTest, RemovingRaisesChangedThenRemovedWithTheLiveItem) {
    auto inventory = Make(kPlainInventory);
    IContent& hammer = inventory->Add(Item(kHammer));
    inventory->Add(Item(kPotion));
    events.clear();
    const IContent* seen = nullptr;
    // A second listener beside the one from Make. It sees the item alive and already out of the
    // list, and the address it notes shows that the caller receives the same object.
    inventory->Removed().Subscribe([&](IContent& item) {
        seen = &item;
        EXPECT_EQ(inventory->Items().size(), 1u) << "raised after the removal";
    });
    std::unique_ptr<IContent> removed = inventory->Remove(hammer);
    EXPECT_EQ(seen, removed.get());
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "removed:hammer"}));
    // The caller owns what was removed and may put it back.
    inventory->Add(std::move(removed));
    // A returned item is appended, so the hammer moves from first place to last.
    EXPECT_EQ(Names(*inventory), (std::vector<std::string>{"potion:2", "hammer"}));
}

TEST_F(InventoryTest, RemovingWhatIsNotHeldIsRefused) {
    auto inventory = Make(kPlainInventory);
    inventory->Add(Item(kPotion));
    // The stranger has the same identifier as the held potion, so its refusal shows that removing
    // by item compares the object and not the identifier.
    auto stranger = Item(kPotion).Create();
    events.clear();
    ExpectRefused<Platform::OperationCanceledException>([&] { inventory->Remove(*stranger); },
                                                        "Item is not in inventory");
    ExpectRefused<Platform::OperationCanceledException>([&] { inventory->Remove(Id(kScroll)); },
                                                        "Item is not in inventory");
    EXPECT_EQ(inventory->Items().size(), 1u);
    EXPECT_TRUE(events.empty());
}

TEST_F(InventoryTest, QueriesSeeOnlyItemsOfTheirKindInInsertionOrder) {
    auto inventory = Make(kPlainInventory);
    IContent& a = inventory->Add(Item(kPotion));
    IContent& hammer = inventory->Add(Item(kHammer));
    IContent& b = inventory->Add(Item(kScroll));
    // The kind is a template argument here, so the results come typed. The hammer lies between the
    // two charged items and is passed over.
    auto charged = inventory->ProcessQuery(
        Specific::GenericTypeQuery<Specific::ItemsCollectionResponse<ChargedItem>, ChargedItem>());
    EXPECT_EQ(std::vector<ChargedItem*>(charged.Result().begin(), charged.Result().end()),
              (std::vector<ChargedItem*>{dynamic_cast<ChargedItem*>(&a), dynamic_cast<ChargedItem*>(&b)}));
    // Here the kind is a run-time value, and the results are typed as plain IContent.
    auto tools =
        inventory->ProcessQuery(Specific::TypeQuery<Specific::ItemsCollectionResponse<IContent>, IContent>(
            Tavrin::Kestrel::Backbone::RuntimeType::Of<Tool>()));
    EXPECT_EQ(std::vector<IContent*>(tools.Result().begin(), tools.Result().end()),
              std::vector<IContent*>{&hammer});
}

TEST_F(InventoryTest, RestoreMakesDefaultItemsFirstAndTakesTheirSavedState) {
    auto saved = Make(kDefaultsInventory);
    // This inventory was never restored and so has no default items of its own: its text holds a
    // potion and then a default item.
    saved->Add<ChargedItem>(Item(kPotion)).charges = 40;
    saved->Add<ChargedItem>(Item(kDefaultItem)).charges = 70;
    auto restored = Make(kDefaultsInventory);
    restored->Add(Item(kScroll));  // dropped by the restore, without events
    events.clear();
    Restore(*saved, *restored);
    // Defaults in the creator's order (each once), then the other saved items in saved order.
    EXPECT_EQ(Names(*restored), (std::vector<std::string>{"default:70", "hammer", "potion:40"}));
    // default:7 and potion:2 are the creators' charges; the saved 70 and 40 arrive afterwards. The
    // hammer isn't in the saved text and is made all the same, and the potion, though saved first,
    // is made last.
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "added:default:7", "changed", "added:hammer",
                                                "changed", "added:potion:2"}))
        << "items are announced as made, before their saved state";
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(InventoryTest, RestoreSkipsIdentifiersTheTableDoesNotKnow) {
    auto inventory = Make(kPlainInventory);
    // The entries are a scroll the table lacks, a potion, and one without an id. The first and
    // last are dropped with a line in the info log, and the potion between them is restored.
    Restore("{\"itemStates\":[" + ItemState(kScroll, 5) + "," + ItemState(kPotion, 6) + "," +
                "{\"payload\":{\"_items\":[]}}]}",
            *inventory);
    EXPECT_EQ(Names(*inventory), std::vector<std::string>{"potion:6"});
    EXPECT_TRUE(logs.Errors().empty());
    ASSERT_EQ(logs.Infos().size(), 2u) << "the scroll (not in the table), an item without identifier";
    EXPECT_EQ(logs.Infos()[0], "Inventory \"" + kPlainInventory + "\": the saved item \"" + kScroll +
                                   "\" is not in the content table and is dropped");
}

TEST_F(InventoryTest, AnItemNamingATableAssetThatIsNoCreatorFailsTheQueryAfterTheOthersRestore) {
    auto inventory = Make(kPlainInventory);
    try {
        // The bad entry comes first, which shows that its failure is held back until the potion
        // after it has been restored.
        Restore("{\"itemStates\":[" + ItemState(kNotACreator, 1) + "," + ItemState(kPotion, 6) + "]}",
                *inventory);
        FAIL() << "the failure reaches the profile's restore";
    } catch (const Platform::NullReferenceException& error) {
        EXPECT_STREQ(error.what(), "No result for query");
        // what() gives the general message, while Describe yields the cause with the identifier in
        // it.
        EXPECT_EQ(
            Platform::Log::Describe(error),
            "an item names \"" + kNotACreator + "\", an asset of the content table that makes no items");
    }
    EXPECT_EQ(Names(*inventory), std::vector<std::string>{"potion:6"});
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(InventoryTest, SeveralItemsOfOneCreatorComeBackInOrderWithTheirStates) {
    // Of the seven saved items, default:2 goes into the default item and the first hammer into the
    // default hammer. The other five, potion:1, potion:3, default:4, potion:5 and the second
    // hammer, are made anew behind them in saved order.
    auto saved = Make(kDefaultsInventory);
    saved->Add<ChargedItem>(Item(kPotion)).charges = 1;
    saved->Add<ChargedItem>(Item(kDefaultItem)).charges = 2;
    saved->Add<ChargedItem>(Item(kPotion)).charges = 3;
    saved->Add<ChargedItem>(Item(kDefaultItem)).charges = 4;
    saved->Add<ChargedItem>(Item(kPotion)).charges = 5;
    saved->Add(Item(kHammer));
    saved->Add(Item(kHammer));
    auto restored = Make(kDefaultsInventory);
    Restore(*saved, *restored);
    // The first saved default goes into the default item, the next into a new one.
    EXPECT_EQ(Names(*restored), (std::vector<std::string>{"default:2", "hammer", "potion:1", "potion:3",
                                                          "default:4", "potion:5", "hammer"}));
    // Saving the restored inventory and restoring again changes nothing.
    auto again = Make(kDefaultsInventory);
    // The restored order already has the defaults in front, so a second round moves nothing.
    Restore(*restored, *again);
    EXPECT_EQ(Names(*again), Names(*restored));
    EXPECT_EQ(again->GetPayload().Peek(), restored->GetPayload().Peek());
}

TEST_F(InventoryTest, AnExclusiveInventoryKeepsTwoReadyItemsOfOneCreator) {
    auto saved = Make(kExclusiveInventory);
    saved->Add<ChargedItem>(Item(kPotion)).charges = 8;
    // A ready item gets past the exclusive rule, so a saved text can hold two items of one
    // creator. The restore must take both, or the second potion would be lost on loading.
    auto ready = Item(kPotion).Create<ChargedItem>();
    ready->charges = 9;
    saved->Add(std::move(ready));
    auto restored = Make(kExclusiveInventory);
    Restore(*saved, *restored);
    EXPECT_EQ(Names(*restored), (std::vector<std::string>{"potion:8", "potion:9"}));
}

TEST_F(InventoryTest, AFailingItemStateStopsNoOtherItemAndIsReported) {
    auto inventory = Make(kPlainInventory);
    // The entry itself is valid JSON; what can't be parsed is the item's own state, a lone opening
    // brace.
    const std::string broken = "{\"id\":{\"_guid\":\"" + kPotion + "\"},\"payload\":{\"_items\":[\"{\"]}}";
    try {
        // The broken potion stands between two good items. It has already been made when its state
        // fails, so it stays with the creator's 2 charges, and the default item after it is still
        // restored before the exception goes out.
        Restore("{\"itemStates\":[" + ItemState(kPotion, 1) + "," + broken + "," +
                    ItemState(kDefaultItem, 3) + "]}",
                *inventory);
        FAIL() << "the broken item's failure reaches the loader";
    } catch (const Platform::ArgumentException& error) {
        EXPECT_NE(std::string(error.what()).find("Invalid JSON"), std::string::npos) << error.what();
    }
    // The item whose state failed keeps what its creator gave it.
    EXPECT_EQ(Names(*inventory), (std::vector<std::string>{"potion:1", "potion:2", "default:3"}));
}

TEST_F(InventoryTest, ATextThatIsNotAStateChangesNothing) {
    auto inventory = Make(kPlainInventory);
    inventory->Add(Item(kHammer));
    events.clear();
    // The texts are one cut off, one with an object where the list belongs, and an empty one. Each
    // must be refused before the old items are dropped, so the hammer stays and no event is
    // raised.
    for (const std::string text : {"{\"itemStates\":", "{\"itemStates\":{}}", ""}) {
        EXPECT_THROW(Restore(text, *inventory), Platform::Exception) << text;
        EXPECT_EQ(Names(*inventory), std::vector<std::string>{"hammer"});
    }
    EXPECT_TRUE(events.empty());
}
