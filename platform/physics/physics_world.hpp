#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/scene.hpp"

namespace Platform {

class Collider;
class Rigidbody;

/// Tuning of a physics world. Lengths in metres, times in seconds.
struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    int velocityIterations = 10;
    int positionIterations = 4;
    /// Overlap left alone at rest, so that resting contacts persist from step to step.
    float linearSlop = 0.003f;
    /// Contacts are kept this far apart already (plus the distance the bodies may cover in a step).
    float speculativeDistance = 0.01f;
    /// Fraction of the remaining overlap removed per step, and the most removed in one step.
    float overlapCorrection = 0.5f;
    float maxCorrection = 0.2f;
    /// Approach speeds below this don't bounce.
    float bounceThreshold = 1.0f;
    bool allowSleeping = true;
    /// Kinetic energy per unit of mass (J/kg) under which a body may sleep, and for how long.
    float sleepEnergy = 0.0015f;
    float timeToSleep = 0.5f;
    /// Spin is capped (radians per second) so that a hard hit can't make the step unstable.
    float maxAngularSpeed = 50.0f;
};

/// The physics of one scene: its colliders, rigid bodies and character controllers, stepped at the
/// scene's fixed step just after the components' `OnFixedUpdate`. Added to the scene on first use
/// (`scene.System<PhysicsWorld>()`); components register themselves while enabled.
///
/// A step: read the nodes (teleports, kinematic targets); apply forces, gravity and drag to the
/// velocities; find contacts; solve them; move the bodies; let quiet bodies sleep; write the
/// bodies' poses to their nodes; then report trigger overlaps that began or ended. A body whose
/// path in the step crossed a trigger zone that it is outside of at the end gets its enter and
/// its exit in that step, the exits after every enter of the step.
///
/// Contact model: sequential impulses. Each contact point is a non-penetration constraint on the
/// relative normal velocity, with Coulomb friction on the tangent plane, solved a fixed number of
/// times per step and warm-started from the previous step's impulses on the same features.
/// Contacts are speculative: pairs closer than the distance they may cover in the step get a
/// contact already, which lets them approach only until they touch; this is what keeps fast bodies
/// from passing through thin walls at the fixed step. Overlap beyond the slop is removed by a
/// separate position pass (split impulses), so that correcting it adds no velocity and resting
/// bodies don't jitter. Bounce applies restitution once the contacts are solved, to points that
/// approached faster than the bounce threshold.
///
/// Deterministic: the same scene stepped the same way gives the same results bit for bit, on
/// every platform with IEEE floats; everything runs in a fixed order (registration order and
/// collider ids) with no transcendental functions in the step.
class PhysicsWorld : public SceneSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const PhysicsSettings& Settings() const;
    void SetSettings(const PhysicsSettings& settings);
    const glm::vec3& Gravity() const;
    void SetGravity(const glm::vec3& gravity);

    /// Advances the world by `seconds` (the scene calls it with its fixed step).
    void Step(float seconds);

    /// Enabled colliders and rigid bodies, in the order they were enabled.
    const std::vector<Collider*>& Colliders() const;
    const std::vector<Rigidbody*>& Bodies() const;
    /// Contact points found by the last step.
    std::size_t ContactCount() const;

    void FixedStep(Scene& scene) override;
    void ObjectDestroying(SceneObject& object) override;

private:
    friend class Collider;
    friend class Rigidbody;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// Ends every overlap of the collider now, with exits for those already announced.
    void EndOverlaps(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace Platform
