#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "tests/platform/physics/physics_scenes.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using namespace PhysicsScenes;
using KestrelTest::SceneContext;

namespace {

/// A fruit as the game builds them: a root object whose first child carries the body and collider.
SceneObject& Fruit(Scene& scene, const std::string& name, const glm::vec3& at) {
    SceneObject& root = scene.CreateObject(name);
    root.GetTransform().SetPosition(at);
    SceneObject& body = scene.CreateObject("body", &root.GetTransform());
    body.AddComponent<SphereCollider>().SetRadius(0.05f);
    body.AddComponent<Rigidbody>().SetMass(0.2f);
    return root;
}

bool InBox(const glm::vec3& p) {
    return p.x > -0.2f && p.x < 0.2f && p.z > -0.2f && p.z < 0.2f && p.y > 0.0f;
}

}  // namespace

TEST(Carrying, AFruitTakenFromABoxFollowsTheHandAndFallsBackWhenReleased) {
    SceneContext context;
    Scene& scene = context.GetScene();
    WalledBox(scene, {0, 0.1f, 0}, {0.4f, 0.2f, 0.4f}, 0.01f, false);
    std::vector<SceneObject*> fruits;
    for (int i = 0; i < 3; ++i)
        fruits.push_back(&Fruit(scene, "fruit" + std::to_string(i), {0.01f * i, 0.3f + 0.12f * i, 0}));
    SceneObject& hand = scene.CreateObject("hand");
    hand.GetTransform().SetPosition({1, 1, 0});
    context.RunFor(3.0);

    // Take: the first body and collider of the fruit's tree, then into the hand at local zero.
    SceneObject& taken = *fruits[0];
    taken.GetComponentInChildren<Rigidbody>()->SetIsKinematic(true);
    taken.GetComponentInChildren<Collider>()->SetEnabled(false);
    taken.GetTransform().SetParent(&hand.GetTransform(), false);
    taken.GetTransform().SetLocalPosition({0, 0, 0});
    // Physics leaves a carried fruit where its hand puts it: its body keeps its place in the fruit.
    Transform& carried = taken.GetComponentInChildren<Rigidbody>()->GetTransform();
    glm::vec3 local = carried.LocalPosition();
    glm::quat turn = carried.LocalRotation();
    glm::vec3 offset = carried.Position() - hand.GetTransform().Position();
    for (int i = 0; i < 50; ++i) {
        hand.GetTransform().SetPosition({1.0f + 0.02f * static_cast<float>(i), 1, 0});
        context.Step();
        ASSERT_EQ(carried.LocalPosition(), local);
        ASSERT_EQ(carried.LocalRotation(), turn);
    }
    glm::vec3 moved = carried.Position() - hand.GetTransform().Position() - offset;
    EXPECT_LT(glm::length(moved), 1e-5f);
    for (int i = 1; i < 3; ++i)
        EXPECT_TRUE(InBox(fruits[i]->GetTransform().GetChild(0).Position())) << i;

    // Release over the box: it falls from rest and lands among the others.
    taken.GetTransform().SetParent(nullptr, true);
    taken.GetTransform().SetPosition({0, 0.5f, 0});
    taken.GetComponentInChildren<Collider>(true)->SetEnabled(true);
    taken.GetComponentInChildren<Rigidbody>()->SetIsKinematic(false);
    context.RunFor(3.0);
    for (SceneObject* fruit : fruits) {
        glm::vec3 p = fruit->GetTransform().GetChild(0).Position();
        EXPECT_TRUE(InBox(p)) << fruit->Name() << " at " << p.x << ", " << p.y << ", " << p.z;
        EXPECT_LT(p.y, 0.2f) << fruit->Name();
    }
}
