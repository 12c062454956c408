/*
 * Projects a world point through the main camera and puts the UI rectangle on the result.
 */
#include "app/showcase/world_anchor.hpp"

#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen.hpp"

namespace Showcase {

void WorldAnchor::Follow() {
    Platform::Transform* target = _target.Get();
    auto* rect = GetComponent<Platform::RectTransform>();
    Platform::Camera* camera = Platform::Camera::Main(GetScene());
    if (!target || !rect || !camera) return;
    glm::vec3 screen = camera->WorldToScreenPoint(target->Position() + _offset);
    // A point behind the camera still projects to some place on the screen; ten screen sizes left
    // and down keeps the element out of view.
    if (screen.z <= 0.0f) {
        const auto& size = Platform::Screen::Of(GetScene());
        screen = {-10.0f * static_cast<float>(size.Width()), -10.0f * static_cast<float>(size.Height()),
                  0.0f};
    }
    rect->SetPosition({screen.x, screen.y, 0.0f});
}

}  // namespace Showcase
