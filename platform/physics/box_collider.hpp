#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/collider.hpp"

namespace Platform {

/// An oriented box: `Size` (full lengths) around `Center`, both in the node's local space.
class BoxCollider : public Collider {
public:
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center) {
        _center = center;
        ShapeChanged();
    }
    const glm::vec3& Size() const { return _size; }
    /// Negative lengths count as positive.
    void SetSize(const glm::vec3& size);

    /// A negative authored size on any axis is an authoring error.
    void Validate() override;

    WorldShape ShapeAt(const glm::vec3& position, const glm::quat& rotation,
                       const glm::vec3& scale) const override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        Collider::DescribeFields(f);
        f.Add("_center", &BoxCollider::_center);
        f.Add("_size", &BoxCollider::_size);
    }

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

}  // namespace Platform
