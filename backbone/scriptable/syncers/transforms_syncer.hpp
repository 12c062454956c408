#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/transform.hpp"

namespace Tavrin::Kestrel::Backbone {

/// Makes a target node follow this component's node: the target is resolved once, on
/// creation, and its pose remembered; every frame after all updates it takes this node's
/// world position, world rotation and local scale; on destruction it gets its remembered
/// pose back. A target that is missing at creation, or destroyed later, is left alone.
class TransformsSyncer : public Platform::Component {
public:
    /// The node to drive.
    virtual Platform::Ref<Platform::Transform> GetTarget() const = 0;

    const Platform::Ref<Platform::Transform>& CachedTarget() const { return _cachedTarget; }

protected:
    TransformsSyncer() = default;

    /// Fails with a null-reference error when there is no target (the syncer then idles).
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    Platform::Ref<Platform::Transform> _cachedTarget;
    glm::quat _initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _initialPosition{0.0f};
    glm::vec3 _initialScale{1.0f};
};

}  // namespace Tavrin::Kestrel::Backbone
