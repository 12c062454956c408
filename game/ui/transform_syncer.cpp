/*
 * Places a UI element at the screen position of the station that the followed button belongs to,
 * recomputed in each late update. If the button, camera, station or target is unset, the element
 * stays where it was.
 */
#include "game/ui/transform_syncer.hpp"

#include "game/ui/interactables/interactable_base.hpp"
#include "game/ui/interaction_button.hpp"
#include "platform/render/camera.hpp"

namespace Internal::Scripts::UI {

void TransformSyncer::SetFollowTarget(InteractionButton* button) {
    _followTarget = button;
}

void TransformSyncer::OnLateUpdate() {
    InteractionButton* button = _followTarget.Get();
    Platform::Camera* camera = _cameraProvider ? _cameraProvider->Item().Get() : nullptr;
    if (!button || !camera) return;
    Items::InteractableBase* station = button->Item.Get();
    Platform::RectTransform* target = _target.Get();
    if (!station || !target) return;
    glm::vec3 point = station->GetTransform().Position();
    // The gap is in world units and is added before projection, so its size in pixels depends on
    // the camera.
    point.y += _targetVerticalGap;
    const glm::vec3 screen = camera->WorldToScreenPoint(point);
    target->SetPosition(glm::vec3(screen.x, screen.y, 0.0f));
}

}  // namespace Internal::Scripts::UI
