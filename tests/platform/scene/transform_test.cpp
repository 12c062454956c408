/*
 * Checks how transforms combine along the parent chain, how they convert between local and world
 * values, and how children are ordered and found. Expected positions are worked out by hand and
 * compared within a tolerance, while the rotation test at the end demands exact equality.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/scene/scene.hpp"

using namespace Platform;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z;
}

}  // namespace

TEST(Transform, WorldPoseComposesParents) {
    Scene scene;
    auto& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({1, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& child = scene.CreateObject("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // +Z rotated 90 degrees about Y points along +X; scaled by 2.
    ExpectNear(child.GetTransform().Position(), {3, 0, 0});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
    // Setting a world position solves for the local one: (1,4,0) less the parent's (1,0,0) is
    // (0,4,0), the turn about Y leaves that alone, and scale 2 halves it to (0,2,0).
    child.GetTransform().SetPosition({1, 4, 0});
    ExpectNear(child.GetTransform().LocalPosition(), {0, 2, 0});
}

TEST(Transform, ReparentingKeepsWorldOrLocalPoseAsAsked) {
    Scene scene;
    auto& a = scene.CreateObject("a");
    a.GetTransform().SetPosition({5, 0, 0});
    auto& b = scene.CreateObject("b");
    b.GetTransform().SetPosition({1, 1, 1});
    // With true the world position stays and the local one is recomputed: 1 - 5 = -4 in x.
    b.GetTransform().SetParent(&a.GetTransform(), true);
    ExpectNear(b.GetTransform().Position(), {1, 1, 1});
    ExpectNear(b.GetTransform().LocalPosition(), {-4, 1, 1});
    // With false the local values stay, so (-4,1,1) is now read as the world position.
    b.GetTransform().SetParent(nullptr, false);
    ExpectNear(b.GetTransform().Position(), {-4, 1, 1});
    EXPECT_EQ(a.GetTransform().ChildCount(), 0u);
}

TEST(Transform, EulerAnglesRoundTrip) {
    // The angles come back in the range they went in: 270 must not return as -90, nor 350 as -10.
    for (glm::vec3 angles : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 350)}) {
        ExpectNear(Transform::ToEuler(Transform::FromEuler(angles)), angles);
    }
}

TEST(Transform, ChildrenKeepTheirOrderAndFindWalksPaths) {
    Scene scene;
    auto& root = scene.CreateObject("root");
    for (const char* name : {"x", "y", "z"})
        scene.CreateObject(name, &root.GetTransform());
    scene.CreateObject("leaf", &root.GetTransform().GetChild(1));
    EXPECT_EQ(root.GetTransform().GetChild(2).Owner().Name(), "z");
    EXPECT_EQ(scene.Find("root/y/leaf")->Name(), "leaf");
    // A path whose last name is missing gives null, not the part that was found.
    EXPECT_EQ(scene.Find("root/q"), nullptr);
}

TEST(Transform, LocalRotationKeepsUnitValuesExactlyAndNormalizesOthers) {
    Scene scene;
    auto& node = scene.CreateObject("node").GetTransform();
    // Normalizing this again would move its components by a rounding step.
    const glm::quat unit(0.70710677f, 0.0f, 0.70710677f, 0.0f);
    node.SetLocalRotation(unit);
    EXPECT_EQ(node.LocalRotation(), unit);
    // Length 2 is far from unit, so this one is divided by its length.
    node.SetLocalRotation(glm::quat(2.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(node.LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
