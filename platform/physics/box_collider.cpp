/*
 * Stores a box in local space, reports edits through ShapeChanged and builds the world-space box
 * on request.
 */
#include "platform/physics/box_collider.hpp"

#include <glm/common.hpp>

#include "platform/physics/detail/authored_rules.hpp"
#include "platform/physics/world_shape.hpp"

namespace Platform {

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = glm::abs(size);
    ShapeChanged();
}

void BoxCollider::Validate() {
    Collider::Validate();
    detail::RequireNearby("_center", _center);
    detail::RequireSize("_size", _size);
}

WorldShape BoxCollider::ShapeAt(const glm::vec3& position, const glm::quat& rotation,
                                const glm::vec3& scale) const {
    // The center keeps the sign of the scale, while half extents must not be negative: size 2 at
    // scale -3 gives 3.
    return WorldShape::Box(position + rotation * (_center * scale), glm::mat3_cast(rotation),
                           glm::abs(_size * scale) * 0.5f);
}

}  // namespace Platform
