/*
 * Exercises components that hand a scene item to a provider at a chosen moment of their life. Each
 * test wires an assigner to a provider and an item, then drives the scene by activating, enabling,
 * stepping or destroying, and looks at what the provider holds. Wiring is mostly done on an
 * inactive holder, because activation can trigger the write at once. Errors raised in a hook show
 * up in the scene context's log instead of reaching the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backbone/register_types.hpp"
#include "backbone/scriptable/providers/audio_listener_assigner.hpp"
#include "backbone/scriptable/providers/camera_assigner.hpp"
#include "backbone/scriptable/providers/scene_object_assigner.hpp"
#include "backbone/scriptable/providers/transform_assigner.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene_data/field_codecs.hpp"
#include "tests/support/scene_context.hpp"

using namespace Tavrin::Kestrel::Backbone::Scriptable::Providers;
using namespace Platform;

namespace {

/// Counts every write attempt: the requirements test runs on each `AssignItem`.
class CountingProvider : public SceneObjectProvider {
public:
    // Mutable because the requirements check that increments it is const.
    mutable int writes = 0;

protected:
    bool CheckItemRequirements(const Ref<SceneObject>& item) const override {
        (void)item;
        ++writes;
        return true;
    }
};

// Turns down whatever it is offered, which makes an assigner's write fail inside its hook.
class RefusingProvider : public SceneObjectProvider {
protected:
    bool CheckItemRequirements(const Ref<SceneObject>&) const override { return false; }
};

class AssignerTest : public ::testing::Test {
protected:
    // Runs before each test, so when one process runs several tests the same types are registered
    // repeatedly and registration must tolerate that.
    void SetUp() override { ::Kestrel::Backbone::RegisterBackboneTypes(); }
    KestrelTest::SceneContext context;
    // Initialised from the context, so it has to stay declared after it.
    Scene& scene = context.GetScene();
};

}  // namespace

TEST_F(AssignerTest, EachMethodWritesAtItsOwnMoments) {
    struct Case {
        AssigningMethod method;
        std::vector<int> writesAfter;  // create, enable, frame 1, frame 2, disable, enable again, destroy
    };
    // Each column is a running total, not the writes of that step. For AtEnable, 0, 1, 1, 1, 1, 2,
    // 2 means one write at the first enable and one more at the second.
    const Case cases[] = {
        {AssigningMethod::AtCreation, {1, 1, 1, 1, 1, 1, 1}},
        {AssigningMethod::AtEnable, {0, 1, 1, 1, 1, 2, 2}},
        {AssigningMethod::AtFirstFrame, {0, 0, 1, 1, 1, 1, 1}},
        {AssigningMethod::EveryFrame, {0, 0, 1, 2, 2, 2, 2}},
        {AssigningMethod::AtDisable, {0, 0, 0, 0, 1, 1, 2}},
        {AssigningMethod::AtDestruction, {0, 0, 0, 0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        // A new provider for each case starts the count at 0, and it outlives the holder destroyed
        // further down.
        CountingProvider provider;
        auto& item = scene.CreateObject("item");
        auto& holder = scene.CreateObject("holder");
        // Keeps the creation hook from running until method, provider and item are set; otherwise
        // the AtCreation case would write without a provider.
        holder.SetActive(false);
        auto& assigner = holder.AddComponent<SceneObjectAssigner>();
        assigner.SetAssigningMethod(c.method);
        assigner.SetRelatedProvider(&provider);
        assigner.SetRelatedSceneObject(Ref<SceneObject>(&item));
        // Disabled so that activation alone counts as creation and enabling becomes a separate
        // moment to measure.
        assigner.SetEnabled(false);

        std::vector<int> writes;
        holder.SetActive(true);  // created, still disabled
        writes.push_back(provider.writes);
        assigner.SetEnabled(true);
        writes.push_back(provider.writes);
        context.Step();
        writes.push_back(provider.writes);
        context.Step();
        writes.push_back(provider.writes);
        assigner.SetEnabled(false);
        writes.push_back(provider.writes);
        assigner.SetEnabled(true);
        writes.push_back(provider.writes);
        // The assigner is enabled here, so destroying its holder disables it first. That explains
        // why AtDisable goes from 1 to 2 in the last column.
        scene.Destroy(holder);
        writes.push_back(provider.writes);
        EXPECT_EQ(writes, c.writesAfter) << "method " << static_cast<int>(c.method);
        // Also holds after the holder is destroyed: the provider keeps the item it was last given.
        EXPECT_EQ(provider.Item().Get(), provider.writes > 0 ? &item : nullptr)
            << "no moment clears the provider";
        scene.Destroy(item);
        context.Step();
    }
    EXPECT_TRUE(context.Logs().Errors().empty());
}

TEST_F(AssignerTest, EveryFrameRaisesItemChangedOnlyWhenTheItemDiffers) {
    SceneObjectProvider provider;
    int changes = 0;
    provider.ItemChanged().Subscribe([&] { ++changes; });
    auto& first = scene.CreateObject("first");
    auto& second = scene.CreateObject("second");
    auto& assigner = scene.CreateObject("holder").AddComponent<SceneObjectAssigner>();
    assigner.SetAssigningMethod(AssigningMethod::EveryFrame);
    assigner.SetRelatedProvider(&provider);
    assigner.SetRelatedSceneObject(Ref<SceneObject>(&first));
    // The holder is already active, but this method waits for a frame, so nothing has been written
    // yet.
    EXPECT_EQ(changes, 0);
    context.Step();
    EXPECT_EQ(changes, 1);
    // Five more frames offer the same item, and none of them raises the event.
    context.Step(5);
    EXPECT_EQ(changes, 1);
    assigner.SetRelatedSceneObject(Ref<SceneObject>(&second));
    context.Step(3);
    EXPECT_EQ(changes, 2);
    scene.Destroy(second);  // provider and assigner both read none now: nothing differs
    context.Step(3);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(provider.Item());
}

TEST_F(AssignerTest, TwoAssignersLeaveWhicheverWroteLast) {
    SceneObjectProvider provider;
    auto& first = scene.CreateObject("first");
    auto& second = scene.CreateObject("second");
    for (SceneObject* item : {&first, &second}) {
        auto& holder = scene.CreateObject("holder");
        holder.SetActive(false);
        auto& assigner = holder.AddComponent<SceneObjectAssigner>();
        // No method is set, so the test relies on the default one writing when the holder is
        // activated.
        assigner.SetRelatedProvider(&provider);
        assigner.SetRelatedSceneObject(Ref<SceneObject>(item));
        holder.SetActive(true);
    }
    // The holders are activated in loop order, so the write of the second item comes last and
    // replaces the first.
    EXPECT_EQ(provider.Item().Get(), &second);
}

TEST_F(AssignerTest, EveryAssignerWritesItsOwnKindOfItem) {
    auto& node = scene.CreateObject("node");
    auto& listener = node.AddComponent<AudioListener>();
    auto& camera = node.AddComponent<Camera>();

    auto& holder = scene.CreateObject("holder");
    // One activation at the end fires the four assigners together, after each has its provider and
    // item.
    holder.SetActive(false);
    AudioListenerProvider listeners;
    CameraProvider cameras;
    SceneObjectProvider objects;
    TransformProvider transforms;
    auto& a = holder.AddComponent<AudioListenerAssigner>();
    a.SetRelatedProvider(&listeners);
    a.SetRelatedItem(Ref<AudioListener>(&listener));
    auto& c = holder.AddComponent<CameraAssigner>();
    c.SetRelatedProvider(&cameras);
    c.SetRelatedCamera(Ref<Camera>(&camera));
    auto& o = holder.AddComponent<SceneObjectAssigner>();
    o.SetRelatedProvider(&objects);
    o.SetRelatedSceneObject(Ref<SceneObject>(&node));
    auto& t = holder.AddComponent<TransformAssigner>();
    t.SetRelatedProvider(&transforms);
    t.SetRelatedTransform(Ref<Transform>(&node.GetTransform()));
    holder.SetActive(true);

    EXPECT_EQ(listeners.Item().Get(), &listener);
    EXPECT_EQ(cameras.Item().Get(), &camera);
    EXPECT_EQ(objects.Item().Get(), &node);
    EXPECT_EQ(transforms.Item().Get(), &node.GetTransform());
    // Destroying the object takes its components along, and the providers then read as empty
    // without any assigner writing to them.
    scene.Destroy(node);
    EXPECT_FALSE(listeners.Item());
    EXPECT_FALSE(transforms.Item());
}

TEST_F(AssignerTest, FailingHookIsLoggedAndTheSceneGoesOn) {
    RefusingProvider refusing;
    auto& refused = scene.CreateObject("refused");
    refused.SetActive(false);
    auto& assigner = refused.AddComponent<SceneObjectAssigner>();
    assigner.SetRelatedProvider(&refusing);
    // No item is set, yet the requirements check still runs: the first expected error is its
    // refusal. This activation has to come before the unwired assigner for the log order to match.
    refused.SetActive(true);
    scene.CreateObject("unwired").AddComponent<SceneObjectAssigner>();  // no provider
    context.Step();
    // Exactly two entries, one for each assigner: the frame stepped after the failures adds no
    // repeats.
    EXPECT_EQ(context.Logs().Errors(),
              (std::vector<std::string>{
                  "InvalidOperationException: Item requirements was not fitted",
                  "NullReferenceException: Object reference not set to an instance of an object."}));
}

TEST_F(AssignerTest, ProviderUnloadedBeforeTheAssignerReadsAsNone) {
    // Held by a unique_ptr so that the test can destroy the provider while the assigner still
    // refers to it.
    auto provider = std::make_unique<SceneObjectProvider>();
    auto& holder = scene.CreateObject("holder");
    holder.SetActive(false);
    auto& assigner = holder.AddComponent<SceneObjectAssigner>();
    assigner.SetAssigningMethod(AssigningMethod::AtDestruction);
    assigner.SetRelatedProvider(provider.get());
    holder.SetActive(true);
    provider.reset();
    // The assigner notices that its provider is gone and returns null instead of a stale pointer.
    EXPECT_EQ(assigner.RelatedProvider(), nullptr);
    // The write due at destruction finds no provider, so it ends in a logged null reference error.
    scene.Destroy(holder);
    EXPECT_EQ(context.Logs().Errors(),
              (std::vector<std::string>{
                  "NullReferenceException: Object reference not set to an instance of an object."}));
}

namespace {

/// Resolves asset identifiers in a database and paths as scene object paths.
class SceneResolver : public ReferenceResolver {
public:
    // Keeps references only, so the scene and the database must outlive the resolver.
    SceneResolver(Scene& scene, AssetDatabase& assets) : _scene(scene), _assets(assets) {}
    Object* ResolveAsset(const std::string& guid) const override { return _assets.FindByGuid(guid); }
    Object* ResolvePath(const std::string& path) const override { return _scene.Find(path); }

private:
    Scene& _scene;
    AssetDatabase& _assets;
};

// Sets fields through the type registry, much as a scene loader would. The ASSERT macros need a
// void function and leave only this one when they fail, so the calling test carries on after a
// failed lookup.
void ReadFields(Object& target, const Json& fields, const ReferenceResolver& resolver) {
    const TypeInfo* type = TypeRegistry::Instance().FindFor(target);
    ASSERT_NE(type, nullptr);
    for (const auto& item : fields.items()) {
        const FieldInfo* field = type->Field(item.key());
        ASSERT_NE(field, nullptr) << item.key();
        field->read(target, item.value(), ReadContext{&resolver, true});
    }
}

}  // namespace

TEST_F(AssignerTest, AuthoredAssignersAreReadAndCopiedWithTheirTemplate) {
    AssetDatabase assets;
    // The ids "t" and "o" are what the "_relatedProvider" fields below refer to.
    assets.LoadDocuments({{"nodes.asset.json", R"({"_type":"TransformProvider","_id":{"_guid":"t"}})"},
                          {"objects.asset.json", R"({"_type":"SceneObjectProvider","_id":{"_guid":"o"}})"}});
    auto* transforms = assets.Find<TransformProvider>("t");
    auto* objects = assets.Find<SceneObjectProvider>("o");

    SceneResolver resolver(scene, assets);
    auto& original = scene.CreateObject("template");
    // The template stays inactive throughout, so its own assigners never write and whatever the
    // providers hold must come from the copy.
    original.SetActive(false);
    scene.CreateObject("marker", &original.GetTransform());
    auto& byNode = original.AddComponent<TransformAssigner>();
    ReadFields(
        byNode,
        ParseJson(R"({"_assigningMethod":1,"_relatedProvider":"t","_relatedTransform":"template/marker"})"),
        resolver);
    auto& byObject = original.AddComponent<SceneObjectAssigner>();
    // The method is left out here, so this assigner keeps its default.
    ReadFields(byObject, ParseJson(R"({"_relatedProvider":"o","_relatedSceneObject":"template/marker"})"),
               resolver);
    // The stored number 1 selects AtEnable.
    EXPECT_EQ(byNode.GetAssigningMethod(), AssigningMethod::AtEnable);

    SceneObject& copy = scene.Instantiate(original);
    // The copy starts inactive like its template; activating it triggers both writes.
    copy.SetActive(true);
    SceneObject* copiedMarker = copy.FindChild("marker");
    ASSERT_NE(copiedMarker, nullptr);
    // The reference to the marker inside the template now points to the copy's own marker, while
    // the provider, an asset outside the template, is still the same object.
    EXPECT_EQ(transforms->Item().Get(), &copiedMarker->GetTransform());
    EXPECT_EQ(objects->Item().Get(), copiedMarker);
    EXPECT_TRUE(context.Logs().Errors().empty());
}

TEST_F(AssignerTest, AssigningMomentOutsideTheListIsAFieldError) {
    auto& assigner = scene.CreateObject("holder").AddComponent<SceneObjectAssigner>();
    const FieldInfo* field = TypeRegistry::Instance().FindFor(assigner)->Field("_assigningMethod");
    // The nearest values on either side of the accepted range 0 to 5.
    for (int stored : {-1, 6}) {
        try {
            field->read(assigner, Json(stored), ReadContext{});
            // ADD_FAILURE records the problem and lets the loop go on to the other value, where
            // FAIL would leave the test.
            ADD_FAILURE() << stored;
        } catch (const FieldError& error) {
            EXPECT_EQ(std::string(error.what()), "field '_assigningMethod': " + std::to_string(stored) +
                                                     " names no assigning moment (0 to 5)");
        }
    }
    // The highest accepted number is read as AtDestruction and written back as the same plain
    // integer, so a stored value survives a round trip.
    field->read(assigner, Json(5), ReadContext{});
    EXPECT_EQ(assigner.GetAssigningMethod(), AssigningMethod::AtDestruction);
    Json written;
    field->write(assigner, written, WriteContext{});
    EXPECT_EQ(written, Json(5));
}
