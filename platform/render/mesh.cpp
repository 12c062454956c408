/*
 * Builds triangle meshes for simple shapes, centred on the origin with Y up. The factories fill a
 * fresh Mesh through Builder: box and plane lay out quads directly, while cylinder, capsule and
 * cone give an outline of (radius, height) points that Revolve sweeps around the Y axis, with Disc
 * closing the flat ends. A sphere is a capsule without a straight part. Winding is settled in
 * Triangle alone, from an outward direction the caller passes, so corners may be listed in either
 * turning direction.
 */
#include "platform/render/mesh.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace Platform {
namespace {

// Appends to a mesh it does not own, which must outlive it. Equal vertices are not merged, so
// faces share one only when given the same index.
class Builder {
public:
    explicit Builder(Mesh& mesh) : _mesh(mesh) {}

    // Position and normal are pushed together so that one index serves both lists. The normal may
    // have any length except zero, which cannot be normalized.
    std::uint32_t Vertex(const glm::vec3& position, const glm::vec3& normal) {
        _mesh.positions.push_back(position);
        _mesh.normals.push_back(glm::normalize(normal));
        return static_cast<std::uint32_t>(_mesh.positions.size() - 1);
    }
    /// Adds triangle (a, b, c), flipped if needed so that it faces along `outward`.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward) {
        const auto& p = _mesh.positions;
        glm::vec3 cross = glm::cross(p[b] - p[a], p[c] - p[a]);
        // Front faces need the cross product to point inwards, so an outward one swaps two
        // corners. For a 2 by 2 plane, corners (-1,0,-1), (1,0,-1), (1,0,1) give (0,-4,0) against
        // up (0,1,0): the dot product is negative and the order stays.
        if (glm::dot(cross, outward) > 0) std::swap(b, c);
        _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
    }
    /// A quad a-b-c-d (in order around its edge) facing `outward`.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, const glm::vec3& outward) {
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }
    /// A flat disc at height y, facing up (+1) or down (-1).
    void Disc(float radius, float y, float facing, int segments) {
        glm::vec3 normal(0.0f, facing, 0.0f);
        std::uint32_t centre = Vertex({0.0f, y, 0.0f}, normal);
        // The rim's last vertex repeats the first position, which closes the disc. Each triangle
        // uses v - 1, so no other vertex may be added between rim vertices.
        for (int i = 0; i <= segments; ++i) {
            float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            std::uint32_t v = Vertex({radius * std::cos(angle), y, radius * std::sin(angle)}, normal);
            if (i > 0) Triangle(centre, v - 1, v, normal);
        }
    }

private:
    Mesh& _mesh;
};

// Fewer than three sides would enclose no area, and zero would divide by zero in the angle steps.
int Sides(int segments) {
    return std::max(segments, 3);
}

/// A surface of revolution about Y: `rings` + 1 profile points (radius, height, normal in the
/// radial plane as (radial, vertical)), each swept around by `segments` sides.
void Revolve(Builder& builder, const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals,
             int segments) {
    std::vector<std::uint32_t> previous;
    for (std::size_t r = 0; r < profile.size(); ++r) {
        std::vector<std::uint32_t> row;
        // The last column repeats the first one's position, so 16 sides take 17 vertices per row
        // and the quads below can use i + 1 without wrapping around.
        for (int i = 0; i <= segments; ++i) {
            float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            float c = std::cos(angle), s = std::sin(angle);
            glm::vec3 position(profile[r].x * c, profile[r].y, profile[r].x * s);
            glm::vec3 normal(normals[r].x * c, normals[r].y, normals[r].x * s);
            row.push_back(builder.Vertex(position, normal));
        }
        if (!previous.empty()) {
            for (int i = 0; i < segments; ++i) {
                // The angle is half a side further on, at the middle of the quad, and the normals
                // of both rows are added. The result need not be unit length, because Triangle
                // uses only the sign of its dot product.
                float angle =
                    glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
                glm::vec3 outward(std::cos(angle), 0.0f, std::sin(angle));
                // Degenerate quads at the poles still face outwards along the profile normal.
                glm::vec2 n = normals[r] + normals[r - 1];
                outward = glm::vec3(outward.x * n.x, n.y, outward.z * n.x);
                std::uint32_t a = previous[i], b = previous[i + 1], c = row[i + 1], d = row[i];
                // On a row with zero radius all columns meet in one point, so one half of each
                // quad has no area. A pole below drops a-b-c, a pole above drops a-c-d, and the
                // other half closes the tip.
                if (profile[r - 1].x > 1e-6f) builder.Triangle(a, b, c, outward);
                if (profile[r].x > 1e-6f) builder.Triangle(a, c, d, outward);
            }
        }
        previous = std::move(row);
    }
}

}  // namespace

Bounds Mesh::LocalBounds() const {
    if (positions.empty()) return {};
    // Starting from a real position rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    glm::vec3 min = positions.front(), max = positions.front();
    for (const auto& p : positions) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return Bounds::FromMinMax(min, max);
}

Mesh Mesh::Box(const glm::vec3& size) {
    Mesh mesh;
    Builder builder(mesh);
    glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = sign;
            // The other two axes follow in cyclic order: for axis 1 (Y), u is 2 (Z) and v is 0
            // (X). The us and vs signs then walk around the face's edge, as Quad requires. Six
            // faces with four vertices each make 24 vertices.
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::uint32_t corners[4];
            const float us[4] = {-1, 1, 1, -1}, vs[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                glm::vec3 p(0.0f);
                p[axis] = sign * h[axis];
                p[u] = us[k] * h[u];
                p[v] = vs[k] * h[v];
                corners[k] = builder.Vertex(p, normal);
            }
            builder.Quad(corners[0], corners[1], corners[2], corners[3], normal);
        }
    }
    return mesh;
}

Mesh Mesh::Plane(float width, float depth) {
    Mesh mesh;
    Builder builder(mesh);
    glm::vec3 up(0, 1, 0);
    float x = width * 0.5f, z = depth * 0.5f;
    auto a = builder.Vertex({-x, 0, -z}, up), b = builder.Vertex({x, 0, -z}, up);
    auto c = builder.Vertex({x, 0, z}, up), d = builder.Vertex({-x, 0, z}, up);
    builder.Quad(a, b, c, d, up);
    return mesh;
}

Mesh Mesh::Sphere(float radius, int segments) {
    return Capsule(radius, 2.0f * radius, segments);
}

Mesh Mesh::Cylinder(float radius, float height, int segments) {
    Mesh mesh;
    Builder builder(mesh);
    int sides = Sides(segments);
    float h = height * 0.5f;
    Revolve(builder, {{radius, -h}, {radius, h}}, {{1, 0}, {1, 0}}, sides);
    builder.Disc(radius, h, 1.0f, sides);
    builder.Disc(radius, -h, -1.0f, sides);
    return mesh;
}

Mesh Mesh::Capsule(float radius, float height, int segments) {
    Mesh mesh;
    Builder builder(mesh);
    int sides = Sides(segments);
    int rings = std::max(sides / 4, 2);  // per hemisphere
    // Half the length between the hemispheres: radius 0.5 and height 2 give 0.5. A height below
    // twice the radius gives 0, which makes a sphere.
    float straight = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
    std::vector<glm::vec2> profile, normals;
    // From the south pole up: lower hemisphere, then (if any) the straight part, upper hemisphere.
    for (int i = 0; i <= rings; ++i) {
        float a = -glm::half_pi<float>() +
                  glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({radius * std::cos(a), -straight + radius * std::sin(a)});
        normals.push_back({std::cos(a), std::sin(a)});
    }
    // With a straight part the equator appears twice, at -straight and +straight, and the quads
    // between those rows form the wall. Without one, starting at 1 avoids two identical rows: 16
    // sides give 4 rings and 9 rows.
    for (int i = straight > 0 ? 0 : 1; i <= rings; ++i) {
        float a = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({radius * std::cos(a), straight + radius * std::sin(a)});
        normals.push_back({std::cos(a), std::sin(a)});
    }
    // The cosine of a quarter turn is not exactly zero in float, so the poles are put on the axis
    // for Revolve's zero-radius test.
    profile.front().x = profile.back().x = 0.0f;
    Revolve(builder, profile, normals, sides);
    return mesh;
}

Mesh Mesh::Cone(float radius, float height, int segments) {
    Mesh mesh;
    Builder builder(mesh);
    int sides = Sides(segments);
    float h = height * 0.5f;
    // Side normals lean up by the slope of the side.
    glm::vec2 n = glm::normalize(glm::vec2(height, radius));
    // The normal (height, radius) is perpendicular to the side's direction (-radius, height):
    // radius 3 and height 4 give (0.8, 0.6). The tip has a vertex per column, each with its own
    // normal, so shading follows the side up to the point.
    Revolve(builder, {{radius, -h}, {0.0f, h}}, {n, n}, sides);
    builder.Disc(radius, -h, -1.0f, sides);
    return mesh;
}

// Each kind reads only its own fields. A value outside the enum matches no case and also ends in
// the empty mesh.
Mesh Mesh::FromShape(const MeshShape& shape) {
    switch (shape.kind) {
        case MeshKind::Box:
            return Box(shape.size);
        case MeshKind::Plane:
            return Plane(shape.size.x, shape.size.z);
        case MeshKind::Sphere:
            return Sphere(shape.radius, shape.segments);
        case MeshKind::Cylinder:
            return Cylinder(shape.radius, shape.height, shape.segments);
        case MeshKind::Capsule:
            return Capsule(shape.radius, std::max(shape.height, 2.0f * shape.radius), shape.segments);
        case MeshKind::Cone:
            return Cone(shape.radius, shape.height, shape.segments);
        case MeshKind::None:
            break;
    }
    return {};
}

}  // namespace Platform
