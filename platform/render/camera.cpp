/*
 * Converts between world space, camera space and screen pixels for a perspective camera. The pose
 * comes from the node's transform and the picture size from the scene's screen, both read on each
 * call, so nothing is cached here. `WorldToScreenPoint` and `ScreenToWorldPoint` mirror each
 * other's steps, and a change to one must be made in the other.
 */
#include "platform/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/scene.hpp"
#include "platform/ui/screen.hpp"

namespace Platform {

Camera* Camera::Main(const Scene& scene) {
    for (SceneObject* root : scene.RootObjects())
        for (Camera* camera : root->GetComponentsInChildren<Camera>())
            if (camera->IsMain() && camera->IsActiveAndEnabled()) return camera;
    return nullptr;
}

void Camera::SetFieldOfView(float degrees) {
    _fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

float Camera::Aspect() const {
    return Screen::Of(GetScene()).Aspect();
}
int Camera::PixelWidth() const {
    return Screen::Of(GetScene()).Width();
}
int Camera::PixelHeight() const {
    return Screen::Of(GetScene()).Height();
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& node = GetTransform();
    // Built from position and rotation only; with the node's scale left in, depth would no longer
    // be in world units.
    glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), node.Position()) * glm::mat4_cast(node.Rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    // Camera space is left-handed (z forward), as the world is.
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), Aspect(), _nearClip, _farClip);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 local = glm::vec3(ViewMatrix() * glm::vec4(world, 1.0f));
    // Scales height to the picture's half-height at depth 1: 60 degrees gives 1 / tan(30°), about
    // 1.73.
    float focal = 1.0f / std::tan(glm::radians(_fieldOfView) * 0.5f);
    float depth = local.z;
    // A point exactly in the camera's plane has no picture position; keep it finite.
    float divisor = std::abs(depth) < 1e-12f ? (depth < 0 ? -1e-12f : 1e-12f) : depth;
    float ndcX = focal / Aspect() * local.x / divisor;
    float ndcY = focal * local.y / divisor;
    float width = static_cast<float>(PixelWidth()), height = static_cast<float>(PixelHeight());
    // Maps -1..1 to pixels, so 0 on an 800-wide screen gives 400. The depth returned is the true
    // one, not the adjusted divisor.
    return {(ndcX + 1.0f) * 0.5f * width, (ndcY + 1.0f) * 0.5f * height, depth};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    float focal = 1.0f / std::tan(glm::radians(_fieldOfView) * 0.5f);
    float width = static_cast<float>(PixelWidth()), height = static_cast<float>(PixelHeight());
    float ndcX = screen.x / width * 2.0f - 1.0f;
    float ndcY = screen.y / height * 2.0f - 1.0f;
    float depth = screen.z;
    // Multiplying by depth undoes the perspective divide, so at depth 0 every pixel lands on the
    // camera's position.
    glm::vec3 local(ndcX * depth * Aspect() / focal, ndcY * depth / focal, depth);
    const Transform& node = GetTransform();
    return node.Position() + node.Rotation() * local;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    glm::vec3 origin = GetTransform().Position();
    // Any positive depth gives the same direction; 1 keeps the point away from the origin, so the
    // vector can be normalized.
    glm::vec3 through = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    return {origin, glm::normalize(through - origin)};
}

}  // namespace Platform
