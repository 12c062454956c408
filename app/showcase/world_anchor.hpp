#pragma once

#include <glm/vec3.hpp>

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Showcase {

/// Keeps a UI element over a point of the world, as interaction buttons float over their
/// stations: every frame after the updates its rectangle moves to where the main camera sees
/// `_target`'s position plus `_offset` (world units). While that point is behind the camera
/// the element is moved off the screen.
class WorldAnchor : public Platform::Component {
public:
    void SetTarget(Platform::Transform* target) { _target = target; }
    void SetOffset(const glm::vec3& offset) { _offset = offset; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_target", &WorldAnchor::_target);
        f.Add("_offset", &WorldAnchor::_offset);
    }

protected:
    void OnStart() override { Follow(); }
    void OnLateUpdate() override { Follow(); }

private:
    void Follow();

    Platform::Ref<Platform::Transform> _target;
    glm::vec3 _offset{0.0f, 1.5f, 0.0f};
};

}  // namespace Showcase
