#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/tween/tween.hpp"

namespace Platform {

class SceneObject;
class Transform;

/// Node tweens: a node's position, rotation and scale, whole or one axis, in world or local
/// space. The target is the node (`Transform`); `Tweens::Kill(node)` ends them. Single-axis
/// tweens leave the other axes to whoever else moves them. Durations in seconds. Killing:
/// `Tweens::Kill` in property_tween.hpp.
namespace Tweens {

Tween Move(Transform& node, const glm::vec3& position, double duration);
Tween MoveX(Transform& node, float x, double duration);
/// World height.
Tween MoveY(Transform& node, float y, double duration);
Tween MoveZ(Transform& node, float z, double duration);

Tween LocalMove(Transform& node, const glm::vec3& position, double duration);
Tween LocalMoveX(Transform& node, float x, double duration);
Tween LocalMoveY(Transform& node, float y, double duration);
/// Local depth.
Tween LocalMoveZ(Transform& node, float z, double duration);

/// To a world rotation, along the shortest arc.
Tween Rotate(Transform& node, const glm::quat& rotation, double duration);
/// To world Euler angles in degrees, along the shortest arc.
Tween Rotate(Transform& node, const glm::vec3& eulerDegrees, double duration);
Tween LocalRotate(Transform& node, const glm::quat& rotation, double duration);
/// To local Euler angles in degrees (the node's convention: Z, then X, then Y), along the
/// shortest arc.
Tween LocalRotate(Transform& node, const glm::vec3& eulerDegrees, double duration);

/// Local scale.
Tween Scale(Transform& node, const glm::vec3& scale, double duration);
Tween Scale(Transform& node, float uniformScale, double duration);
Tween ScaleX(Transform& node, float x, double duration);
Tween ScaleY(Transform& node, float y, double duration);
/// Local depth scale.
Tween ScaleZ(Transform& node, float z, double duration);

}  // namespace Tweens
}  // namespace Platform
