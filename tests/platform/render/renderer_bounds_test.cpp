/*
 * Checks the boxes that enclose things, first as a mesh renderer reports them and then as plain
 * box arithmetic. The renderer tests change a transform or shape and read the bounds straight
 * after, with no frame stepped between, so a value left over from an earlier read makes them fail.
 * Vectors are compared through one tolerance helper because turning a box leaves rounding errors.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/bounds.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene.hpp"

using namespace Platform;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f)))
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace

TEST(RendererBounds, FollowTheNodeAsItMovesTurnsAndScales) {
    Scene scene;
    auto& parent = scene.CreateObject("box");
    auto& child = scene.CreateObject("fruit", &parent.GetTransform());
    auto& renderer = child.AddComponent<MeshRenderer>();
    renderer.SetShape({MeshKind::Box, {1, 2, 4}});
    ExpectNear(renderer.Bounds().Center(), {0, 0, 0});
    ExpectNear(renderer.Bounds().Size(), {1, 2, 4});

    child.GetTransform().SetLocalPosition({0, 1, 0});
    parent.GetTransform().SetPosition({3, 0, -2});
    ExpectNear(renderer.Bounds().Center(), {3, 1, -2});

    parent.GetTransform().SetEulerAngles({0, 90, 0});  // x and z swap
    ExpectNear(renderer.Bounds().Size(), {4, 2, 1});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    // The child sits 1 above the parent, so doubling the parent's scale lifts the center from y 1
    // to 2. x and z stay, as the offset lies along the turn axis.
    ExpectNear(renderer.Bounds().Center(), {3, 2, -2});
    ExpectNear(renderer.Bounds().Size(), {8, 4, 2});
}

TEST(RendererBounds, ShapeChangesAndCodeMeshesAreUsed) {
    Scene scene;
    auto& renderer = scene.CreateObject("ball").AddComponent<MeshRenderer>();
    renderer.SetShape({MeshKind::Sphere, {}, 0.25f, 1, 8});
    // Radius 0.25 gives a box 0.5 wide on each axis.
    ExpectNear(renderer.LocalBounds().Size(), {0.5f, 0.5f, 0.5f});
    renderer.SetMesh(std::make_shared<Mesh>(Mesh::Box({3, 3, 3})));
    ExpectNear(renderer.Bounds().Size(), {3, 3, 3});
    // A later shape takes over from the mesh set by code.
    renderer.SetShape({MeshKind::Plane, {2, 0, 2}});
    ExpectNear(renderer.Bounds().Size(), {2, 0, 2});
}

TEST(Bounds, EncapsulateAndContain) {
    Bounds box{{0, 0, 0}, {2, 2, 2}};
    // The box spans -1 to 1, so this point is its corner: the boundary counts as inside.
    EXPECT_TRUE(box.Contains({1, 1, 1}));
    EXPECT_FALSE(box.Contains({1.01f, 0, 0}));
    box.Encapsulate({3, 0, 0});
    ExpectNear(box.Min(), {-1, -1, -1});
    ExpectNear(box.Max(), {3, 1, 1});
    ExpectNear(box.Center(), {1, 0, 0});
}
