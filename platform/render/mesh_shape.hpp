#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace Platform {

/// The procedural shapes authored objects are composed of.
enum class MeshKind : std::int32_t {
    None = 0,
    Box = 1,
    Sphere = 2,
    Cylinder = 3,
    Capsule = 4,
    Cone = 5,
    Plane = 6
};

/// An authored description of a procedural mesh, centred on its node with the Y axis up.
/// Which fields a kind reads:
/// - Box: `size` (x, y, z full lengths). Plane: `size.x` by `size.z`, facing +Y.
/// - Sphere: `radius`. Cylinder and Cone: `radius`, `height` (the cone's tip points up).
/// - Capsule: `radius`, `height` (total, caps included; at least twice the radius).
/// `segments` is the number of sides around the Y axis (at least 3; spheres and capsules use
/// a quarter as many rings per hemisphere, at least 2).
struct MeshShape {
    MeshKind kind = MeshKind::None;
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float height = 1.0f;
    std::int32_t segments = 16;

    friend bool operator==(const MeshShape&, const MeshShape&) = default;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("kind", &MeshShape::kind);
        f.Add("size", &MeshShape::size);
        f.Add("radius", &MeshShape::radius);
        f.Add("height", &MeshShape::height);
        f.Add("segments", &MeshShape::segments);
    }
};

}  // namespace Platform
