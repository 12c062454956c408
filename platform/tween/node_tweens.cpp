/*
 * Builds tweens for a node's transform by pairing a getter with a setter and handing both to To,
 * which starts a PropertyTween in the node's scene. Whole-value tweens pass Transform member
 * functions; single-axis ones go through AxisTween with a small functor that reads and writes one
 * component. The getter runs once, when the tween first plays, and the setter on each rendered
 * step. The kill functions pass a target's address to the scene's tween system.
 */
#include "platform/tween/node_tweens.hpp"

#include "platform/scene/scene.hpp"
#include "platform/tween/property_tween.hpp"
#include "platform/tween/tween_system.hpp"

namespace Platform::Tweens {
namespace {

// One type serves as both getter and setter, since the argument count picks the overload; Axis
// must be 0, 1 or 2.
template <int Axis>
struct PositionAxis {
    float operator()(const Transform& node) const { return node.Position()[Axis]; }
    void operator()(Transform& node, float value) const {
        // Reads the vector afresh on each write, so changes made to the other two axes since the
        // last step survive. If y goes to 3.5 while x has moved from 1 to 4, the node gets (4,
        // 3.5, z).
        glm::vec3 position = node.Position();
        position[Axis] = value;
        node.SetPosition(position);
    }
};

template <int Axis>
struct LocalPositionAxis {
    float operator()(const Transform& node) const { return node.LocalPosition()[Axis]; }
    void operator()(Transform& node, float value) const {
        glm::vec3 position = node.LocalPosition();
        position[Axis] = value;
        node.SetLocalPosition(position);
    }
};

template <int Axis>
struct ScaleAxis {
    float operator()(const Transform& node) const { return node.LocalScale()[Axis]; }
    void operator()(Transform& node, float value) const {
        glm::vec3 scale = node.LocalScale();
        scale[Axis] = value;
        node.SetLocalScale(scale);
    }
};

template <class Axis>
Tween AxisTween(Transform& node, float value, double duration) {
    // The functor's one-argument form returns float, which makes float the interpolated type.
    return To(node, Axis{}, Axis{}, value, duration);
}

}  // namespace

Tween Move(Transform& node, const glm::vec3& position, double duration) {
    return To(node, &Transform::Position, &Transform::SetPosition, position, duration);
}
Tween MoveX(Transform& node, float x, double duration) {
    return AxisTween<PositionAxis<0>>(node, x, duration);
}
Tween MoveY(Transform& node, float y, double duration) {
    return AxisTween<PositionAxis<1>>(node, y, duration);
}
Tween MoveZ(Transform& node, float z, double duration) {
    return AxisTween<PositionAxis<2>>(node, z, duration);
}

Tween LocalMove(Transform& node, const glm::vec3& position, double duration) {
    return To(node, &Transform::LocalPosition, &Transform::SetLocalPosition, position, duration);
}
Tween LocalMoveX(Transform& node, float x, double duration) {
    return AxisTween<LocalPositionAxis<0>>(node, x, duration);
}
Tween LocalMoveY(Transform& node, float y, double duration) {
    return AxisTween<LocalPositionAxis<1>>(node, y, duration);
}
Tween LocalMoveZ(Transform& node, float z, double duration) {
    return AxisTween<LocalPositionAxis<2>>(node, z, duration);
}

Tween Rotate(Transform& node, const glm::quat& rotation, double duration) {
    return To(node, &Transform::Rotation, &Transform::SetRotation, rotation, duration);
}
// Converts to a quaternion up front, so only the final orientation counts: from identity, 270
// degrees about one axis arrives as a 90-degree turn the other way, and 360 gives no turn at all.
Tween Rotate(Transform& node, const glm::vec3& eulerDegrees, double duration) {
    return Rotate(node, Transform::FromEuler(eulerDegrees), duration);
}
Tween LocalRotate(Transform& node, const glm::quat& rotation, double duration) {
    return To(node, &Transform::LocalRotation, &Transform::SetLocalRotation, rotation, duration);
}
Tween LocalRotate(Transform& node, const glm::vec3& eulerDegrees, double duration) {
    return LocalRotate(node, Transform::FromEuler(eulerDegrees), duration);
}

Tween Scale(Transform& node, const glm::vec3& scale, double duration) {
    return To(node, &Transform::LocalScale, &Transform::SetLocalScale, scale, duration);
}
Tween Scale(Transform& node, float uniformScale, double duration) {
    return Scale(node, glm::vec3(uniformScale), duration);
}
Tween ScaleX(Transform& node, float x, double duration) {
    return AxisTween<ScaleAxis<0>>(node, x, duration);
}
Tween ScaleY(Transform& node, float y, double duration) {
    return AxisTween<ScaleAxis<1>>(node, y, duration);
}
Tween ScaleZ(Transform& node, float z, double duration) {
    return AxisTween<ScaleAxis<2>>(node, z, duration);
}

// Node tweens carry the transform's address as their target, not the object's, so the object has
// to be swapped for its node.
int Kill(SceneObject& object, bool complete) {
    return Kill(object.GetTransform(), complete);
}

int KillTarget(Scene& scene, const void* target, bool complete) {
    return TweenSystem::Of(scene).Kill(target, complete);
}

}  // namespace Platform::Tweens
