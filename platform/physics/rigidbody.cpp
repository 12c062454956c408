/*
 * Holds what callers ask of a body until the world's step uses it. Numeric input is checked for
 * finiteness, then forces gather in one accumulator per mode. A new velocity, a gravity change or
 * a non-zero force also wakes the body, since a sleeping one isn't simulated. Sleeping or
 * switching the kinematic flag empties the accumulators, so no earlier push acts later.
 */
#include "platform/physics/rigidbody.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/core/log.hpp"
#include "platform/physics/detail/authored_rules.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/scene.hpp"

namespace Platform {
namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// The clamps in the setters can't stand in for this check, because std::max returns a NaN given as
// its first argument. Scalars arrive as a vector of three copies.
bool Rigidbody::Accept(const glm::vec3& value, const char* what) const {
    if (Finite(value)) return true;
    Log::Error("Rigid body '" + Owner().Name() + "' ignored a non-finite " + what);
    return false;
}

void Rigidbody::Validate() {
    detail::RequireAtLeast("_mass", _mass, kMinMass);
    detail::RequireNotNegative("_drag", _drag);
    detail::RequireNotNegative("_angularDrag", _angularDrag);
}

void Rigidbody::SetMass(float mass) {
    if (!Accept(glm::vec3(mass), "mass")) return;
    _mass = std::max(mass, kMinMass);
}

void Rigidbody::SetDrag(float drag) {
    if (!Accept(glm::vec3(drag), "drag")) return;
    _drag = std::max(drag, 0.0f);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    if (!Accept(glm::vec3(angularDrag), "angular drag")) return;
    _angularDrag = std::max(angularDrag, 0.0f);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (_useGravity == useGravity) return;
    _useGravity = useGravity;
    // Without this, a sleeping body would stay hanging in place after gravity is turned on.
    WakeUp();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    // Setting the value it already has must not stop a moving body or drop its gathered forces.
    if (_isKinematic == isKinematic) return;
    _isKinematic = isKinematic;
    _velocity = _angularVelocity = glm::vec3(0.0f);
    _force = _torque = _acceleration = _angularAcceleration = glm::vec3(0.0f);
    _impulse = _angularImpulse = _velocityChange = _angularVelocityChange = glm::vec3(0.0f);
    for (std::size_t i = 0; i < 4; ++i)
        _pointForce[i] = _pointMoment[i] = glm::vec3(0.0f);
    WakeUp();
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!Accept(velocity, "velocity")) return;
    _velocity = velocity;
    WakeUp();
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (!Accept(angularVelocity, "angular velocity")) return;
    _angularVelocity = angularVelocity;
    WakeUp();
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
    const Transform& node = GetTransform();
    return node.Position() + node.Rotation() * _centerOfMass;
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    // With spin (0, 0, 2), a point 3 m along x from the centre gains (0, 6, 0) on top of the
    // linear velocity.
    return _velocity + glm::cross(_angularVelocity, worldPoint - WorldCenterOfMass());
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!Accept(force, "force") || _isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            _force += force;
            break;
        case ForceMode::Acceleration:
            _acceleration += force;
            break;
        case ForceMode::Impulse:
            _impulse += force;
            break;
        case ForceMode::VelocityChange:
            _velocityChange += force;
            break;
    }
    // A zero force doesn't wake, so code that adds one every frame still lets the body sleep.
    if (force != glm::vec3(0.0f)) WakeUp();
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    if (!Accept(force, "force") || !Accept(position, "force position") || _isKinematic) return;
    AddForce(force, mode);
    const auto index = static_cast<std::size_t>(mode);
    _pointForce[index] += force;
    // Taken about the node's origin, as the centre of mass may not be computed yet; the summed
    // force lets the step shift the moment later. A force (0, 10, 0) applied 2 m along x gives 20
    // about z; with the centre 0.5 m along x, the torque is 20 - 0.5 × 10 = 15.
    _pointMoment[index] += glm::cross(position - GetTransform().Position(), force);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!Accept(torque, "torque") || _isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            _torque += torque;
            break;
        case ForceMode::Acceleration:
            _angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            _angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            _angularVelocityChange += torque;
            break;
    }
    if (torque != glm::vec3(0.0f)) WakeUp();
}

void Rigidbody::WakeUp() {
    _sleeping = false;
    _sleepTimer = 0.0f;
    _wakeRequested = true;
}

void Rigidbody::Sleep() {
    if (_isKinematic) return;
    _sleeping = true;
    // Cancels a wake asked for earlier; a force or velocity given after this call wakes the body
    // again.
    _wakeRequested = false;
    _velocity = _angularVelocity = glm::vec3(0.0f);
    // What was gathered for the next step goes with the motion.
    _force = _torque = _acceleration = _angularAcceleration = glm::vec3(0.0f);
    _impulse = _angularImpulse = _velocityChange = _angularVelocityChange = glm::vec3(0.0f);
    for (std::size_t i = 0; i < 4; ++i)
        _pointForce[i] = _pointMoment[i] = glm::vec3(0.0f);
    _sleepGroup = _worldId;
}

void Rigidbody::OnEnable() {
    GetScene().System<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisable() {
    // A body that no world holds has nothing to leave.
    if (_world) _world->Remove(*this);
}

}  // namespace Platform
