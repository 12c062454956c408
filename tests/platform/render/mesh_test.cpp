/*
 * Checks generated box, sphere, cylinder, capsule, cone and plane meshes through their raw vertex
 * and index arrays. The solid shapes must have valid indices, normals of unit length and the
 * expected bounds. The direction their triangles face is tested twice: each triangle against its
 * vertex normals, and the whole mesh by its signed volume. The second test also catches a mesh
 * whose normals and triangles are both turned inside out.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/mesh.hpp"

using namespace Platform;

namespace {

struct ShapeCase {
    const char* name;
    MeshShape shape;
    glm::vec3 size;  // expected bounds size
};

// Volume by the divergence theorem: positive when triangles face outwards as documented
// (counter-clockwise seen from outside, so the cross product points inwards here).
float InwardVolume(const Mesh& mesh) {
    float volume = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[i]];
        const glm::vec3& b = mesh.positions[mesh.indices[i + 1]];
        const glm::vec3& c = mesh.positions[mesh.indices[i + 2]];
        // Each triangle forms a tetrahedron with the origin, whose signed volume is a · (b × c) /
        // 6. In a closed mesh the parts outside the shape cancel out.
        volume -= glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

}  // namespace

TEST(Mesh, ProceduralShapesAreWellFormed) {
    const ShapeCase cases[] = {
        {"box", {MeshKind::Box, {2, 1, 0.5f}}, {2, 1, 0.5f}},
        {"sphere", {MeshKind::Sphere, {}, 0.5f, 1, 16}, {1, 1, 1}},
        {"cylinder", {MeshKind::Cylinder, {}, 0.3f, 2, 12}, {0.6f, 2, 0.6f}},
        {"capsule", {MeshKind::Capsule, {}, 0.5f, 2, 16}, {1, 2, 1}},
        {"cone", {MeshKind::Cone, {}, 1, 1.5f, 3}, {2, 1.5f, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh = Mesh::FromShape(c.shape);
        // An empty mesh would pass the loops below without checking anything.
        ASSERT_FALSE(mesh.indices.empty());
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        EXPECT_EQ(mesh.normals.size(), mesh.positions.size());
        // Stops the test on a bad index, because the code below uses the indices without checking
        // them.
        for (auto index : mesh.indices)
            ASSERT_LT(index, mesh.positions.size());
        for (const auto& n : mesh.normals)
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
        Bounds bounds = mesh.LocalBounds();
        EXPECT_NEAR(bounds.Center().y, 0, 1e-4f);
        // Shapes with few sides don't reach the full circle in every direction.
        EXPECT_NEAR(bounds.Size().y, c.size.y, 1e-4f);
        EXPECT_LE(bounds.Size().x, c.size.x + 1e-4f);
        // The cone has only three sides: a triangle in a circle of radius 1 is at least 1.5 wide
        // instead of 2, still above the limit of 1.4.
        EXPECT_GT(bounds.Size().x, c.size.x * 0.7f);
        // Every triangle faces the way its vertices' normals point.
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            auto a = mesh.indices[i], b = mesh.indices[i + 1], c2 = mesh.indices[i + 2];
            glm::vec3 cross =
                glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c2] - mesh.positions[a]);
            glm::vec3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c2];
            // The cross product points inwards and the normals outwards, so the result is
            // negative. A triangle without area gives 0 and passes.
            ASSERT_LT(glm::dot(cross, normal), 1e-6f) << "triangle " << i / 3;
        }
        EXPECT_GT(InwardVolume(mesh), 0.0f);
    }
}

TEST(Mesh, BoxVolumeAndSphereVolumeAreRight) {
    EXPECT_NEAR(InwardVolume(Mesh::Box({2, 3, 4})), 24.0f, 1e-3f);
    // A finely divided sphere approaches 4/3 pi r^3 from below.
    float sphere = InwardVolume(Mesh::Sphere(1.0f, 64));
    // Flat triangles between points on the sphere cut off a little of it, so the volume stays
    // under 4.18879, the value for radius 1.
    EXPECT_LT(sphere, 4.18879f);
    EXPECT_GT(sphere, 4.18879f * 0.98f);
}

TEST(Mesh, PlaneFacesUpAndNoneIsEmpty) {
    Mesh plane = Mesh::Plane(4, 2);
    EXPECT_EQ(plane.TriangleCount(), 2u);
    EXPECT_EQ(plane.LocalBounds().Size(), glm::vec3(4, 0, 2));
    for (const auto& n : plane.normals)
        EXPECT_EQ(n, glm::vec3(0, 1, 0));
    EXPECT_TRUE(Mesh::FromShape({}).positions.empty());
    // With no vertices the bounds must be the default ones, not the leftover start values of a
    // search for the smallest and largest.
    EXPECT_EQ(Mesh::FromShape({}).LocalBounds(), Bounds{});
}

TEST(Mesh, CapsuleNeverShorterThanItsCaps) {
    // Two caps of radius 0.5 need a height of 1, so the 0.2 asked for is raised to that.
    Mesh squat = Mesh::FromShape({MeshKind::Capsule, {}, 0.5f, 0.2f, 8});
    EXPECT_NEAR(squat.LocalBounds().Size().y, 1.0f, 1e-4f);
}
