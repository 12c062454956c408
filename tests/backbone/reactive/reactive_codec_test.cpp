/*
 * Exercises reactive cells as serialised fields of a component and a data asset. The two types are
 * registered by a static object during static initialisation, so test bodies can look up their
 * fields by name. Values then travel from JSON through the field's read function into the cell and
 * back out through write, or from one object to its copy in the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backbone/reactive/reactive_codec.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene_data/field_codecs.hpp"
#include "tests/support/scene_context.hpp"

using Tavrin::Kestrel::Backbone::RX::Reactive::Reactive;
using namespace Platform;

namespace {

class Gauge : public Component {
public:
    Reactive<float> level{1.0f};
    Reactive<Ref<SceneObject>> focus;
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("level", &Gauge::level);
        f.Add("focus", &Gauge::focus);
    }
};

class Switchboard : public DataAsset {
public:
    Reactive<bool> lit{false};
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("lit", &Switchboard::lit);
    }
};

// The constructor does the registering, so the one namespace-scope instance is enough. The strings
// are the names that registry lookups and the "_type" entry of a document use.
struct RegisterTypes {
    RegisterTypes() {
        RegisterType<Gauge>("ReactiveCodecGauge");
        RegisterType<Switchboard>("ReactiveCodecSwitchboard");
    }
} registerTypes;

}  // namespace

TEST(ReactiveCodec, StoredValueIsTakenWithoutNotifyingOrTransforming) {
    KestrelTest::SceneContext context;
    auto& gauge = context.GetScene().CreateObject("g").AddComponent<Gauge>();
    int notifications = 0;
    gauge.level.ValueSet().Subscribe([&](const float&) { ++notifications; });
    gauge.level.ValueChanged().Subscribe([&](const float&) { ++notifications; });
    // The transform would turn 2.5 into 250, so finding exactly 2.5 after the read shows that
    // loading goes around it.
    gauge.level.SetValueSetHandler([](const float& value) { return value * 100.0f; });

    const TypeInfo* type = TypeRegistry::Instance().FindFor(gauge);
    ASSERT_NE(type, nullptr);
    type->Field("level")->read(gauge, Json(2.5), ReadContext{});
    EXPECT_EQ(gauge.level.Value(), 2.5f);
    EXPECT_EQ(notifications, 0);

    Json written;
    type->Field("level")->write(gauge, written, WriteContext{});
    // The cell is written as the bare number, with no object wrapped around it.
    EXPECT_EQ(DumpJson(written), "2.5");
}

TEST(ReactiveCodec, WrongStoredTypeIsAFieldError) {
    Gauge gauge;
    const TypeInfo* type = TypeRegistry::Instance().Find("ReactiveCodecGauge");
    try {
        type->Field("level")->read(gauge, Json("loud"), ReadContext{});
        // Reached only if read returns normally; FAIL also leaves the test at once.
        FAIL() << "expected a field error";
    } catch (const FieldError& error) {
        EXPECT_STREQ(error.what(), "field 'level': expected a number, found a text");
    }
    // The rejected text leaves the initial value in place.
    EXPECT_EQ(gauge.level.Value(), 1.0f);
}

TEST(ReactiveCodec, AssetLoadsItsAuthoredCellValue) {
    AssetDatabase assets;
    assets.LoadDocuments({{"switchboard.asset.json",
                           R"({"_type":"ReactiveCodecSwitchboard","_id":{"_guid":"a1"},"lit":true})"}});
    auto* board = assets.Find<Switchboard>("a1");
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->lit.Value());
    // The search text has a space after the colon although the loaded document has none, so it
    // depends on the layout that Write produces.
    EXPECT_NE(assets.Write(*board).find("\"lit\": true"), std::string::npos);
}

TEST(ReactiveCodec, CopiedObjectTakesTheValueButNotTheSubscribers) {
    KestrelTest::SceneContext context;
    Scene& scene = context.GetScene();
    auto& original = scene.CreateObject("template");
    // The child sits under the template, so the copy gets a child of its own for the copied
    // reference to point to.
    auto& child = scene.CreateObject("child", &original.GetTransform());
    auto& gauge = original.AddComponent<Gauge>();
    gauge.level.SetValue(4.0f);
    gauge.focus.SetValue(Ref<SceneObject>(&child));
    int originalNotifications = 0;
    gauge.level.ValueChanged().Subscribe([&](const float&) { ++originalNotifications; });

    SceneObject& copy = scene.Instantiate(original);
    auto* copied = copy.GetComponent<Gauge>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->level.Value(), 4.0f);
    EXPECT_EQ(copied->focus.Value().Get(), copy.FindChild("child"));  // re-pointed into the copy
    EXPECT_FALSE(copied->level.ValueChanged().HasSubscribers());
    // Were the subscriber shared with the copy, this write would raise the original's count to 1.
    copied->level.SetValue(5.0f);
    EXPECT_EQ(originalNotifications, 0);
}
