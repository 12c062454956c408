/*
 * Stores a capsule as radius, full height and axis index, and turns it into a world-space segment
 * with a radius. Setters report each change through ShapeChanged.
 */
#include "platform/physics/capsule_collider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/errors.hpp"
#include "platform/physics/detail/authored_rules.hpp"
#include "platform/physics/world_shape.hpp"

namespace Platform {

void CapsuleCollider::SetRadius(float radius) {
    _radius = std::fabs(radius);
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
    _height = std::fabs(height);
    ShapeChanged();
}

// The value later indexes vector components, so anything outside 0 to 2 is refused before it is
// stored.
void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2)
        throw ArgumentOutOfRangeException("Capsule direction must be 0 (X), 1 (Y) or 2 (Z)");
    _direction = direction;
    ShapeChanged();
}

void CapsuleCollider::Validate() {
    Collider::Validate();
    detail::RequireNearby("_center", _center);
    detail::RequireLength("_radius", _radius);
    detail::RequireLength("_height", _height);
    if (_direction < 0 || _direction > 2)
        throw AuthoringError("_direction",
                             "must be 0 (X), 1 (Y) or 2 (Z), found " + std::to_string(_direction));
}

WorldShape CapsuleCollider::ShapeAt(const glm::vec3& position, const glm::quat& rotation,
                                    const glm::vec3& scale) const {
    const int axis = _direction;
    glm::vec3 s = glm::abs(scale);
    // The larger scale of the two other axes keeps the cross-section round.
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float radius = _radius * across;
    // Height includes both caps. Radius 0.5 and height 2 along Y at scale (1, 3, 2) give radius 1
    // and half 2, so 6 from tip to tip. A height below the diameter gives 0, a sphere.
    float half = std::max(0.0f, _height * s[axis] * 0.5f - radius);
    glm::vec3 direction(0.0f);
    direction[axis] = 1.0f;
    glm::vec3 center = position + rotation * (_center * scale);
    glm::vec3 offset = rotation * direction * half;
    return WorldShape::Capsule(center - offset, center + offset, radius);
}

}  // namespace Platform
