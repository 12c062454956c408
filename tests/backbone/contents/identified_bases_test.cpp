/*
 * Checks the base classes that give objects, behaviours and assets an identifier, and the snapshot
 * pattern built on them. New instances generate an identifier, which stored data replaces on
 * loading. For snapshots, GetState fills a separate state object through Copy, and SetState writes
 * it back through Paste. The lamp and the counter run that cycle on an asset and on a plain
 * object.
 */
#include <gtest/gtest.h>

#include <string>

#include "backbone/contents/i_state.hpp"
#include "backbone/contents/identified_asset.hpp"
#include "backbone/contents/identified_behaviour.hpp"
#include "backbone/contents/identified_object.hpp"
#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/contents/saveable_asset.hpp"
#include "backbone/contents/saveable_object.hpp"
#include "backbone/register_types.hpp"
#include "backbone/serializer/serializer.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/scene_data/field_codecs.hpp"
#include "tests/support/scene_context.hpp"

using namespace Tavrin::Kestrel::Backbone;
using Identifiers::Id;
using Tavrin::Kestrel::BackBone::Contents::Lists::MainContentList;
using Serializer = Kestrel::Core::Backbone::Serializer;

namespace {

class Tag : public IdentifiedObject {
public:
    // Lets a test replace the generated identifier by a known one, so that the serialized text can
    // be compared exactly.
    void Rename(Identifiers::Id id) { SetIdentifier(std::move(id)); }
};

class Marker : public IdentifiedBehaviour {};

class Lamp;
/// A data asset that saves its own state (its brightness).
class LampState : public IState<Lamp, MainContentList> {
public:
    int brightness = 0;
    // Copy and Paste are only declared here because Lamp is still incomplete; their bodies read
    // its brightness and so follow its definition.
    void Copy(const Lamp& item) override;
    Lamp& Paste(Lamp& item, MainContentList& caretaker) const override;
};
class Lamp : public SaveableAsset<Lamp, LampState, MainContentList> {
public:
    int brightness = 3;
};
void LampState::Copy(const Lamp& item) {
    brightness = item.brightness;
}
Lamp& LampState::Paste(Lamp& item, MainContentList&) const {
    item.brightness = brightness;
    return item;
}

// The order is reversed compared with the lamp: the state is declared ahead and defined after
// Counter, so its methods can be written inline.
class CounterState;
class Counter : public SaveableObject<Counter, CounterState, MainContentList> {
public:
    int value = 0;
};
class CounterState : public IState<Counter, MainContentList> {
public:
    int value = 0;
    void Copy(const Counter& item) override { value = item.value; }
    // The list goes unused because a plain number needs no lookup to be restored.
    Counter& Paste(Counter& item, MainContentList&) const override {
        item.value = value;
        return item;
    }
};

}  // namespace

TEST(IdentifiedBases, EachStartsWithANewRegularIdentifier) {
    Tag a, b;
    Marker marker;
    IdentifiedAsset asset;
    EXPECT_NE(a.Id(), b.Id());
    EXPECT_EQ(a.Id().ToString().size(), 36u);
    EXPECT_EQ(marker.Id().ToString().size(), 36u);
    EXPECT_EQ(asset.AssetGuid(), asset.Id().ToString()) << "references can name an asset made in code";
    a.Rename(Id("chosen"));
    EXPECT_EQ(a.Id(), Id("chosen"));
    EXPECT_EQ(Serializer::Serialize(a), R"({"_id":{"_guid":"chosen"}})");
    // Constructing a Tag generates an identifier, so this also shows that the stored one, here
    // under the older key, overwrites it.
    Tag back = Serializer::Deserialize<Tag>(R"({"_id":{"Guid":"legacy"}})");
    EXPECT_EQ(back.Id(), Id("legacy"));
}

TEST(IdentifiedBases, AnAuthoredAssetKeepsItsStoredIdentifier) {
    // Registration has to come before loading, because the document names its class by the text in
    // `_type`.
    Kestrel::Backbone::RegisterBackboneTypes();
    Platform::AssetDatabase database;
    database.LoadDocuments(
        {{"t.asset.json", R"({"_type":"MainContentList","_id":{"_guid":"stored-id"},"_items":[]})"}});
    auto* table = database.Find<MainContentList>("stored-id");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Id(), Id("stored-id"));
    // The expected text has a space after the colon although the loaded document had none, so the
    // writer applies its own layout.
    EXPECT_NE(database.Write(*table).find("\"_guid\": \"stored-id\""), std::string::npos);
}

TEST(Mementos, SnapshotAndApplyBack) {
    MainContentList table;
    Lamp lamp;
    // Taken while brightness is still the default 3. The change to 9 must not reach the snapshot,
    // so applying it brings 3 back.
    LampState state = lamp.GetState();
    lamp.brightness = 9;
    lamp.SetState(state, table);
    EXPECT_EQ(lamp.brightness, 3);

    Counter counter;
    counter.value = 4;
    CounterState snapshot = counter.GetState();
    counter.value = 8;
    EXPECT_EQ(snapshot.value, 4) << "a snapshot shares nothing with its object";
    counter.SetState(snapshot, table);
    EXPECT_EQ(counter.value, 4);
}
