/*
 * Checks what happens when a value holder is given a new item: the item is tested against the
 * holder's requirements, compared with the stored one, stored, and then announced to subscribers.
 * The tests watch this through a subscriber that fills a list or raises a counter, so an
 * assignment that changes nothing shows up as a missing entry. The last tests fill holders from
 * JSON documents instead, which relies on the fixture having registered the types first.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "backbone/register_types.hpp"
#include "backbone/scriptable/providers/bool_provider.hpp"
#include "backbone/scriptable/providers/float_provider.hpp"
#include "backbone/scriptable/providers/scene_object_provider.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/core/errors.hpp"
#include "platform/scene/scene.hpp"
#include "tests/support/scene_context.hpp"

using namespace Tavrin::Kestrel::Backbone::Scriptable::Providers;
using Platform::Ref;
using Platform::SceneObject;

namespace {

/// Refuses negative numbers and counts how often it was asked.
class PositiveProvider : public FloatProvider {
public:
    // Mutable because the overridden check is const and still has to count its own calls.
    mutable int checks = 0;

protected:
    bool CheckItemRequirements(const float& item) const override {
        ++checks;
        return item >= 0.0f;
    }
};

class ProviderTest : public ::testing::Test {
protected:
    void SetUp() override { ::Kestrel::Backbone::RegisterBackboneTypes(); }
};

}  // namespace

TEST_F(ProviderTest, OnlyADifferentItemRaisesItemChangedAfterTheStore) {
    FloatProvider provider;
    std::vector<float> seen;
    provider.ItemChanged().Subscribe([&] { seen.push_back(provider.Item()); });
    provider.AssignItem(0.0f);  // equal to the empty item
    provider.AssignItem(2.0f);
    provider.AssignItem(2.0f);
    // NaN is unequal to itself under ==, so a plain comparison would announce both of these. Just
    // the first one is announced, which leaves 2 and NaN in the list.
    provider.AssignItem(std::numeric_limits<float>::quiet_NaN());
    provider.AssignItem(std::numeric_limits<float>::quiet_NaN());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], 2.0f);
    EXPECT_TRUE(std::isnan(seen[1]));
}

TEST_F(ProviderTest, RejectedItemFailsAndChangesNothing) {
    PositiveProvider provider;
    int changes = 0;
    provider.ItemChanged().Subscribe([&] { ++changes; });
    provider.AssignItem(1.0f);
    try {
        provider.AssignItem(-1.0f);
        FAIL() << "expected a refusal";
    } catch (const Platform::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Item requirements was not fitted");
    }
    EXPECT_EQ(provider.Item(), 1.0f);
    EXPECT_EQ(changes, 1);
    provider.AssignItem(1.0f);  // unchanged, still checked
    // The calls with 1, -1 and 1 again make three checks, so the requirement is tested before an
    // equal item is dropped.
    EXPECT_EQ(provider.checks, 3);
}

TEST_F(ProviderTest, SubscriberFailureReachesTheAssigner) {
    FloatProvider provider;
    // A subscriber's exception travels out through AssignItem, and the new item isn't rolled back.
    provider.ItemChanged().Subscribe([] { throw Platform::InvalidOperationException("listener failed"); });
    EXPECT_THROW(provider.AssignItem(3.0f), Platform::InvalidOperationException);
    EXPECT_EQ(provider.Item(), 3.0f);  // stored before the notification
}

TEST_F(ProviderTest, SceneObjectItemsCompareByIdentityAndDestroyedReadsAsNone) {
    KestrelTest::SceneContext context;
    auto& first = context.GetScene().CreateObject("first");
    auto& second = context.GetScene().CreateObject("second");
    SceneObjectProvider provider;
    int changes = 0;
    provider.ItemChanged().Subscribe([&] { ++changes; });
    provider.AssignItem(nullptr);
    EXPECT_EQ(changes, 0);
    provider.AssignItem(Ref<SceneObject>(&first));
    provider.AssignItem(Ref<SceneObject>(&first));
    provider.AssignItem(Ref<SceneObject>(&second));
    EXPECT_EQ(changes, 2);
    // Destroying the held object announces nothing: the item just starts to read as none and the
    // count stays at 2.
    context.GetScene().Destroy(second);
    EXPECT_FALSE(provider.Item());
    provider.AssignItem(nullptr);  // a destroyed object already counts as none
    EXPECT_EQ(changes, 2);
}

TEST_F(ProviderTest, SwitchFlipsTheFlagEveryCall) {
    BoolProvider provider;
    std::vector<bool> seen;
    provider.ItemChanged().Subscribe([&] { seen.push_back(provider.Item()); });
    provider.Switch();
    provider.Switch();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(ProviderTest, LoadInstallsTheInitialItemOnlyWhenAsked) {
    struct Case {
        const char* fields;
        bool item;
        float number;
    };
    // An initial item alone has no effect. With the second field false or absent, the providers
    // keep false and 0.
    const Case cases[] = {
        {R"("_initialItem": true, "_shouldInitializeItem": true)", true, 2.5f},
        {R"("_initialItem": true, "_shouldInitializeItem": false)", false, 0.0f},
        {R"("_initialItem": true)", false, 0.0f},
    };
    for (const auto& c : cases) {
        std::string flag = std::string(R"({"_type":"BoolProvider","_id":{"_guid":"b"},)") + c.fields + "}";
        std::string number = std::string(R"({"_type":"FloatProvider","_id":{"_guid":"f"},)") + c.fields + "}";
        // The number document reuses the boolean fields with their first true turned into 2.5.
        // That is normally the one before a comma; in the last case the initial item ends the
        // object, so "true}" is tried. Replacing four characters leaves the comma or brace in
        // place.
        auto at = number.find("true,");
        if (at != std::string::npos)
            number.replace(at, 4, "2.5");
        else if ((at = number.find("true}")) != std::string::npos)
            number.replace(at, 4, "2.5");
        Platform::AssetDatabase assets;
        assets.LoadDocuments({{"flag.asset.json", flag}, {"number.asset.json", number}});
        EXPECT_EQ(assets.Find<BoolProvider>("b")->Item(), c.item) << c.fields;
        EXPECT_EQ(assets.Find<FloatProvider>("f")->Item(), c.number) << number;
    }
}

TEST_F(ProviderTest, ProviderAssetCannotNameASceneObject) {
    Platform::AssetDatabase assets;
    try {
        // The text is taken as a scene path, and no object answers to it during an asset load. The
        // error gathers the document name, the field and the path.
        assets.LoadDocuments(
            {{"objects.asset.json",
              R"({"_type":"SceneObjectProvider","_id":{"_guid":"s"},"_initialItem":"Player"})"}});
        FAIL() << "expected a load error";
    } catch (const Platform::AssetLoadError& error) {
        EXPECT_STREQ(error.what(),
                     "Cannot load assets:\n  objects.asset.json: field '_initialItem': the path \"Player\" "
                     "names nothing");
    }
}
