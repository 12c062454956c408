/*
 * Keeps each node's pose relative to its parent and derives the world pose on demand by walking up
 * the parent chain. Nothing is cached, so descendants see a moved parent at their next query, and
 * each query costs one step per ancestor. World setters convert their input through the parent's
 * current pose and store local values only. The parent pointer and the parent's child list must
 * change together, as re-parenting does here.
 */
#include "platform/scene/transform.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/errors.hpp"
#include "platform/scene/scene_object.hpp"

namespace Platform {
namespace {

// Maps an angle into [0, 360): -90 becomes 270. A tiny negative angle plus 360 rounds to 360 in
// float, so results from 359.9999 up are read as 0.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 359.9999f) wrapped = 0.0f;
    return wrapped;
}

}  // namespace

const std::shared_ptr<Lifetime>& Transform::GetLifetime() const {
    return _owner->GetLifetime();
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // IsChildOf counts the node itself, so parenting a node to itself is also refused here,
    // without an error.
    if (parent && parent->IsChildOf(*this)) return;  // a node can't become its own descendant
    if (parent && parent->Owner().IsDestroying())
        throw InvalidOperationException("Cannot move '" + _owner->Name() + "' under '" +
                                        parent->Owner().Name() + "', which is destroyed");
    // World pose and active state must be read before relinking, because afterwards the same calls
    // would answer for the new parent.
    glm::vec3 position = Position();
    glm::quat rotation = Rotation();
    glm::vec3 scale = LossyScale();
    bool wasActive = _owner->ActiveInHierarchy();
    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        // The old world scale is divided by the new parent's, axis by axis: 6 under a parent of 2
        // becomes 3. Where the parent's scale is 0 the world value is stored as is, which avoids
        // dividing by zero.
        glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        _localScale = glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
    }
    _owner->OnHierarchyChanged(wasActive);
}

// A root answers 0, the same as a first child.
std::size_t Transform::SiblingIndex() const {
    if (!_parent) return 0;
    auto& siblings = _parent->_children;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* node = this; node; node = node->_parent)
        if (node == &other) return true;
    return false;
}

Transform& Transform::Root() {
    Transform* node = this;
    while (node->_parent)
        node = node->_parent;
    return *node;
}

glm::vec3 Transform::LocalEulerAngles() const {
    return ToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    _localRotation = FromEuler(degrees);
}

glm::vec3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

glm::quat Transform::Rotation() const {
    // The parent's rotation stands on the left, so the local rotation applies first.
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    // As the local setter: a unit rotation is kept as given, so a root reads back exactly.
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * world : world);
}

glm::vec3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEuler(degrees));
}

glm::vec3 Transform::LossyScale() const {
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

// Translation * rotation * scale: a point is scaled first, then rotated, then moved.
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    return _parent ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Uses rotation alone, so neither position nor scale affects a direction and its length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return Rotation() * local;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // Inverse of FromEuler (R = Ry * Rx * Rz): read the angles off the rotation matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // For this rotation order the entry holds -sin(x), so sx is sin(x). Rounding can push it
    // slightly past 1, where asin would return NaN, hence the clamp.
    float sx = -m[2][1];  // row 1, column 2
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 degrees, y and z turn about the same axis and can't be told apart, so z is
        // set to 0 and y takes the whole turn: (90, 30, 10) reads back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // asin yields -90 to 90, so an x of -30 is returned as 330.
    return glm::vec3(WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
                     WrapDegrees(glm::degrees(z)));
}

}  // namespace Platform
