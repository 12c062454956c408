/*
 * Keeps a collider's friction and bounciness in range, derives its world shape and box from its
 * node, and enters it in or takes it out of the scene's physics world as it is enabled and
 * disabled. Bounds queries go through CurrentShape, which hands the node's present pose and scale
 * to the virtual ShapeAt, so a moved node needs no notification here.
 */
#include "platform/physics/collider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/authored_rules.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/world_shape.hpp"
#include "platform/scene/scene.hpp"

namespace Platform {

void Collider::SetFriction(float friction) {
    // The finite test is needed because std::max would let an infinity through.
    _friction = std::isfinite(friction) ? std::max(friction, 0.0f) : 0.0f;
}

void Collider::SetBounciness(float bounciness) {
    _bounciness = std::isfinite(bounciness) ? std::clamp(bounciness, 0.0f, 1.0f) : 0.0f;
}

void Collider::Validate() {
    detail::RequireNotNegative("_friction", _friction);
    detail::RequireWithin("_bounciness", _bounciness, 0.0f, 1.0f);
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (!MovesWithBody()) return nullptr;
    // The nearest active body wins; a disabled one is passed over, so a body further up can still
    // carry the collider.
    for (const Transform* node = &GetTransform(); node; node = node->Parent())
        for (auto* body : node->Owner().GetComponents<Rigidbody>())
            if (body->IsActiveAndEnabled()) return body;
    return nullptr;
}

WorldShape Collider::CurrentShape() const {
    const Transform& node = GetTransform();
    return ShapeAt(node.Position(), node.Rotation(), node.LossyScale());
}

Bounds Collider::GetBounds() const {
    return CurrentShape().GetBounds();
}

void Collider::OnEnable() {
    GetScene().System<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    if (_world) _world->Remove(*this);
}

void Collider::OnDestroy() {
    if (_world) _world->EndOverlaps(*this);
}

bool TryGetColliderBounds(const SceneObject& object, Bounds& bounds) {
    bool found = false;
    Bounds all;
    for (Collider* collider : object.GetComponentsInChildren<Collider>()) {
        if (!collider->IsActiveAndEnabled()) continue;
        WorldShape shape = collider->CurrentShape();
        // Skipped before `found` is set, so an object with only planes reports false.
        if (shape.type == ShapeType::Plane) continue;
        if (found)
            all.Encapsulate(shape.GetBounds());
        else
            all = shape.GetBounds();
        found = true;
    }
    if (found) bounds = all;
    return found;
}

}  // namespace Platform
