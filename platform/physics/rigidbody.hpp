#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/component.hpp"

namespace Platform {

class PhysicsWorld;

/// How `AddForce` and its kin read their vector.
enum class ForceMode {
    Force,           ///< continuous force in newtons (torque in newton metres), over the coming step
    Acceleration,    ///< continuous acceleration, whatever the mass
    Impulse,         ///< an instant change of momentum
    VelocityChange,  ///< an instant change of velocity, whatever the mass
};

/// Makes its scene object a solid body moved by the physics world. The colliders on the object and
/// on its descendants (down to the next rigid body) make up its shape; its mass is spread evenly
/// through their volume, which sets the centre of mass and the inertia.
///
/// A dynamic body is moved by gravity, forces and contacts and writes its pose to its node after
/// every physics step; moving the node yourself teleports it (keeping its velocity). A kinematic
/// body is moved only by its node: it follows the node, ignores forces, and pushes dynamic bodies
/// with the velocity of the node's motion over each step.
///
/// Drag model: each step the linear velocity is divided by (1 + drag × step) and the angular
/// velocity by (1 + angularDrag × step). With no other force a body's speed after n steps is
/// v0 / (1 + drag × step)^n; drag 0 keeps it, and no drag can reverse a motion.
///
/// Sleeping: a body whose kinetic energy per unit of mass stays below the world's threshold for
/// the world's time to sleep, together with every body it touches, stops and sleeps: it is not
/// simulated and its node isn't written. It wakes when a force or a velocity is given to it, when
/// its node is moved, when an awake moving body or a moving kinematic one comes near it, or when
/// a collider near it goes away.
class Rigidbody : public Component {
public:
    /// A body always has some mass.
    static constexpr float kMinMass = 1.0e-6f;

    float Mass() const { return _mass; }
    /// Values below `kMinMass` become `kMinMass`; a non-finite one is ignored and logged.
    void SetMass(float mass);
    float Drag() const { return _drag; }
    /// Negative values become 0.
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return _isKinematic; }
    /// Making a body kinematic stops it at once (velocities cleared); making it dynamic again lets
    /// it fall from rest.
    void SetIsKinematic(bool isKinematic);

    /// Velocity of the centre of mass, metres per second.
    const glm::vec3& Velocity() const { return _velocity; }
    void SetVelocity(const glm::vec3& velocity);
    /// Radians per second about the centre of mass.
    const glm::vec3& AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    /// Where the centre of mass is now (from the node's pose and the last computed shape).
    glm::vec3 WorldCenterOfMass() const;
    /// Velocity of a point that moves with the body.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    /// Forces are gathered and applied at the next physics step, then cleared. Kinematic bodies
    /// ignore them; a non-finite vector is ignored and logged as an error.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// A force applied at a world point: the force itself, plus the torque about the centre of mass
    /// as the step finds it (so also in the body's first step, before its shape was ever computed).
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const { return _sleeping; }
    void WakeUp();
    /// Stops the body and lets it sleep until something wakes it.
    void Sleep();

    /// Authored mass below `kMinMass`, or a negative drag, is an authoring error.
    void Validate() override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_mass", &Rigidbody::_mass);
        f.Add("_drag", &Rigidbody::_drag);
        f.Add("_angularDrag", &Rigidbody::_angularDrag);
        f.Add("_useGravity", &Rigidbody::_useGravity);
        f.Add("_isKinematic", &Rigidbody::_isKinematic);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    bool Accept(const glm::vec3& value, const char* what) const;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;

    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    // Gathered until the next step.
    glm::vec3 _force{0.0f};
    glm::vec3 _torque{0.0f};
    glm::vec3 _acceleration{0.0f};
    glm::vec3 _angularAcceleration{0.0f};
    glm::vec3 _impulse{0.0f};
    glm::vec3 _angularImpulse{0.0f};
    glm::vec3 _velocityChange{0.0f};
    glm::vec3 _angularVelocityChange{0.0f};
    // Forces at points, by mode: their sum and their moment about the node's origin; the step
    // turns them into torques about the centre of mass it computes.
    glm::vec3 _pointForce[4]{};
    glm::vec3 _pointMoment[4]{};
    glm::vec3 _velocityBefore{0.0f};  // at the start of the step, before its forces
    glm::vec3 _angularVelocityBefore{0.0f};

    // Simulation state, owned by the world.
    PhysicsWorld* _world = nullptr;
    std::uint64_t _worldId = 0;
    bool _registered = false;
    glm::vec3 _position{0.0f};  // node origin
    glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _targetPosition{0.0f};  // kinematic: where the node is
    glm::quat _targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _syncedPosition{0.0f};  // the node's pose as the world last saw it
    glm::quat _syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _synced = false;
    bool _simulatedKinematic = false;
    glm::vec3 _centerOfMass{0.0f};  // in the body's frame
    glm::mat3 _inertia{1.0f};       // about the centre of mass, body frame
    glm::mat3 _inverseInertia{1.0f};
    float _inertiaMass = -1.0f;  // the mass the inertia was computed for
    bool _sleeping = false;
    bool _wakeRequested = false;
    float _sleepTimer = 0.0f;
    std::uint64_t _sleepGroup = 0;
    int _solverIndex = 0;
};

}  // namespace Platform
