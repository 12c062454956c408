#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/bounds.hpp"
#include "platform/scene/component.hpp"

namespace Platform {

class PhysicsWorld;
class Rigidbody;
struct WorldShape;

/// A solid (or, as a trigger, a zone) on a scene object, following its node's pose and scale.
/// While enabled and active it takes part in the scene's physics world.
///
/// A solid collider with a rigid body on its object or an ancestor moves with that body and
/// gives it its shape; without one it is static. A trigger collider is never solid: each physics
/// step the world finds which colliders overlap it, and the components on both objects (and on
/// the object of a rigid body that moves the collider) get `OnTriggerEnter(other)` once when an
/// overlap starts and `OnTriggerExit(other)` once when it ends. Disabling a collider (or
/// deactivating its object) ends its overlaps at the next physics step; destroying it, or its
/// object, ends them at once, while the destroyed object's components are still there to hear it.
///
/// Contacts between two colliders use the average of their frictions (Coulomb friction, the
/// tangential impulse of each contact point held within friction × normal impulse) and the
/// average of their bouncinesses (the fraction of the approach speed given back, above the world's
/// bounce threshold).
class Collider : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger) { _isTrigger = isTrigger; }
    float Friction() const { return _friction; }
    /// Negative values become 0.
    void SetFriction(float friction);
    float Bounciness() const { return _bounciness; }
    /// Clamped to 0..1.
    void SetBounciness(float bounciness);

    /// The enabled rigid body this collider moves with, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    /// The world-space box around the collider's solid at its node's current pose.
    Bounds GetBounds() const;

    /// The solid for a node at this pose, with this world scale.
    virtual WorldShape ShapeAt(const glm::vec3& position, const glm::quat& rotation,
                               const glm::vec3& scale) const = 0;
    /// The solid at the node's current world pose.
    WorldShape CurrentShape() const;
    /// Whether a rigid body above it can carry it (a ground plane and a character controller stay
    /// static).
    virtual bool MovesWithBody() const { return true; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_isTrigger", &Collider::_isTrigger);
        f.Add("_friction", &Collider::_friction);
        f.Add("_bounciness", &Collider::_bounciness);
    }

    /// Authored friction below 0 or bounciness outside 0..1 is an authoring error; shapes add
    /// their own rules.
    void Validate() override;

protected:
    /// Shape setters call it, so that the world rebuilds a resting body's shape.
    void ShapeChanged() { ++_shapeVersion; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    bool _isTrigger = false;
    float _friction = 0.6f;
    float _bounciness = 0.0f;

    PhysicsWorld* _world = nullptr;
    std::uint64_t _worldId = 0;
    std::uint64_t _shapeVersion = 0;
};

/// The box around the enabled colliders on `object` and its active descendants (ground planes
/// left out); false, with `bounds` untouched, when there are none. Serves as the rendered bounds
/// of a mesh whose collider matches it.
bool TryGetColliderBounds(const SceneObject& object, Bounds& bounds);

}  // namespace Platform
