#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/collider.hpp"

namespace Platform {

/// A sphere of `Radius` around `Center` (node space); the node's largest scale scales the radius.
class SphereCollider : public Collider {
public:
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center) {
        _center = center;
        ShapeChanged();
    }
    float Radius() const { return _radius; }
    /// Negative values count as positive.
    void SetRadius(float radius);

    /// A negative authored radius is an authoring error.
    void Validate() override;

    WorldShape ShapeAt(const glm::vec3& position, const glm::quat& rotation,
                       const glm::vec3& scale) const override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        Collider::DescribeFields(f);
        f.Add("_center", &SphereCollider::_center);
        f.Add("_radius", &SphereCollider::_radius);
    }

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
};

}  // namespace Platform
