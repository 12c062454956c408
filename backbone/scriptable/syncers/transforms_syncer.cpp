/*
 * Resolves the target once and works from that cache afterwards, so a new item in a provider
 * doesn't redirect a running syncer.
 */
#include "backbone/scriptable/syncers/transforms_syncer.hpp"

#include "platform/core/errors.hpp"

namespace Tavrin::Kestrel::Backbone {

void TransformsSyncer::OnCreate() {
    _cachedTarget = GetTarget();
    // Must precede the pose reads, which dereference the target.
    if (!_cachedTarget) throw Platform::NullReferenceException();
    _initialRotation = _cachedTarget->Rotation();
    _initialPosition = _cachedTarget->Position();
    _initialScale = _cachedTarget->LocalScale();
}

void TransformsSyncer::OnLateUpdate() {
    Platform::Transform* target = _cachedTarget.Get();
    if (!target) return;
    const Platform::Transform& own = GetTransform();
    target->SetPosition(own.Position());
    target->SetRotation(own.Rotation());
    // Parents still count: local scale 2 shows as 6 under a parent scaled by 3.
    target->SetLocalScale(own.LocalScale());
}

void TransformsSyncer::OnDestroy() {
    Platform::Transform* target = _cachedTarget.Get();
    if (!target) return;
    target->SetRotation(_initialRotation);
    target->SetPosition(_initialPosition);
    target->SetLocalScale(_initialScale);
}

}  // namespace Tavrin::Kestrel::Backbone
