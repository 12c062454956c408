/*
 * Rotating the unit up axis keeps the plane's normal at unit length; an infinite plane has no use
 * for scale.
 */
#include "platform/physics/plane_collider.hpp"

#include "platform/physics/world_shape.hpp"

namespace Platform {

WorldShape PlaneCollider::ShapeAt(const glm::vec3& position, const glm::quat& rotation,
                                  const glm::vec3& scale) const {
    (void)scale;
    return WorldShape::Plane(position, rotation * glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace Platform
