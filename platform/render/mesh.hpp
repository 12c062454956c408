#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/bounds.hpp"
#include "platform/render/mesh_shape.hpp"

namespace Platform {

/// Triangle mesh data for the renderer: one normal per position, three indices per triangle.
/// Front faces wind counter-clockwise as seen from outside (so, in this left-handed world,
/// cross(b - a, c - a) points into the shape), which is OpenGL's default front face under the
/// cameras' projection. Flat faces (box sides, caps) have their own vertices so their normals
/// stay sharp.
struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> indices;

    std::size_t TriangleCount() const { return indices.size() / 3; }
    /// The box around all positions (zero size at the origin for an empty mesh).
    Bounds LocalBounds() const;

    static Mesh Box(const glm::vec3& size);
    static Mesh Plane(float width, float depth);
    static Mesh Sphere(float radius, int segments = 16);
    static Mesh Cylinder(float radius, float height, int segments = 16);
    static Mesh Capsule(float radius, float height, int segments = 16);
    static Mesh Cone(float radius, float height, int segments = 16);
    /// The mesh an authored shape describes (empty for `MeshKind::None`).
    static Mesh FromShape(const MeshShape& shape);
};

}  // namespace Platform
