#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/collider.hpp"

namespace Platform {

/// A capsule around `Center` (node space): a cylinder of `Radius` capped by two half-spheres,
/// `Height` long in all along the node axis `Direction` (0 = X, 1 = Y, 2 = Z). A height of no more
/// than twice the radius makes it a sphere.
class CapsuleCollider : public Collider {
public:
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center) {
        _center = center;
        ShapeChanged();
    }
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    /// Values outside 0..2 are refused with an argument-out-of-range error.
    void SetDirection(int direction);

    /// A negative authored radius or height, or a direction outside 0..2, is an authoring error.
    void Validate() override;

    WorldShape ShapeAt(const glm::vec3& position, const glm::quat& rotation,
                       const glm::vec3& scale) const override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        Collider::DescribeFields(f);
        f.Add("_center", &CapsuleCollider::_center);
        f.Add("_radius", &CapsuleCollider::_radius);
        f.Add("_height", &CapsuleCollider::_height);
        f.Add("_direction", &CapsuleCollider::_direction);
    }

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace Platform
