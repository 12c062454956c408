#pragma once

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Platform {

class Lifetime;
class SceneObject;

/// A scene object's node: local pose relative to its parent, world pose derived.
/// Axes: +Y up, +Z forward, +X right; Euler angles in degrees, applied Z, then X, then Y.
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return *_owner; }
    const std::shared_ptr<Lifetime>& GetLifetime() const;

    Transform* Parent() const { return _parent; }
    /// Re-parents the node; with `worldPositionStays` the world pose is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    Transform& GetChild(std::size_t index) const { return *_children.at(index); }
    const std::vector<Transform*>& Children() const { return _children; }
    std::size_t SiblingIndex() const;
    /// True when `other` is this node or one of its ancestors.
    bool IsChildOf(const Transform& other) const;
    Transform& Root();

    const glm::vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& value) { _localPosition = value; }
    const glm::quat& LocalRotation() const { return _localRotation; }
    /// A rotation already of unit length (within rounding) is kept as given, so that stored
    /// values read back exactly; any other is normalized.
    void SetLocalRotation(const glm::quat& value) {
        _localRotation = IsUnit(value) ? value : glm::normalize(value);
    }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& value) { _localScale = value; }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    /// World scale, ignoring any skew that rotated, non-uniformly scaled parents would give.
    glm::vec3 LossyScale() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    /// Rotation from Euler angles in degrees (Z, then X, then Y) and back.
    static glm::quat FromEuler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& rotation);

private:
    friend class SceneObject;
    static bool IsUnit(const glm::quat& value) { return std::abs(glm::dot(value, value) - 1.0f) <= 1e-5f; }
    friend class Scene;
    void DetachFromParent();

    SceneObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
};

}  // namespace Platform
