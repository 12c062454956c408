/*
 * Tests a component that makes another object's transform follow its own, with the target taken
 * from a shared provider. The target is looked up once, when the component is created, and from
 * then on the component's world position, world rotation and local scale are copied to it as
 * frames are stepped. Destroying the component gives the target its earlier pose back. The fixture
 * places the target under a transformed parent, so that mixing up world and local values would
 * show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "backbone/register_types.hpp"
#include "backbone/scriptable/providers/transform_provider.hpp"
#include "backbone/scriptable/syncers/transform_syncer_for_scriptable_transform.hpp"
#include "platform/scene/scene.hpp"
#include "tests/support/scene_context.hpp"

using Tavrin::Kestrel::Backbone::TransformSyncerForScriptableTransform;
using Tavrin::Kestrel::Backbone::Scriptable::Providers::TransformProvider;
using namespace Platform;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " axis " << i;
}

void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected, const char* what) {
    // A quaternion and its negative describe the same rotation, and their dot product is then -1.
    // Taking the absolute value accepts both signs.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f) << what;
}

class SyncerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::Kestrel::Backbone::RegisterBackboneTypes();
        // The target sits under a moved, turned and scaled parent, so world and local differ.
        parent.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
        parent.GetTransform().SetRotation(Transform::FromEuler({0.0f, 90.0f, 0.0f}));
        parent.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
        // The parent must be placed first: the target's position and rotation are set in world
        // space, and moving the parent afterwards would carry the target along.
        target.GetTransform().SetPosition({4.0f, 0.0f, -1.0f});
        target.GetTransform().SetRotation(Transform::FromEuler({10.0f, 20.0f, 30.0f}));
        target.GetTransform().SetLocalScale({0.5f, 1.0f, 1.5f});
        // Read back as the expected values for restoring: position and rotation in world space,
        // scale in local space.
        startPosition = target.GetTransform().Position();
        startRotation = target.GetTransform().Rotation();
        startScale = target.GetTransform().LocalScale();
        provider.AssignItem(Ref<Transform>(&target.GetTransform()));
    }

    TransformSyncerForScriptableTransform& MakeSyncer() {
        auto& object = scene.CreateObject("syncer");
        // Kept inactive until the provider and the pose are set, because the target is resolved
        // during creation, which activation triggers.
        object.SetActive(false);
        auto& syncer = object.AddComponent<TransformSyncerForScriptableTransform>();
        syncer.SetProvider(&provider);
        object.GetTransform().SetPosition({-3.0f, 5.0f, 7.0f});
        object.GetTransform().SetRotation(Transform::FromEuler({0.0f, -45.0f, 0.0f}));
        object.GetTransform().SetLocalScale({3.0f, 3.0f, 3.0f});
        object.SetActive(true);
        return syncer;
    }

    // The order of these members matters: the scene comes from the context, and the target needs
    // its parent's transform.
    KestrelTest::SceneContext context;
    Scene& scene = context.GetScene();
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& target = scene.CreateObject("target", &parent.GetTransform());
    TransformProvider provider;
    glm::vec3 startPosition{};
    glm::quat startRotation{};
    glm::vec3 startScale{};
};

}  // namespace

TEST_F(SyncerTest, TargetFollowsTheSyncerAfterUpdates) {
    auto& syncer = MakeSyncer();
    // The target is already cached here, although its pose is not touched until a frame has been
    // stepped.
    EXPECT_EQ(syncer.CachedTarget().Get(), &target.GetTransform());
    ExpectNear(target.GetTransform().Position(), startPosition, "nothing moves before the first frame");
    context.Step();
    const Transform& own = syncer.GetTransform();
    ExpectNear(target.GetTransform().Position(), own.Position(), "world position");
    ExpectSameRotation(target.GetTransform().Rotation(), own.Rotation(), "world rotation");
    ExpectNear(target.GetTransform().LocalScale(), own.LocalScale(), "local scale");

    syncer.Owner().GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
    context.Step();
    ExpectNear(target.GetTransform().Position(), {0.0f, -1.0f, 0.0f}, "follows every frame");
}

TEST_F(SyncerTest, DestroyingTheSyncerPutsTheTargetsPoseBack) {
    auto& syncer = MakeSyncer();
    // Several frames overwrite the target before the syncer goes, so the pose put back must have
    // been saved before the first of them.
    context.Step(3);
    scene.Destroy(syncer.Owner());
    ExpectNear(target.GetTransform().Position(), startPosition, "position");
    ExpectSameRotation(target.GetTransform().Rotation(), startRotation, "rotation");
    ExpectNear(target.GetTransform().LocalScale(), startScale, "scale");
    EXPECT_TRUE(context.Logs().Errors().empty());
}

TEST_F(SyncerTest, TargetIsResolvedOnceOnCreation) {
    auto& syncer = MakeSyncer();
    auto& other = scene.CreateObject("other");
    // Comes after creation, so it has no effect on the syncer, which keeps the target it cached.
    provider.AssignItem(Ref<Transform>(&other.GetTransform()));
    context.Step();
    EXPECT_EQ(syncer.CachedTarget().Get(), &target.GetTransform());
    ExpectNear(other.GetTransform().Position(), {0.0f, 0.0f, 0.0f}, "the provider's new item is left alone");
    ExpectNear(target.GetTransform().Position(), syncer.GetTransform().Position(),
               "the first target still follows");
}

TEST_F(SyncerTest, MissingOrDestroyedTargetIsLeftAlone) {
    provider.AssignItem(nullptr);
    auto& idle = MakeSyncer();
    // Creation logs the single error. Three frames and the destruction without a target must add
    // nothing to it.
    context.Step(3);
    scene.Destroy(idle.Owner());
    EXPECT_EQ(context.Logs().Errors(),
              (std::vector<std::string>{
                  "NullReferenceException: Object reference not set to an instance of an object."}));

    // Drops the error from the first half, so that the final check covers just the case of a
    // target destroyed while it is followed.
    context.Logs().Clear();
    provider.AssignItem(Ref<Transform>(&target.GetTransform()));
    auto& syncer = MakeSyncer();
    context.Step();
    scene.Destroy(target);
    context.Step();
    scene.Destroy(syncer.Owner());
    context.Step();
    EXPECT_TRUE(context.Logs().Errors().empty());
}
