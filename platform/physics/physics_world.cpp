/*
 * Keeps the registry of colliders and bodies and runs the step that moves bodies and writes their
 * poses back to the scene nodes. A step reads the nodes, refreshes shapes and masses, turns forces
 * into velocities, finds and solves contacts, and only then moves the bodies. The stages share one
 * State and refer to bodies by solver index, which is the place in `bodies` plus one, since 0
 * stands for the static world. Their order matters, because each reads what earlier ones left
 * there. The lists hold plain pointers, so a collider or body must be removed before it is
 * destroyed.
 */
#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/physics/collider.hpp"
#include "platform/physics/detail/world_state.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/scene.hpp"

namespace Platform {
using namespace detail;

// ---- Registration ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : _state(std::make_unique<State>()) {}
// Defined here because the owning pointer can only destroy State where that type is complete.
PhysicsWorld::~PhysicsWorld() = default;

const PhysicsSettings& PhysicsWorld::Settings() const {
    return _state->settings;
}
void PhysicsWorld::SetSettings(const PhysicsSettings& settings) {
    _state->settings = settings;
    // At least one velocity iteration is run, while zero position iterations are allowed.
    _state->settings.velocityIterations = std::max(1, settings.velocityIterations);
    _state->settings.positionIterations = std::max(0, settings.positionIterations);
}
const glm::vec3& PhysicsWorld::Gravity() const {
    return _state->settings.gravity;
}
void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _state->settings.gravity = gravity;
    // Sleeping bodies skip velocity integration, so without waking they would hang where they are
    // under the new gravity.
    for (Rigidbody* body : _state->bodies)
        body->WakeUp();
}

// The live list, not a copy: adding or removing a collider while walking it breaks the iteration.
const std::vector<Collider*>& PhysicsWorld::Colliders() const {
    return _state->colliders;
}
const std::vector<Rigidbody*>& PhysicsWorld::Bodies() const {
    return _state->bodies;
}
std::size_t PhysicsWorld::ContactCount() const {
    return _state->contacts.size();
}

void PhysicsWorld::Add(Collider& collider) {
    _state->structureChanged = true;
    // The id stays for the collider's life, so that re-enabling it before the next step keeps
    // its overlaps and contacts.
    if (collider._worldId == 0) collider._worldId = _state->nextId++;
    collider._world = this;
    auto& list = _state->colliders;
    // Adding a registered collider again doesn't list it twice.
    if (std::find(list.begin(), list.end(), &collider) == list.end()) list.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    _state->structureChanged = true;
    auto& list = _state->colliders;
    auto found = std::find(list.begin(), list.end(), &collider);
    if (found == list.end()) return;
    // Later colliders shift down by one, so entries stop matching by index until the rebuild that
    // `structureChanged` forces.
    list.erase(found);
    // Bodies resting on it must notice it has gone.
    if (!collider.IsTrigger()) _state->wakeRegions.push_back(collider.GetBounds());
}

void PhysicsWorld::Add(Rigidbody& body) {
    _state->structureChanged = true;
    if (body._worldId == 0) body._worldId = _state->nextId++;
    body._world = this;
    body._registered = true;
    // The next step then takes the node's pose as it stands, rather than reading the difference
    // from an old pose as travel or a teleport.
    body._synced = false;
    auto& list = _state->bodies;
    if (std::find(list.begin(), list.end(), &body) == list.end()) list.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    _state->structureChanged = true;
    auto& list = _state->bodies;
    auto found = std::find(list.begin(), list.end(), &body);
    if (found == list.end()) return;
    // Its colliders stay, as static ones, so nothing resting on it needs waking.
    list.erase(found);
    body._registered = false;
}

void PhysicsWorld::FixedStep(Scene& scene) {
    Step(static_cast<float>(scene.GetTime().FixedDeltaTime()));
}

// ---- The step -------------------------------------------------------------------------------

void PhysicsWorld::Step(float seconds) {
    // The negated test also turns away NaN. The step length is a divisor further on, so zero can't
    // pass.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
    State& s = *_state;
    for (Rigidbody* body : s.bodies)
        s.ReadNode(*body);
    // Wakes are served before the entries are built, because whether a body sleeps decides if its
    // old shapes and mass are kept.
    for (Rigidbody* body : s.bodies) {
        if (!body->_wakeRequested) continue;
        body->_wakeRequested = false;
        s.WakeGroup(*body);
    }
    s.BuildEntries();
    s.ComputeMass();
    s.IntegrateVelocities(seconds);
    // Comes after the velocities, since how far each box is grown depends on them.
    s.PlaceShapes(seconds);
    s.WakeRegions();
    // Waking spreads through touching bodies; each round finds the woken bodies' pairs too.
    for (int round = 0; round < 8; ++round) {
        s.FindPairs();
        if (!s.WakeTouched()) break;
    }
    s.BuildSolverBodies();
    s.BuildContacts();
    s.Solve(seconds);
    s.IntegratePositions(seconds);
    s.UpdateSleep(seconds);
    s.WriteNodes();
    // Runs last, so that trigger callbacks find the nodes at their poses for the end of the step.
    s.UpdateTriggers();
}

// Wakes a body together with all the bodies that share its sleep group, since they may be leaning
// on one another.
void PhysicsWorld::State::WakeGroup(Rigidbody& body) {
    // Copied before the body's own field is cleared, as the loop below compares against it.
    std::uint64_t group = body._sleepGroup;
    body._sleeping = false;
    body._sleepTimer = 0.0f;
    body._sleepGroup = 0;
    // Zero means no group; going on would match every ungrouped body.
    if (group == 0) return;
    for (Rigidbody* other : bodies) {
        if (other->_sleepGroup != group) continue;
        other->_sleeping = false;
        other->_sleepTimer = 0.0f;
        other->_sleepGroup = 0;
    }
}

// Takes in the node's pose before the step. A new body adopts it, a kinematic one makes it the
// target to travel to, and a dynamic one follows it only if it differs from the pose last
// recorded.
void PhysicsWorld::State::ReadNode(Rigidbody& body) {
    const Transform& node = body.GetTransform();
    glm::vec3 position = node.Position();
    glm::quat rotation = node.Rotation();
    bool kinematic = body._isKinematic;
    if (!body._synced) {
        body._position = body._targetPosition = position;
        body._rotation = body._targetRotation = rotation;
    } else if (kinematic) {
        // Starting from where it was, it travels to its node over the step.
        if (!body._simulatedKinematic) {
            // A body that has just become kinematic starts at its node, so the gap to its
            // simulated pose doesn't turn into velocity.
            body._position = position;
            body._rotation = rotation;
        }
        // While it stays kinematic, `_position` is still the last step's target: a node moved by
        // 0.1 before a step of 0.02 s gives a speed of 5.
        body._targetPosition = position;
        body._targetRotation = rotation;
    } else if (body._simulatedKinematic || position != body._syncedPosition ||
               rotation != body._syncedRotation) {
        // Released, or moved by hand: a teleport.
        body._position = position;
        body._rotation = rotation;
        body.WakeUp();
    }
    body._simulatedKinematic = kinematic;
    body._synced = true;
    body._syncedPosition = position;
    body._syncedRotation = rotation;
}

Rigidbody* PhysicsWorld::State::Carrier(const Transform& node) const {
    // The nearest enabled body on the node or above it (what AttachedRigidbody finds, without
    // looking through every component).
    for (const Transform* at = &node; at; at = at->Parent()) {
        // Relies on `bodyOf`, which BuildEntries brings up to date before asking for carriers.
        auto found = bodyOf.find(&at->Owner());
        if (found != bodyOf.end()) return found->second;
    }
    return nullptr;
}

bool PhysicsWorld::State::Keep(const Entry& entry, const Collider& collider) {
    // A sleeping body's own collider whose shape, scale and body pose are as they were: its
    // shapes stand. (A moved node wakes its body; a changed shape bumps its version.)
    const Rigidbody* body = entry.body;
    // An entry from the body's last waking step won't do: its world shape was placed before that
    // step moved the body.
    if (!entry.resting || !body || !body->_sleeping || body->_isKinematic) return false;
    if (entry.collider != &collider || entry.shapeVersion != collider._shapeVersion) return false;
    if (entry.trigger != collider.IsTrigger()) return false;
    const Transform& node = collider.GetTransform();
    // A collider on a child node is never kept, because the child can be moved without the body's
    // own node changing.
    return &node == &body->GetTransform() && node.LossyScale() == entry.scale;
}

void PhysicsWorld::State::BuildEntries() {
    anyTrigger = false;
    // Entries can be reused only while entry i still belongs to collider i.
    const bool rebuild = structureChanged || entries.size() != colliders.size();
    if (rebuild) {
        bodyOf.clear();
        for (Rigidbody* body : bodies)
            bodyOf.emplace(&body->Owner(), body);  // the first enabled one of an object
        entries.resize(colliders.size());
        structureChanged = false;
    }
    bodyKept.assign(bodies.size() + 1, 0);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody& body = *bodies[i];
        body._solverIndex = static_cast<int>(i) + 1;
        // A mass changed during sleep fails the last test, so the inertia is worked out again.
        bodyKept[i + 1] = body._sleeping && !body._isKinematic && body._inertiaMass == body._mass;
    }
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Collider* collider = colliders[i];
        Entry& entry = entries[i];
        if (!rebuild && Keep(entry, *collider)) {
            // Tells PlaceShapes to leave the world shape alone; it clears the flag again.
            entry.kept = true;
            anyTrigger = anyTrigger || entry.trigger;
            continue;
        }
        entry = Entry();
        entry.collider = collider;
        entry.id = collider->_worldId;
        entry.trigger = collider->IsTrigger();
        entry.shapeVersion = collider->_shapeVersion;
        anyTrigger = anyTrigger || entry.trigger;
        entry.body = collider->MovesWithBody() ? Carrier(collider->GetTransform()) : nullptr;
        const Transform& node = collider->GetTransform();
        entry.scale = node.LossyScale();
        if (entry.body) {
            const Rigidbody& body = *entry.body;
            entry.resting = body._sleeping && !body._isKinematic;
            // One rebuilt collider is enough to have the whole body's mass worked out again. Its
            // kept entries still hold their local shapes, so the sums are complete.
            bodyKept[body._solverIndex] = 0;
            if (&node == &body.GetTransform()) {
                entry.local =
                    collider->ShapeAt(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), entry.scale);
            } else {
                // The node was last placed by this body (or moved with it), so the offset is current.
                glm::quat inverse = glm::conjugate(body._syncedRotation);
                // Measured from the node pose read this step and not from `_position`, which for a
                // kinematic body is where the travel starts. With no rotation, a body at (1, 0, 0)
                // and a child at (1, 2, 0) give (0, 2, 0).
                glm::vec3 relative = inverse * (node.Position() - body._syncedPosition);
                glm::quat turn = inverse * node.Rotation();
                entry.local = collider->ShapeAt(relative, turn, entry.scale);
            }
        } else {
            // Read anew each step, so a static collider whose node was moved is found at its new
            // place.
            entry.shape = collider->CurrentShape();
        }
        // A carried entry has only its local shape so far; the world one is filled in by
        // PlaceShapes.
        entry.plane = (entry.body ? entry.local.type : entry.shape.type) == ShapeType::Plane;
    }
}

// Shares each body's mass among its solid colliders by volume: volumes 1 and 3 on a body of mass 8
// get 2 and 6. The centre of mass must be finished before the inertia pass, which measures from
// it. Triggers add nothing, and bodies marked as kept hold on to their earlier results.
void PhysicsWorld::State::ComputeMass() {
    std::size_t count = bodies.size() + 1;
    volumes.assign(count, 0.0f);
    centroids.assign(count, glm::vec3(0.0f));
    inertias.assign(count, glm::mat3(0.0f));
    for (const Entry& entry : entries) {
        if (!entry.body || entry.trigger || bodyKept[entry.body->_solverIndex]) continue;
        int index = entry.body->_solverIndex;
        float volume = entry.local.Volume();
        volumes[index] += volume;
        centroids[index] += entry.local.Centroid() * volume;
    }
    for (Rigidbody* body : bodies) {
        int index = body->_solverIndex;
        if (bodyKept[index]) continue;
        // With no volume to weigh, the centre of mass falls on the body's own origin.
        body->_centerOfMass = volumes[index] > 0.0f ? centroids[index] / volumes[index] : glm::vec3(0.0f);
    }
    for (const Entry& entry : entries) {
        if (!entry.body || entry.trigger || bodyKept[entry.body->_solverIndex]) continue;
        int index = entry.body->_solverIndex;
        if (volumes[index] <= 0.0f) continue;
        float mass = entry.body->_mass * entry.local.Volume() / volumes[index];
        glm::vec3 d = entry.local.Centroid() - entry.body->_centerOfMass;
        // The parallel axis theorem moves each solid's inertia from its own centroid to the body's
        // centre of mass.
        inertias[index] += entry.local.Inertia(mass) + (glm::mat3(glm::dot(d, d)) - Outer(d, d)) * mass;
    }
    for (Rigidbody* body : bodies) {
        int index = body->_solverIndex;
        if (bodyKept[index]) continue;
        float mass = body->_mass;
        // Remembered so that BuildEntries can tell when the mass has changed since.
        body->_inertiaMass = mass;
        glm::mat3 inertia = inertias[index];
        // Without a solid a body turns like a unit cube of its mass.
        if (volumes[index] <= 0.0f) inertia = glm::mat3(mass / 6.0f);
        float scale = mass * 1.0e-6f;  // keeps flat shapes (a thin box) from having no inertia on an axis
        inertia += glm::mat3(scale);
        body->_inertia = inertia;
        // Stored in the body's frame, so turning the body doesn't call for a new inverse;
        // IntegrateVelocities rotates it into the world.
        body->_inverseInertia = glm::inverse(inertia);
    }
}

void PhysicsWorld::State::IntegrateVelocities(float dt) {
    for (Rigidbody* body : bodies) {
        // Saved before any forces, so that the speed two bodies approach with can be told from
        // what this step's forces add.
        body->_velocityBefore = body->_velocity;
        body->_angularVelocityBefore = body->_angularVelocity;
        // A sleeping body has no velocity and nothing gathered: a force wakes it.
        if (body->_sleeping && !body->_isKinematic) continue;
        // Forces at points turn about the centre of mass as this step found it.
        glm::vec3* torques[] = {&body->_torque, &body->_angularAcceleration, &body->_angularImpulse,
                                &body->_angularVelocityChange};
        // Moments are gathered about the body's origin. With the centre of mass at (1, 0, 0) from
        // it, a force (0, 1, 0) with moment (0, 0, 2) leaves a torque of (0, 0, 1).
        const glm::vec3 offset = body->_rotation * body->_centerOfMass;
        // The order of `torques` must match the mode index of `_pointForce` and `_pointMoment`:
        // force, acceleration, impulse, velocity change.
        for (std::size_t mode = 0; mode < 4; ++mode) {
            if (body->_pointForce[mode] == glm::vec3(0.0f) && body->_pointMoment[mode] == glm::vec3(0.0f))
                continue;
            *torques[mode] += body->_pointMoment[mode] - glm::cross(offset, body->_pointForce[mode]);
            body->_pointForce[mode] = body->_pointMoment[mode] = glm::vec3(0.0f);
        }
        if (body->_isKinematic) {
            glm::vec3 from = body->_position + body->_rotation * body->_centerOfMass;
            glm::vec3 to = body->_targetPosition + body->_targetRotation * body->_centerOfMass;
            // The velocity that brings the centre of mass to its target in exactly this step, so
            // contacts feel the motion of a body moved by its node.
            body->_velocity = (to - from) / dt;
            glm::quat turn = body->_targetRotation * glm::conjugate(body->_rotation);
            // A quaternion and its negative are the same rotation; the one with positive w turns
            // the short way round.
            if (turn.w < 0.0f) turn = -turn;
            // Small-angle form of the rotation vector: no trigonometry in the step.
            body->_angularVelocity = glm::vec3(turn.x, turn.y, turn.z) * (2.0f / dt);
        } else if (!body->_sleeping) {
            // Needs a mass above zero.
            float invMass = 1.0f / body->_mass;
            glm::mat3 rotation = glm::mat3_cast(body->_rotation);
            glm::mat3 invInertia = rotation * body->_inverseInertia * glm::transpose(rotation);
            // Impulses act at once and forces over the step: on a mass of 2, an impulse of 10 adds
            // 5, while a force of 10 over 0.02 s adds 0.1.
            glm::vec3 v = body->_velocity + body->_velocityChange + body->_impulse * invMass;
            glm::vec3 w =
                body->_angularVelocity + body->_angularVelocityChange + invInertia * body->_angularImpulse;
            glm::vec3 gravity = body->_useGravity ? settings.gravity : glm::vec3(0.0f);
            v += (gravity + body->_acceleration + body->_force * invMass) * dt;
            w += (body->_angularAcceleration + invInertia * body->_torque) * dt;
            // Dividing, rather than subtracting a share, means that even a huge drag can't reverse
            // the motion. A drag of 5 over 0.02 s leaves about 0.91 of the speed.
            v *= 1.0f / (1.0f + dt * std::max(body->_drag, 0.0f));
            w *= 1.0f / (1.0f + dt * std::max(body->_angularDrag, 0.0f));
            float spin = glm::dot(w, w);
            float limit = settings.maxAngularSpeed;
            if (spin > limit * limit) w *= limit / std::sqrt(spin);
            body->_velocity = v;
            body->_angularVelocity = w;
        }
        // Kinematic bodies are cleared too, so forces given to them don't pile up and strike on
        // release.
        body->_force = body->_torque = body->_acceleration = body->_angularAcceleration = glm::vec3(0.0f);
        body->_impulse = body->_angularImpulse = body->_velocityChange = body->_angularVelocityChange =
            glm::vec3(0.0f);
    }
}

void PhysicsWorld::State::PlaceShapes(float dt) {
    // Each of two solids gets half, so their boxes meet once the gap is within the whole
    // speculative distance.
    float base = settings.speculativeDistance * 0.5f;
    for (Entry& entry : entries) {
        entry.reach = base;
        if (entry.kept) {
            entry.kept = false;  // a sleeping body's shape where it lies, as last step
        } else if (entry.body) {
            const Rigidbody& body = *entry.body;
            entry.shape = entry.local.Transformed(body._position, body._rotation);
            if (!body._sleeping || body._isKinematic) {
                // An upper bound on how far any point of the solid lies from the centre of mass,
                // and so on the speed that spin can give it.
                float arm = glm::length(entry.local.Centroid() - body._centerOfMass) +
                            entry.local.ReachFromCentroid();
                // At speed 10 and spin 2 with an arm of 0.5, a step of 0.02 s adds 0.22. Pairs are
                // found once for the whole step, so the box has to cover its motion.
                entry.reach += dt * (glm::length(body._velocity) + glm::length(body._angularVelocity) * arm);
            }
        }
        entry.bounds = entry.shape.GetBounds();
        entry.bounds.Expand(entry.reach);
    }
}

void PhysicsWorld::State::IntegratePositions(float dt) {
    if (anyTrigger) {
        // Where each body sets out from, so that trigger zones see the path and not just its end.
        stepStartPositions.resize(bodies.size() + 1);
        stepStartRotations.resize(bodies.size() + 1);
        for (Rigidbody* body : bodies) {
            stepStartPositions[body->_solverIndex] = body->_position;
            stepStartRotations[body->_solverIndex] = body->_rotation;
        }
    }
    for (Rigidbody* body : bodies) {
        if (body->_isKinematic) {
            // Set straight to the target rather than integrated, so that rounding can't build up
            // between body and node.
            body->_position = body->_targetPosition;
            body->_rotation = body->_targetRotation;
            continue;
        }
        SolverBody& solver = solverBodies[body->_solverIndex];
        if (!solver.dynamic) continue;
        // The pseudo velocity takes part in the move but not in the velocity stored below, so
        // pushing overlapping bodies apart gives them no lasting speed.
        glm::vec3 com = solver.com + (solver.v + solver.pv) * dt;
        glm::quat rotation = Integrate(body->_rotation, solver.w + solver.pw, dt);
        body->_rotation = rotation;
        // The body turns about its centre of mass, so the origin is worked back from there with
        // the new rotation.
        body->_position = com - rotation * body->_centerOfMass;
        body->_velocity = solver.v;
        // Limited once more, since contact impulses may have added spin after IntegrateVelocities.
        float spin = glm::dot(solver.w, solver.w);
        float limit = settings.maxAngularSpeed;
        body->_angularVelocity = spin > limit * limit ? solver.w * (limit / std::sqrt(spin)) : solver.w;
    }
}

void PhysicsWorld::State::WriteNodes() {
    for (Rigidbody* body : bodies) {
        // A kinematic body follows its node, so writing back would reverse that relation.
        if (body->_isKinematic || !solverBodies[body->_solverIndex].dynamic) continue;
        Transform& node = body->GetTransform();
        node.SetPosition(body->_position);
        node.SetRotation(body->_rotation);
        // Read back rather than copied from the body, because passing through parent transforms
        // can round the values. ReadNode compares exactly, and a tiny difference would count as a
        // teleport and wake the body each step.
        body->_syncedPosition = node.Position();
        body->_syncedRotation = node.Rotation();
    }
}

}  // namespace Platform
