#pragma once

#include "platform/physics/collider.hpp"

namespace Platform {

/// A static ground: the infinite plane through the node's position, facing along the node's up
/// axis; everything below it is solid. It never moves with a rigid body.
class PlaneCollider : public Collider {
public:
    WorldShape ShapeAt(const glm::vec3& position, const glm::quat& rotation,
                       const glm::vec3& scale) const override;
    bool MovesWithBody() const override { return false; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        Collider::DescribeFields(f);
    }
};

}  // namespace Platform
