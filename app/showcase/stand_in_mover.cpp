/*
 * Each update turns the joystick's push into one step of the node: the animator flag first, then a
 * clamped move, then a gradual turn.
 */
#include "app/showcase/stand_in_mover.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/animator.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/rect_transform.hpp"

namespace Showcase {

void StandInMover::OnUpdate() {
    static const int kRun = Platform::Animator::StringToHash("Run");
    Platform::Joystick* stick = _joystick.Get();
    glm::vec2 axes = stick && stick->IsActiveAndEnabled() ? stick->Direction() : glm::vec2(0.0f);
    bool moving = glm::length(axes) > 0.0f;
    // Set before the return below, so that letting go of the stick also clears the flag.
    if (auto* animator = GetComponent<Platform::Animator>()) animator->SetBool(kRun, moving);
    if (!moving) return;

    auto dt = static_cast<float>(GetScene().GetTime().DeltaTime());
    Platform::Transform& node = GetTransform();
    glm::vec3 position = node.Position() + glm::vec3(axes.x, 0.0f, axes.y) * _speed * dt;
    // `std::clamp` is undefined when its upper bound is below its lower one; the max makes a
    // reversed area pin the node to the minimum.
    position.x = std::clamp(position.x, _areaMin.x, std::max(_areaMin.x, _areaMax.x));
    position.z = std::clamp(position.z, _areaMin.y, std::max(_areaMin.y, _areaMax.y));
    node.SetPosition(position);
    // Turning about +Y by atan2(x, z) brings +Z (its front) round to the direction.
    glm::quat facing = glm::angleAxis(std::atan2(axes.x, axes.y), glm::vec3(0.0f, 1.0f, 0.0f));
    // At 60 frames a second each frame closes 0.2 of the remaining angle; a frame of 1/12 s or
    // longer completes the turn.
    float turn = std::min(1.0f, 12.0f * dt);
    node.SetRotation(glm::normalize(glm::slerp(node.Rotation(), facing, turn)));
}

}  // namespace Showcase
