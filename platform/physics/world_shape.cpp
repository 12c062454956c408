/*
 * Builds collider solids through four factories and answers questions about them: bounds, volume,
 * centroid, inertia and reach. A factory fills the fields its type uses and leaves the rest at
 * their defaults, and the queries pick their formula from `type`. Radii and half extents are
 * stored without sign, so the formulas for size and mass need no check for negative input. A plane
 * has no finite solid, so its volume, inertia and reach are 0.
 */
#include "platform/physics/world_shape.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>

namespace Platform {
namespace {

constexpr float kPi = 3.14159265358979f;
// Large enough for any scene, small enough that sums and halves stay finite.
constexpr float kHuge = 1.0e18f;

// For a unit `u`, `Outer(u, u) * v` is the part of `v` that lies along `u`, which is how `Inertia`
// singles out a capsule's axis.
glm::mat3 Outer(const glm::vec3& a, const glm::vec3& b) {
    // Column-major: column j is a * b[j].
    return glm::mat3(a * b.x, a * b.y, a * b.z);
}

}  // namespace

WorldShape WorldShape::Sphere(const glm::vec3& center, float radius) {
    WorldShape shape;
    shape.type = ShapeType::Sphere;
    shape.center = center;
    shape.p0 = shape.p1 = center;
    shape.radius = std::fabs(radius);
    return shape;
}

WorldShape WorldShape::Capsule(const glm::vec3& p0, const glm::vec3& p1, float radius) {
    WorldShape shape;
    shape.type = ShapeType::Capsule;
    shape.p0 = p0;
    shape.p1 = p1;
    shape.center = (p0 + p1) * 0.5f;
    shape.radius = std::fabs(radius);
    return shape;
}

// The axes are kept as given. `GetBounds` and `Inertia` need them to be perpendicular unit
// columns, so any scale belongs in `halfExtents`.
WorldShape WorldShape::Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& halfExtents) {
    WorldShape shape;
    shape.type = ShapeType::Box;
    shape.center = center;
    shape.axes = axes;
    shape.halfExtents = glm::abs(halfExtents);
    return shape;
}

WorldShape WorldShape::Plane(const glm::vec3& point, const glm::vec3& normal) {
    WorldShape shape;
    shape.type = ShapeType::Plane;
    shape.center = point;
    float length = glm::length(normal);
    // A zero normal has no direction and dividing by its length would give NaN, so the plane faces
    // up instead.
    shape.normal = length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    return shape;
}

Bounds WorldShape::GetBounds() const {
    switch (type) {
        case ShapeType::Sphere:
            return Bounds(center, glm::vec3(radius * 2.0f));
        case ShapeType::Capsule:
            return Bounds::FromMinMax(glm::min(p0, p1) - glm::vec3(radius),
                                      glm::max(p0, p1) + glm::vec3(radius));
        case ShapeType::Box: {
            // Each axis adds its absolute components times its half extent. A box with half
            // extents of 1, turned 45 degrees about z, reaches 0.707 + 0.707 = 1.414 along x.
            glm::vec3 reach(0.0f);
            for (int i = 0; i < 3; ++i)
                reach += glm::abs(axes[i]) * halfExtents[i];
            return Bounds(center, reach * 2.0f);
        }
        case ShapeType::Plane:
            return Bounds(center, glm::vec3(kHuge));
    }
    return Bounds();
}

WorldShape WorldShape::Transformed(const glm::vec3& position, const glm::quat& rotation) const {
    WorldShape shape = *this;
    // Every placed field is moved whatever the type, so a sphere's `p0` and `p1` stay equal to its
    // centre. Radius and half extents carry over because a rigid pose doesn't change sizes.
    shape.center = position + rotation * center;
    shape.p0 = position + rotation * p0;
    shape.p1 = position + rotation * p1;
    shape.normal = rotation * normal;
    shape.axes = glm::mat3_cast(rotation) * axes;
    return shape;
}

glm::vec3 WorldShape::Centroid() const {
    return type == ShapeType::Capsule ? (p0 + p1) * 0.5f : center;
}

float WorldShape::Volume() const {
    switch (type) {
        case ShapeType::Sphere:
            return 4.0f / 3.0f * kPi * radius * radius * radius;
        case ShapeType::Capsule: {
            float height = glm::length(p1 - p0);
            // A cylinder plus two half balls; with equal ends the height is 0 and only the ball
            // remains.
            return kPi * radius * radius * height + 4.0f / 3.0f * kPi * radius * radius * radius;
        }
        case ShapeType::Box:
            return 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
        case ShapeType::Plane:
            return 0.0f;
    }
    return 0.0f;
}

glm::mat3 WorldShape::Inertia(float mass) const {
    switch (type) {
        case ShapeType::Sphere:
            return glm::mat3(0.4f * mass * radius * radius);
        case ShapeType::Capsule: {
            glm::vec3 axis = p1 - p0;
            float height = glm::length(axis);
            float r2 = radius * radius;
            float cylinder = kPi * r2 * height;
            float sphere = 4.0f / 3.0f * kPi * r2 * radius;
            float total = cylinder + sphere;
            // A radius of 0 leaves no volume to share the mass over, and the divisions below would
            // fail.
            if (total <= 0.0f) return glm::mat3(0.0f);
            // Mass is split by volume. With radius 1 and height 2 the cylinder is 2 pi and the
            // ball 4/3 pi, so they get 0.6 and 0.4 of the mass.
            float mc = mass * cylinder / total;
            float ms = mass * sphere / total;
            float along = mc * r2 * 0.5f + ms * 0.4f * r2;
            // The caps' terms come from the parallel axis theorem: a half ball's centroid lies 3/8
            // of the radius beyond its flat face, which itself is half the height from the middle.
            float across = mc * (height * height / 12.0f + r2 * 0.25f) +
                           ms * (0.4f * r2 + height * height * 0.25f + 0.375f * height * radius);
            // Without height there is no axis to normalise; `along` and `across` are then equal,
            // so the tensor is the ball's.
            if (height <= 0.0f) return glm::mat3(along);
            glm::vec3 u = axis / height;
            // Gives `along` for spin about `u` and `across` for spin about any direction
            // perpendicular to it.
            return glm::mat3(across) + Outer(u, u) * (along - across);
        }
        case ShapeType::Box: {
            glm::vec3 h2 = halfExtents * halfExtents;
            glm::vec3 diagonal = glm::vec3(h2.y + h2.z, h2.x + h2.z, h2.x + h2.y) * (mass / 3.0f);
            glm::mat3 local(0.0f);
            local[0][0] = diagonal.x;
            local[1][1] = diagonal.y;
            local[2][2] = diagonal.z;
            // Turns the diagonal tensor from the box's own axes into the frame's; the transpose
            // stands in for the inverse, which holds only for perpendicular unit axes.
            return axes * local * glm::transpose(axes);
        }
        case ShapeType::Plane:
            return glm::mat3(0.0f);
    }
    return glm::mat3(0.0f);
}

float WorldShape::ReachFromCentroid() const {
    switch (type) {
        case ShapeType::Sphere:
            return radius;
        case ShapeType::Capsule:
            return glm::length(p1 - p0) * 0.5f + radius;
        case ShapeType::Box:
            return glm::length(halfExtents);
        case ShapeType::Plane:
            return 0.0f;
    }
    return 0.0f;
}

}  // namespace Platform
