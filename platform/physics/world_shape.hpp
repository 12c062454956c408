#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "platform/core/bounds.hpp"

namespace Platform {

enum class ShapeType : std::uint8_t { Sphere, Capsule, Box, Plane };

/// A collider's solid placed in one frame (the world, or a rigid body's own frame), with its
/// node's scale already applied. Spheres and capsules are a point or a segment swept by a radius;
/// boxes are oriented; a plane is the half-space below it, infinite.
struct WorldShape {
    ShapeType type = ShapeType::Sphere;
    /// Sphere and box centre; capsule midpoint; a point on a plane.
    glm::vec3 center{0.0f};
    /// Box axes, unit columns.
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.0f};
    /// Capsule segment ends (equal for a capsule no taller than its width).
    glm::vec3 p0{0.0f};
    glm::vec3 p1{0.0f};
    float radius = 0.0f;
    /// Plane normal, pointing out of the solid half-space.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};

    static WorldShape Sphere(const glm::vec3& center, float radius);
    static WorldShape Capsule(const glm::vec3& p0, const glm::vec3& p1, float radius);
    static WorldShape Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& halfExtents);
    static WorldShape Plane(const glm::vec3& point, const glm::vec3& normal);

    /// Planes get a huge but finite box, so that boxes around several shapes stay finite.
    Bounds GetBounds() const;
    /// The same solid moved by a rigid pose: rotated, then translated.
    WorldShape Transformed(const glm::vec3& position, const glm::quat& rotation) const;
    /// The point about which the solid's mass is centred.
    glm::vec3 Centroid() const;
    float Volume() const;
    /// Inertia tensor of a uniform solid of `mass` about its centroid, in the frame's axes.
    glm::mat3 Inertia(float mass) const;
    /// Farthest distance of the solid from its centroid (planes: 0).
    float ReachFromCentroid() const;
};

}  // namespace Platform
