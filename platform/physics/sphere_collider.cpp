/*
 * Places a sphere given in node space into the world for a given pose, and validates its authored
 * values.
 */
#include "platform/physics/sphere_collider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/authored_rules.hpp"
#include "platform/physics/world_shape.hpp"

namespace Platform {

void SphereCollider::SetRadius(float radius) {
    _radius = std::fabs(radius);
    ShapeChanged();
}

void SphereCollider::Validate() {
    Collider::Validate();
    detail::RequireNearby("_center", _center);
    detail::RequireLength("_radius", _radius);
}

WorldShape SphereCollider::ShapeAt(const glm::vec3& position, const glm::quat& rotation,
                                   const glm::vec3& scale) const {
    // Magnitudes keep a mirrored node's radius positive: scale (1, -3, 2) turns radius 0.5 into
    // 1.5, while the centre offset keeps the signs.
    float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return WorldShape::Sphere(position + rotation * (_center * scale), _radius * largest);
}

}  // namespace Platform
