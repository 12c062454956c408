/*
 * Checks the axis-aligned box arithmetic first, then the boxes that colliders report in world
 * space, and last the joined box of a whole object tree. The later tests build small node
 * hierarchies and never step the simulation, so the results come straight from the transforms as
 * they were set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/bounds.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/plane_collider.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using KestrelTest::SceneContext;

TEST(Bounds, GrowsAndTests) {
    Bounds bounds({1, 2, 3}, {2, -4, 6});  // sizes are lengths whatever their sign
    EXPECT_EQ(bounds.Extents(), glm::vec3(1, 2, 3));
    EXPECT_EQ(bounds.Min(), glm::vec3(0, 0, 0));
    EXPECT_EQ(bounds.Max(), glm::vec3(2, 4, 6));
    bounds.Encapsulate(glm::vec3(-2, 1, 1));
    // Only the low x side moves, from 0 to -2; the high corner stays at (2, 4, 6), which puts the
    // centre at (0, 2, 3).
    EXPECT_EQ(bounds.Min(), glm::vec3(-2, 0, 0));
    EXPECT_EQ(bounds.Center(), glm::vec3(0, 2, 3));
    EXPECT_TRUE(bounds.Contains({2, 4, 6}));  // the surface is inside
    EXPECT_FALSE(bounds.Contains({2.01f, 4, 6}));
    EXPECT_TRUE(bounds.Intersects(Bounds::FromMinMax({2, 4, 6}, {3, 5, 7})));  // touching
    EXPECT_FALSE(bounds.Intersects(Bounds::FromMinMax({2.1f, 4, 6}, {3, 5, 7})));
}

TEST(Bounds, OfCollidersFollowTheirNodesPoseAndScale) {
    SceneContext context;
    Scene& scene = context.GetScene();
    SceneObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& crate = scene.CreateObject("crate", &parent.GetTransform());
    crate.GetTransform().SetPosition({1, 0, 0});
    crate.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    auto& box = crate.AddComponent<BoxCollider>();
    box.SetSize({1, 0.5f, 0.25f});
    box.SetCenter({0.5f, 0, 0});
    Bounds b = box.GetBounds();
    // Scaled by 2, then turned a quarter about z: x and y swap.
    EXPECT_NEAR(b.Center().x, 1.0f, 1e-5f);
    // The local centre (0.5, 0, 0) doubles to (1, 0, 0), turns to (0, 1, 0) and is added to the
    // position (1, 0, 0), giving (1, 1, 0). The half sizes double to (1, 0.5, 0.25) and the turn
    // swaps the first two.
    EXPECT_NEAR(b.Center().y, 1.0f, 1e-5f);
    EXPECT_NEAR(b.Extents().x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.Extents().y, 1.0f, 1e-5f);
    EXPECT_NEAR(b.Extents().z, 0.25f, 1e-5f);
}

TEST(Bounds, OfAnObjectJoinItsEnabledCollidersLeavingOutPlanes) {
    SceneContext context;
    Scene& scene = context.GetScene();
    SceneObject& fruit = scene.CreateObject("fruit");
    Bounds bounds({9, 9, 9}, {1, 1, 1});
    EXPECT_FALSE(TryGetColliderBounds(fruit, bounds));
    EXPECT_EQ(bounds.Center(), glm::vec3(9, 9, 9));  // untouched

    fruit.AddComponent<PlaneCollider>();
    SceneObject& body = scene.CreateObject("body", &fruit.GetTransform());
    body.GetTransform().SetLocalPosition({0, 1, 0});
    body.AddComponent<SphereCollider>().SetRadius(0.25f);
    SceneObject& stalk = scene.CreateObject("stalk", &body.GetTransform());
    stalk.GetTransform().SetLocalPosition({0, 0.5f, 0});
    auto& capsule = stalk.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.05f);
    capsule.SetHeight(0.5f);
    SceneObject& off = scene.CreateObject("off", &fruit.GetTransform());
    off.AddComponent<SphereCollider>().SetEnabled(false);
    off.GetTransform().SetLocalPosition({5, 0, 0});

    // The old box around (9, 9, 9) must be replaced, not grown. The sphere covers y 0.75 to 1.25
    // and the capsule 1.25 to 1.75; the disabled sphere at x = 5 would show up in the largest x.
    ASSERT_TRUE(TryGetColliderBounds(fruit, bounds));
    EXPECT_NEAR(bounds.Min().y, 0.75f, 1e-5f);
    EXPECT_NEAR(bounds.Max().y, 1.75f, 1e-5f);
    EXPECT_NEAR(bounds.Center().y, 1.25f, 1e-5f);
    EXPECT_NEAR(bounds.Max().x, 0.25f, 1e-5f);
}
