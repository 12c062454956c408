#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "platform/core/object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/contact_manifold.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/world_shape.hpp"

namespace Platform {
namespace {

/// One enabled collider as this step sees it.
struct Entry {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;  // the body carrying it; null for a static collider
    WorldShape local;           // in the body's frame
    WorldShape shape;           // in the world
    Bounds bounds;              // around `shape`, grown by `reach`
    float reach = 0.0f;         // how far the solid may get from `shape` within the step
    std::uint64_t id = 0;
    bool trigger = false;
    bool plane = false;
    // What a resting body's entry was built from, to keep it while nothing changes.
    bool resting = false;  // built while its body slept
    bool kept = false;     // this step reuses the last step's shapes
    std::uint64_t shapeVersion = 0;
    glm::vec3 scale{1.0f};
};

/// Index 0 is the static world: no mass, no motion.
struct SolverBody {
    glm::vec3 v{0.0f};
    glm::vec3 w{0.0f};
    glm::vec3 v0{0.0f};  // before this step's forces
    glm::vec3 w0{0.0f};
    glm::vec3 pv{0.0f};  // pseudo velocities of the overlap pass, never kept
    glm::vec3 pw{0.0f};
    float invMass = 0.0f;
    glm::mat3 invInertia{0.0f};
    glm::vec3 com{0.0f};
    bool dynamic = false;
};

/// One direction of a contact point's constraint, with the angular parts of its Jacobian worked
/// out once per step.
struct Axis {
    glm::vec3 direction{0.0f};
    glm::vec3 armA{0.0f};  // rA × direction
    glm::vec3 armB{0.0f};
    glm::vec3 turnA{0.0f};  // inverse inertia × arm
    glm::vec3 turnB{0.0f};
    float mass = 0.0f;  // effective mass along the direction

    void Prepare(const SolverBody& a, const SolverBody& b, const glm::vec3& rA, const glm::vec3& rB,
                 const glm::vec3& axis) {
        direction = axis;
        armA = glm::cross(rA, axis);
        armB = glm::cross(rB, axis);
        turnA = a.invInertia * armA;
        turnB = b.invInertia * armB;
        float k = a.invMass + b.invMass + glm::dot(armA, turnA) + glm::dot(armB, turnB);
        mass = k > 0.0f ? 1.0f / k : 0.0f;
    }
    /// Relative velocity of B against A along the direction.
    float Velocity(const glm::vec3& va, const glm::vec3& wa, const glm::vec3& vb, const glm::vec3& wb) const {
        return glm::dot(vb - va, direction) + glm::dot(wb, armB) - glm::dot(wa, armA);
    }
    void Apply(glm::vec3& va, glm::vec3& wa, float invMassA, glm::vec3& vb, glm::vec3& wb, float invMassB,
               float impulse) const {
        va -= direction * (invMassA * impulse);
        wa -= turnA * impulse;
        vb += direction * (invMassB * impulse);
        wb += turnB * impulse;
    }
};

struct SolverContact {
    int a = 0;
    int b = 0;
    Axis normal;
    Axis tangent1;
    Axis tangent2;
    float separation = 0.0f;
    float friction = 0.0f;
    float restitution = 0.0f;
    float approach = 0.0f;       // normal relative velocity before this step's forces
    float forceVelocity = 0.0f;  // what this step's forces added to it
    float normalImpulse = 0.0f;
    float tangentImpulse1 = 0.0f;
    float tangentImpulse2 = 0.0f;
    float pseudoImpulse = 0.0f;
    float maxNormalImpulse = 0.0f;
    bool bounced = false;
    std::uint64_t idA = 0;
    std::uint64_t idB = 0;
    std::uint32_t feature = 0;
};

/// Two entries whose boxes meet; `idA` is the smaller id.
struct Pair {
    std::uint64_t idA;
    std::uint64_t idB;
    int a;
    int b;
};

/// A contact point's impulses, kept for the next step's warm start.
struct CachedImpulse {
    std::uint64_t idA;
    std::uint64_t idB;
    std::uint32_t feature;
    float normal;
    glm::vec3 tangent;
    float approach;  // approach speed of a contact that stopped its bodies short of touching
};

/// A trigger overlap; `a` has the smaller id.
struct Overlap {
    std::uint64_t idA = 0;
    std::uint64_t idB = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    Ref<SceneObject> bodyObjectA;
    Ref<SceneObject> bodyObjectB;
    // Each side hears of the end only if it heard of the start.
    bool announcedA = false;
    bool announcedB = false;
};

bool KeyLess(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

glm::mat3 Outer(const glm::vec3& a, const glm::vec3& b) {
    return glm::mat3(a * b.x, a * b.y, a * b.z);
}

void TangentBasis(const glm::vec3& n, glm::vec3& t1, glm::vec3& t2) {
    t1 = std::fabs(n.x) >= 0.57735f ? glm::vec3(n.y, -n.x, 0.0f) : glm::vec3(0.0f, n.z, -n.y);
    t1 = glm::normalize(t1);
    t2 = glm::cross(n, t1);
}

/// Integrates an orientation by an angular velocity over `dt` (first order, renormalised).
glm::quat Integrate(const glm::quat& q, const glm::vec3& w, float dt) {
    glm::quat spin(0.0f, w.x, w.y, w.z);
    glm::quat next = q + (spin * q) * (0.5f * dt);
    return glm::normalize(next);
}

/// Deliveries go to every live component of the object, as it is when the delivery begins.
void SendAll(SceneObject& object, Collider& other, bool enter) {
    std::vector<Component*> targets;
    targets.reserve(object.Components().size());
    for (const auto& component : object.Components())
        if (!component->IsDestroyed()) targets.push_back(component.get());
    for (Component* component : targets) {
        if (enter)
            component->SendTriggerEnter(other);
        else
            component->SendTriggerExit(other);
    }
}

/// Tells one side of an overlap: the components of its collider's object and of the object of
/// the rigid body that carries the collider.
void AnnounceSide(Collider& self, const Ref<SceneObject>& bodyObject, Collider& other, bool enter) {
    SendAll(self.Owner(), other, enter);
    if (SceneObject* body = bodyObject.Get(); body && body != &self.Owner()) SendAll(*body, other, enter);
}

void AnnounceEnd(const Overlap& overlap) {
    if (overlap.announcedA) AnnounceSide(*overlap.a, overlap.bodyObjectA, *overlap.b, false);
    if (overlap.announcedB) AnnounceSide(*overlap.b, overlap.bodyObjectB, *overlap.a, false);
}

/// Removes the overlaps that `ends`, then announces their ends (after removing all of them, so
/// that an exit handler sees the overlaps as they now stand).
template <class Ends>
void EndOverlapsWhere(std::vector<Overlap>& overlaps, Ends ends) {
    std::vector<Overlap> ended;
    for (auto it = overlaps.begin(); it != overlaps.end();) {
        if (ends(*it)) {
            ended.push_back(*it);
            it = overlaps.erase(it);
        } else {
            ++it;
        }
    }
    for (const Overlap& overlap : ended)
        AnnounceEnd(overlap);
}

Ref<SceneObject> BodyObject(const Collider& collider) {
    Rigidbody* body = collider.AttachedRigidbody();
    return body ? Ref<SceneObject>(&body->Owner()) : Ref<SceneObject>();
}

}  // namespace

struct PhysicsWorld::State {
    PhysicsSettings settings;
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::uint64_t nextId = 1;

    std::vector<Entry> entries;
    std::vector<SolverBody> solverBodies;
    std::vector<SolverContact> contacts;
    std::vector<CachedImpulse> cache;
    std::vector<CachedImpulse> nextCache;
    std::vector<Pair> pairs;
    std::vector<int> order;
    std::vector<int> activeOrder;
    std::vector<float> volumes;
    std::vector<glm::vec3> centroids;
    std::vector<glm::mat3> inertias;
    std::vector<int> islands;
    std::vector<float> islandTimers;
    std::vector<Overlap> overlaps;                              // sorted by (idA, idB)
    std::unordered_map<const SceneObject*, Rigidbody*> bodyOf;  // looked up only, never walked
    bool anyTrigger = false;
    struct Sweep {
        float minX;  // on the swept axis
        std::uint64_t id;
        int index;
    };
    std::vector<Sweep> sweep;
    std::vector<glm::vec3> boxMin, boxMax;  // entries' boxes, the swept axis first
    std::vector<Bounds> wakeRegions;
    // Colliders or bodies came or went since the entries were built: the entries no longer
    // line up with `colliders`, nor `bodyOf` with `bodies`.
    bool structureChanged = true;
    std::vector<char> bodyKept;  // by solver index: the body's shape and mass stand as they were

    void WakeGroup(Rigidbody& body);
    void ReadNode(Rigidbody& body);
    Rigidbody* Carrier(const Transform& node) const;
    static bool Keep(const Entry& entry, const Collider& collider);
    void BuildEntries();
    void ComputeMass();
    void IntegrateVelocities(float dt);
    void PlaceShapes(float dt);
    static bool Active(const Entry& entry);
    void FindPairs();
    void WakeRegions();
    bool WakeTouched();
    void BuildSolverBodies();
    void BuildContacts();
    void Solve(float dt);
    void IntegratePositions(float dt);
    void UpdateSleep(float dt);
    void WriteNodes();
    void UpdateTriggers();
    int Find(int i);
};

// ---- Registration ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : _state(std::make_unique<State>()) {}
PhysicsWorld::~PhysicsWorld() = default;

const PhysicsSettings& PhysicsWorld::Settings() const {
    return _state->settings;
}
void PhysicsWorld::SetSettings(const PhysicsSettings& settings) {
    _state->settings = settings;
    _state->settings.velocityIterations = std::max(1, settings.velocityIterations);
    _state->settings.positionIterations = std::max(0, settings.positionIterations);
}
const glm::vec3& PhysicsWorld::Gravity() const {
    return _state->settings.gravity;
}
void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _state->settings.gravity = gravity;
    for (Rigidbody* body : _state->bodies)
        body->WakeUp();
}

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
    if (std::find(list.begin(), list.end(), &collider) == list.end()) list.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    _state->structureChanged = true;
    auto& list = _state->colliders;
    auto found = std::find(list.begin(), list.end(), &collider);
    if (found == list.end()) return;
    list.erase(found);
    // Bodies resting on it must notice it has gone.
    if (!collider.IsTrigger()) _state->wakeRegions.push_back(collider.GetBounds());
}

void PhysicsWorld::Add(Rigidbody& body) {
    _state->structureChanged = true;
    if (body._worldId == 0) body._worldId = _state->nextId++;
    body._world = this;
    body._registered = true;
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

void PhysicsWorld::EndOverlaps(Collider& collider) {
    if (collider._worldId == 0) return;
    EndOverlapsWhere(_state->overlaps, [&](const Overlap& overlap) {
        return overlap.a == &collider || overlap.b == &collider;
    });
}

void PhysicsWorld::ObjectDestroying(SceneObject& object) {
    const Transform& root = object.GetTransform();
    EndOverlapsWhere(_state->overlaps, [&](const Overlap& overlap) {
        return overlap.a->GetTransform().IsChildOf(root) || overlap.b->GetTransform().IsChildOf(root);
    });
}

void PhysicsWorld::FixedStep(Scene& scene) {
    Step(static_cast<float>(scene.GetTime().FixedDeltaTime()));
}

// ---- The step -------------------------------------------------------------------------------

void PhysicsWorld::Step(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
    State& s = *_state;
    for (Rigidbody* body : s.bodies)
        s.ReadNode(*body);
    for (Rigidbody* body : s.bodies) {
        if (!body->_wakeRequested) continue;
        body->_wakeRequested = false;
        s.WakeGroup(*body);
    }
    s.BuildEntries();
    s.ComputeMass();
    s.IntegrateVelocities(seconds);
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
    s.UpdateTriggers();
}

void PhysicsWorld::State::WakeGroup(Rigidbody& body) {
    std::uint64_t group = body._sleepGroup;
    body._sleeping = false;
    body._sleepTimer = 0.0f;
    body._sleepGroup = 0;
    if (group == 0) return;
    for (Rigidbody* other : bodies) {
        if (other->_sleepGroup != group) continue;
        other->_sleeping = false;
        other->_sleepTimer = 0.0f;
        other->_sleepGroup = 0;
    }
}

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
            body._position = position;
            body._rotation = rotation;
        }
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
        auto found = bodyOf.find(&at->Owner());
        if (found != bodyOf.end()) return found->second;
    }
    return nullptr;
}

bool PhysicsWorld::State::Keep(const Entry& entry, const Collider& collider) {
    // A sleeping body's own collider whose shape, scale and body pose are as they were: its
    // shapes stand. (A moved node wakes its body; a changed shape bumps its version.)
    const Rigidbody* body = entry.body;
    if (!entry.resting || !body || !body->_sleeping || body->_isKinematic) return false;
    if (entry.collider != &collider || entry.shapeVersion != collider._shapeVersion) return false;
    if (entry.trigger != collider.IsTrigger()) return false;
    const Transform& node = collider.GetTransform();
    return &node == &body->GetTransform() && node.LossyScale() == entry.scale;
}

void PhysicsWorld::State::BuildEntries() {
    anyTrigger = false;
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
        bodyKept[i + 1] = body._sleeping && !body._isKinematic && body._inertiaMass == body._mass;
    }
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Collider* collider = colliders[i];
        Entry& entry = entries[i];
        if (!rebuild && Keep(entry, *collider)) {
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
            bodyKept[body._solverIndex] = 0;
            if (&node == &body.GetTransform()) {
                entry.local =
                    collider->ShapeAt(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), entry.scale);
            } else {
                // The node was last placed by this body (or moved with it), so the offset is current.
                glm::quat inverse = glm::conjugate(body._syncedRotation);
                glm::vec3 relative = inverse * (node.Position() - body._syncedPosition);
                glm::quat turn = inverse * node.Rotation();
                entry.local = collider->ShapeAt(relative, turn, entry.scale);
            }
        } else {
            entry.shape = collider->CurrentShape();
        }
        entry.plane = (entry.body ? entry.local.type : entry.shape.type) == ShapeType::Plane;
    }
}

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
        body->_centerOfMass = volumes[index] > 0.0f ? centroids[index] / volumes[index] : glm::vec3(0.0f);
    }
    for (const Entry& entry : entries) {
        if (!entry.body || entry.trigger || bodyKept[entry.body->_solverIndex]) continue;
        int index = entry.body->_solverIndex;
        if (volumes[index] <= 0.0f) continue;
        float mass = entry.body->_mass * entry.local.Volume() / volumes[index];
        glm::vec3 d = entry.local.Centroid() - entry.body->_centerOfMass;
        inertias[index] += entry.local.Inertia(mass) + (glm::mat3(glm::dot(d, d)) - Outer(d, d)) * mass;
    }
    for (Rigidbody* body : bodies) {
        int index = body->_solverIndex;
        if (bodyKept[index]) continue;
        float mass = body->_mass;
        body->_inertiaMass = mass;
        glm::mat3 inertia = inertias[index];
        // Without a solid a body turns like a unit cube of its mass.
        if (volumes[index] <= 0.0f) inertia = glm::mat3(mass / 6.0f);
        float scale = mass * 1.0e-6f;  // keeps flat shapes (a thin box) from having no inertia on an axis
        inertia += glm::mat3(scale);
        body->_inertia = inertia;
        body->_inverseInertia = glm::inverse(inertia);
    }
}

void PhysicsWorld::State::IntegrateVelocities(float dt) {
    for (Rigidbody* body : bodies) {
        body->_velocityBefore = body->_velocity;
        body->_angularVelocityBefore = body->_angularVelocity;
        // A sleeping body has no velocity and nothing gathered: a force wakes it.
        if (body->_sleeping && !body->_isKinematic) continue;
        // Forces at points turn about the centre of mass as this step found it.
        glm::vec3* torques[] = {&body->_torque, &body->_angularAcceleration, &body->_angularImpulse,
                                &body->_angularVelocityChange};
        const glm::vec3 offset = body->_rotation * body->_centerOfMass;
        for (std::size_t mode = 0; mode < 4; ++mode) {
            if (body->_pointForce[mode] == glm::vec3(0.0f) && body->_pointMoment[mode] == glm::vec3(0.0f))
                continue;
            *torques[mode] += body->_pointMoment[mode] - glm::cross(offset, body->_pointForce[mode]);
            body->_pointForce[mode] = body->_pointMoment[mode] = glm::vec3(0.0f);
        }
        if (body->_isKinematic) {
            glm::vec3 from = body->_position + body->_rotation * body->_centerOfMass;
            glm::vec3 to = body->_targetPosition + body->_targetRotation * body->_centerOfMass;
            body->_velocity = (to - from) / dt;
            glm::quat turn = body->_targetRotation * glm::conjugate(body->_rotation);
            if (turn.w < 0.0f) turn = -turn;
            // Small-angle form of the rotation vector: no trigonometry in the step.
            body->_angularVelocity = glm::vec3(turn.x, turn.y, turn.z) * (2.0f / dt);
        } else if (!body->_sleeping) {
            float invMass = 1.0f / body->_mass;
            glm::mat3 rotation = glm::mat3_cast(body->_rotation);
            glm::mat3 invInertia = rotation * body->_inverseInertia * glm::transpose(rotation);
            glm::vec3 v = body->_velocity + body->_velocityChange + body->_impulse * invMass;
            glm::vec3 w =
                body->_angularVelocity + body->_angularVelocityChange + invInertia * body->_angularImpulse;
            glm::vec3 gravity = body->_useGravity ? settings.gravity : glm::vec3(0.0f);
            v += (gravity + body->_acceleration + body->_force * invMass) * dt;
            w += (body->_angularAcceleration + invInertia * body->_torque) * dt;
            v *= 1.0f / (1.0f + dt * std::max(body->_drag, 0.0f));
            w *= 1.0f / (1.0f + dt * std::max(body->_angularDrag, 0.0f));
            float spin = glm::dot(w, w);
            float limit = settings.maxAngularSpeed;
            if (spin > limit * limit) w *= limit / std::sqrt(spin);
            body->_velocity = v;
            body->_angularVelocity = w;
        }
        body->_force = body->_torque = body->_acceleration = body->_angularAcceleration = glm::vec3(0.0f);
        body->_impulse = body->_angularImpulse = body->_velocityChange = body->_angularVelocityChange =
            glm::vec3(0.0f);
    }
}

void PhysicsWorld::State::PlaceShapes(float dt) {
    float base = settings.speculativeDistance * 0.5f;
    for (Entry& entry : entries) {
        entry.reach = base;
        if (entry.kept) {
            entry.kept = false;  // a sleeping body's shape where it lies, as last step
        } else if (entry.body) {
            const Rigidbody& body = *entry.body;
            entry.shape = entry.local.Transformed(body._position, body._rotation);
            if (!body._sleeping || body._isKinematic) {
                float arm = glm::length(entry.local.Centroid() - body._centerOfMass) +
                            entry.local.ReachFromCentroid();
                entry.reach += dt * (glm::length(body._velocity) + glm::length(body._angularVelocity) * arm);
            }
        }
        entry.bounds = entry.shape.GetBounds();
        entry.bounds.Expand(entry.reach);
    }
}

bool PhysicsWorld::State::Active(const Entry& entry) {
    const Rigidbody* body = entry.body;
    if (!body) return false;
    if (body->_isKinematic)
        return body->_velocity != glm::vec3(0.0f) || body->_angularVelocity != glm::vec3(0.0f);
    return !body->_sleeping;
}

void PhysicsWorld::State::FindPairs() {
    pairs.clear();
    order.clear();
    activeOrder.clear();
    sweep.clear();
    // Sweep along the axis on which the boxes' centres spread most, so that bodies sharing one
    // axis (fruit piled up in a crate) don't all overlap on the swept one. The pairs found don't
    // depend on the axis; they are sorted by ids below.
    glm::vec3 sum(0.0f), squares(0.0f);
    float swept = 0.0f;
    for (const Entry& entry : entries) {
        if (entry.trigger || entry.plane) continue;
        glm::vec3 c = entry.bounds.Center();
        sum += c;
        squares += c * c;
        swept += 1.0f;
    }
    int axis = 0;
    if (swept > 0.0f) {
        glm::vec3 spread = squares - sum * sum / swept;
        axis = spread.y > spread.x ? 1 : 0;
        if (spread.z > spread[axis]) axis = 2;
    }
    // Boxes with their axes turned so that the swept one comes first.
    const int u = (axis + 1) % 3, w = (axis + 2) % 3;
    boxMin.resize(entries.size());
    boxMax.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        glm::vec3 lo = entries[i].bounds.Min(), hi = entries[i].bounds.Max();
        boxMin[i] = glm::vec3(lo[axis], lo[u], lo[w]);
        boxMax[i] = glm::vec3(hi[axis], hi[u], hi[w]);
        if (!entries[i].trigger && !entries[i].plane)
            sweep.push_back(Sweep{boxMin[i].x, entries[i].id, static_cast<int>(i)});
    }
    std::sort(sweep.begin(), sweep.end(), [](const Sweep& a, const Sweep& b) {
        return a.minX != b.minX ? a.minX < b.minX : a.id < b.id;
    });
    for (const Sweep& item : sweep)
        order.push_back(item.index);
    auto before = [&](int a, int b) {
        float ax = boxMin[a].x, bx = boxMin[b].x;
        return ax != bx ? ax < bx : entries[a].id < entries[b].id;
    };
    for (int index : order)
        if (Active(entries[index])) activeOrder.push_back(index);
    auto consider = [&](int i, int j) {
        const Entry& a = entries[i];
        const Entry& b = entries[j];
        if (a.body == b.body) return;  // also two static colliders
        const glm::vec3 &aMin = boxMin[i], &aMax = boxMax[i], &bMin = boxMin[j], &bMax = boxMax[j];
        if (bMin.y > aMax.y || bMax.y < aMin.y || bMin.z > aMax.z || bMax.z < aMin.z) return;
        if (a.id > b.id) std::swap(i, j);
        pairs.push_back(Pair{entries[i].id, entries[j].id, i, j});
    };
    // Sweep and prune. Only pairs with an awake or moving body matter: a resting entry
    // looks only through the active ones, so that a sleeping pile costs next to nothing.
    std::size_t nextActive = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        int i = order[k];
        float maxX = boxMax[i].x;
        while (nextActive < activeOrder.size() && !before(i, activeOrder[nextActive]))
            ++nextActive;
        if (Active(entries[i])) {
            for (std::size_t m = k + 1; m < order.size() && boxMin[order[m]].x <= maxX; ++m)
                consider(i, order[m]);
        } else {
            for (std::size_t m = nextActive; m < activeOrder.size() && boxMin[activeOrder[m]].x <= maxX; ++m)
                consider(i, activeOrder[m]);
        }
    }
    for (std::size_t p = 0; p < entries.size(); ++p) {
        const Entry& plane = entries[p];
        if (!plane.plane || plane.trigger || plane.body) continue;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& other = entries[i];
            if (other.trigger || other.plane || !Active(other)) continue;
            const glm::vec3& n = plane.shape.normal;
            glm::vec3 c = other.bounds.Center(), e = other.bounds.Extents();
            float lowest = glm::dot(n, c - plane.shape.center) - glm::dot(glm::abs(n), e);
            if (lowest <= 0.0f)
                pairs.push_back(Pair{plane.id, other.id, static_cast<int>(p), static_cast<int>(i)});
        }
    }
    for (Pair& pair : pairs)
        if (pair.idA > pair.idB) std::swap(pair.idA, pair.idB), std::swap(pair.a, pair.b);
    std::sort(pairs.begin(), pairs.end(),
              [](const Pair& x, const Pair& y) { return KeyLess(x.idA, x.idB, y.idA, y.idB); });
}

void PhysicsWorld::State::WakeRegions() {
    if (wakeRegions.empty()) return;
    for (const Entry& entry : entries) {
        if (!entry.body || !entry.body->_sleeping) continue;
        for (const Bounds& region : wakeRegions) {
            if (!entry.bounds.Intersects(region)) continue;
            WakeGroup(*entry.body);
            break;
        }
    }
    wakeRegions.clear();
}

bool PhysicsWorld::State::WakeTouched() {
    auto moving = [](const Rigidbody* body) {
        if (!body || body->_sleeping) return false;
        if (body->_isKinematic)
            return body->_velocity != glm::vec3(0.0f) || body->_angularVelocity != glm::vec3(0.0f);
        return body->_sleepTimer == 0.0f;
    };
    bool woke = false;
    for (const Pair& pair : pairs) {
        Rigidbody* a = entries[pair.a].body;
        Rigidbody* b = entries[pair.b].body;
        if (a && a->_sleeping && moving(b)) {
            WakeGroup(*a);
            woke = true;
        } else if (b && b->_sleeping && moving(a)) {
            WakeGroup(*b);
            woke = true;
        }
    }
    return woke;
}

void PhysicsWorld::State::BuildSolverBodies() {
    solverBodies.assign(bodies.size() + 1, SolverBody{});
    for (Rigidbody* body : bodies) {
        SolverBody& solver = solverBodies[body->_solverIndex];
        solver.com = body->_position + body->_rotation * body->_centerOfMass;
        if (body->_isKinematic) {
            solver.v = solver.v0 = body->_velocity;
            solver.w = solver.w0 = body->_angularVelocity;
        } else if (!body->_sleeping) {
            solver.dynamic = true;
            solver.v = body->_velocity;
            solver.w = body->_angularVelocity;
            solver.v0 = body->_velocityBefore;
            solver.w0 = body->_angularVelocityBefore;
            solver.invMass = 1.0f / body->_mass;
            glm::mat3 rotation = glm::mat3_cast(body->_rotation);
            solver.invInertia = rotation * body->_inverseInertia * glm::transpose(rotation);
        }
    }
}

void PhysicsWorld::State::BuildContacts() {
    contacts.clear();
    nextCache.clear();
    std::size_t cached = 0;
    for (const Pair& pair : pairs) {
        const Entry& a = entries[pair.a];
        const Entry& b = entries[pair.b];
        int ia = a.body ? a.body->_solverIndex : 0;
        int ib = b.body ? b.body->_solverIndex : 0;
        if (!solverBodies[ia].dynamic && !solverBodies[ib].dynamic) continue;
        ContactManifold manifold;
        if (!Collide(a.shape, b.shape, a.reach + b.reach, manifold)) continue;
        // Warm start: impulses of the same pair's same features last step. Both lists are in key order.
        while (cached < cache.size() && KeyLess(cache[cached].idA, cache[cached].idB, a.id, b.id))
            ++cached;
        float friction = std::max(0.0f, (a.collider->Friction() + b.collider->Friction()) * 0.5f);
        float restitution =
            std::clamp((a.collider->Bounciness() + b.collider->Bounciness()) * 0.5f, 0.0f, 1.0f);
        const SolverBody& bodyA = solverBodies[ia];
        const SolverBody& bodyB = solverBodies[ib];
        for (int k = 0; k < manifold.count; ++k) {
            const ContactPoint& point = manifold.points[k];
            SolverContact contact;
            contact.a = ia;
            contact.b = ib;
            contact.idA = a.id;
            contact.idB = b.id;
            contact.feature = point.id;
            glm::vec3 at = (point.pointA + point.pointB) * 0.5f;
            glm::vec3 rA = at - bodyA.com, rB = at - bodyB.com;
            glm::vec3 t1, t2;
            TangentBasis(point.normal, t1, t2);
            contact.normal.Prepare(bodyA, bodyB, rA, rB, point.normal);
            contact.tangent1.Prepare(bodyA, bodyB, rA, rB, t1);
            contact.tangent2.Prepare(bodyA, bodyB, rA, rB, t2);
            contact.separation = point.separation;
            contact.friction = friction;
            contact.restitution = restitution;
            float after = contact.normal.Velocity(bodyA.v, bodyA.w, bodyB.v, bodyB.w);
            contact.approach = contact.normal.Velocity(bodyA.v0, bodyA.w0, bodyB.v0, bodyB.w0);
            contact.forceVelocity = after - contact.approach;
            for (std::size_t c = cached; c < cache.size() && cache[c].idA == a.id && cache[c].idB == b.id;
                 ++c) {
                if (cache[c].feature != point.id) continue;
                contact.normalImpulse = cache[c].normal;
                contact.tangentImpulse1 = glm::dot(cache[c].tangent, t1);
                contact.tangentImpulse2 = glm::dot(cache[c].tangent, t2);
                contact.approach = std::min(contact.approach, cache[c].approach);
                break;
            }
            contacts.push_back(contact);
        }
    }
}

void PhysicsWorld::State::Solve(float dt) {
    float invDt = 1.0f / dt;
    auto velocity = [&](const Axis& axis, const SolverContact& c) {
        const SolverBody& a = solverBodies[c.a];
        const SolverBody& b = solverBodies[c.b];
        return axis.Velocity(a.v, a.w, b.v, b.w);
    };
    auto apply = [&](const Axis& axis, const SolverContact& c, float impulse) {
        axis.Apply(solverBodies[c.a].v, solverBodies[c.a].w, solverBodies[c.a].invMass, solverBodies[c.b].v,
                   solverBodies[c.b].w, solverBodies[c.b].invMass, impulse);
    };
    // Warm start.
    for (SolverContact& c : contacts) {
        apply(c.normal, c, c.normalImpulse);
        apply(c.tangent1, c, c.tangentImpulse1);
        apply(c.tangent2, c, c.tangentImpulse2);
    }
    for (int iteration = 0; iteration < settings.velocityIterations; ++iteration) {
        for (SolverContact& c : contacts) {
            // Friction first: the normal constraint, solved last, matters most.
            float limit = c.friction * c.normalImpulse;
            float t1 = c.tangentImpulse1 - c.tangent1.mass * velocity(c.tangent1, c);
            float t2 = c.tangentImpulse2 - c.tangent2.mass * velocity(c.tangent2, c);
            float length2 = t1 * t1 + t2 * t2;
            if (length2 > limit * limit) {
                float scale = length2 > 0.0f ? limit / std::sqrt(length2) : 0.0f;
                t1 *= scale;
                t2 *= scale;
            }
            apply(c.tangent1, c, t1 - c.tangentImpulse1);
            apply(c.tangent2, c, t2 - c.tangentImpulse2);
            c.tangentImpulse1 = t1;
            c.tangentImpulse2 = t2;

            float vn = velocity(c.normal, c);
            // A speculative contact lets the gap close within the step, no further.
            if (c.separation > 0.0f) vn += c.separation * invDt;
            float impulse = std::max(c.normalImpulse - c.normal.mass * vn, 0.0f);
            apply(c.normal, c, impulse - c.normalImpulse);
            c.normalImpulse = impulse;
            c.maxNormalImpulse = std::max(c.maxNormalImpulse, impulse);
        }
    }
    // Bounce, once the contacts hold, where bodies touch. The rebound speed is chosen so that the
    // rebound's energy after this step's forces (gravity, mostly) is the share of the impact's
    // that restitution keeps: a plain reflection would gain or lose a step of gravity per bounce.
    // A speculative contact that stopped its bodies short passes the speed they would have had
    // on touching to the next step, when they touch.
    bool bounced = false;
    for (SolverContact& c : contacts) {
        if (c.restitution <= 0.0f || c.approach > -settings.bounceThreshold || c.maxNormalImpulse <= 0.0f ||
            c.separation > settings.linearSlop)
            continue;
        float rebound = -c.restitution * c.approach;
        float pull = std::max(-c.forceVelocity, 0.0f);
        float target = std::sqrt(rebound * rebound + pull * pull) - pull + std::max(c.forceVelocity, 0.0f);
        float impulse = std::max(c.normalImpulse + c.normal.mass * (target - velocity(c.normal, c)), 0.0f);
        apply(c.normal, c, impulse - c.normalImpulse);
        c.normalImpulse = impulse;
        c.bounced = bounced = true;
    }
    // A bounce must not carry a body through another contact (a ball between floor and lid).
    for (int iteration = 0; bounced && iteration < 2; ++iteration) {
        for (SolverContact& c : contacts) {
            if (c.bounced) continue;
            float vn = velocity(c.normal, c);
            if (c.separation > 0.0f) vn += c.separation * invDt;
            if (vn >= 0.0f) continue;
            c.normalImpulse -= c.normal.mass * vn;
            apply(c.normal, c, -c.normal.mass * vn);
        }
    }
    // Overlap beyond the slop is removed with pseudo velocities that move the bodies but are
    // forgotten after the step.
    float maxSpeed = settings.maxCorrection * invDt;
    for (int iteration = 0; iteration < settings.positionIterations; ++iteration) {
        for (SolverContact& c : contacts) {
            float overlap = -c.separation - settings.linearSlop;
            if (overlap <= 0.0f) continue;
            SolverBody& a = solverBodies[c.a];
            SolverBody& b = solverBodies[c.b];
            float target = std::min(settings.overlapCorrection * overlap * invDt, maxSpeed);
            float current = c.normal.Velocity(a.pv, a.pw, b.pv, b.pw);
            float impulse = std::max(c.pseudoImpulse + c.normal.mass * (target - current), 0.0f);
            c.normal.Apply(a.pv, a.pw, a.invMass, b.pv, b.pw, b.invMass, impulse - c.pseudoImpulse);
            c.pseudoImpulse = impulse;
        }
    }
    for (const SolverContact& c : contacts) {
        float arrival = c.approach + c.forceVelocity;
        bool stoppedShort = c.restitution > 0.0f && c.separation > settings.linearSlop &&
                            c.maxNormalImpulse > 0.0f && arrival < -settings.bounceThreshold;
        if (stoppedShort) {
            float pull = std::max(-c.forceVelocity, 0.0f) * invDt;  // acceleration towards the surface
            arrival = -std::sqrt(arrival * arrival + 2.0f * pull * c.separation);
        }
        nextCache.push_back(
            CachedImpulse{c.idA, c.idB, c.feature, c.normalImpulse,
                          c.tangent1.direction * c.tangentImpulse1 + c.tangent2.direction * c.tangentImpulse2,
                          stoppedShort ? arrival : 0.0f});
    }
    std::swap(cache, nextCache);
}

void PhysicsWorld::State::IntegratePositions(float dt) {
    for (Rigidbody* body : bodies) {
        if (body->_isKinematic) {
            body->_position = body->_targetPosition;
            body->_rotation = body->_targetRotation;
            continue;
        }
        SolverBody& solver = solverBodies[body->_solverIndex];
        if (!solver.dynamic) continue;
        glm::vec3 com = solver.com + (solver.v + solver.pv) * dt;
        glm::quat rotation = Integrate(body->_rotation, solver.w + solver.pw, dt);
        body->_rotation = rotation;
        body->_position = com - rotation * body->_centerOfMass;
        body->_velocity = solver.v;
        float spin = glm::dot(solver.w, solver.w);
        float limit = settings.maxAngularSpeed;
        body->_angularVelocity = spin > limit * limit ? solver.w * (limit / std::sqrt(spin)) : solver.w;
    }
}

int PhysicsWorld::State::Find(int i) {
    while (islands[i] != i) {
        islands[i] = islands[islands[i]];
        i = islands[i];
    }
    return i;
}

void PhysicsWorld::State::UpdateSleep(float dt) {
    std::size_t count = bodies.size() + 1;
    islands.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        islands[i] = static_cast<int>(i);
    for (const SolverContact& c : contacts) {
        if (!solverBodies[c.a].dynamic || !solverBodies[c.b].dynamic) continue;
        if (c.separation > settings.linearSlop && c.normalImpulse <= 0.0f) continue;
        int a = Find(c.a), b = Find(c.b);
        if (a == b) continue;
        // The smaller index leads, whatever the order contacts came in.
        if (a < b)
            islands[b] = a;
        else
            islands[a] = b;
    }
    islandTimers.assign(count, 1.0e30f);
    for (Rigidbody* body : bodies) {
        int index = body->_solverIndex;
        if (!solverBodies[index].dynamic) continue;
        glm::mat3 rotation = glm::mat3_cast(body->_rotation);
        glm::vec3 spin = body->_angularVelocity;
        glm::vec3 inertial = rotation * (body->_inertia * (glm::transpose(rotation) * spin));
        float energy =
            0.5f * (glm::dot(body->_velocity, body->_velocity) + glm::dot(spin, inertial) / body->_mass);
        body->_sleepTimer = energy < settings.sleepEnergy ? body->_sleepTimer + dt : 0.0f;
        int root = Find(index);
        islandTimers[root] = std::min(islandTimers[root], body->_sleepTimer);
    }
    if (!settings.allowSleeping) return;
    for (Rigidbody* body : bodies) {
        int index = body->_solverIndex;
        if (!solverBodies[index].dynamic) continue;
        int root = Find(index);
        if (islandTimers[root] < settings.timeToSleep) continue;
        body->_sleeping = true;
        body->_velocity = body->_angularVelocity = glm::vec3(0.0f);
        body->_sleepGroup = bodies[static_cast<std::size_t>(root) - 1]->_worldId;
    }
}

void PhysicsWorld::State::WriteNodes() {
    for (Rigidbody* body : bodies) {
        if (body->_isKinematic || !solverBodies[body->_solverIndex].dynamic) continue;
        Transform& node = body->GetTransform();
        node.SetPosition(body->_position);
        node.SetRotation(body->_rotation);
        body->_syncedPosition = node.Position();
        body->_syncedRotation = node.Rotation();
    }
}

void PhysicsWorld::State::UpdateTriggers() {
    if (!anyTrigger && overlaps.empty()) return;
    // Shapes where the bodies are now.
    for (Entry& entry : entries) {
        if (entry.body && (entry.body->_isKinematic || solverBodies[entry.body->_solverIndex].dynamic))
            entry.shape = entry.local.Transformed(entry.body->_position, entry.body->_rotation);
        entry.bounds = entry.shape.GetBounds();
    }
    std::vector<Overlap> found;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& trigger = entries[i];
        if (!trigger.trigger) continue;
        for (std::size_t j = 0; j < entries.size(); ++j) {
            const Entry& other = entries[j];
            if (j == i || (other.trigger && j < i)) continue;  // two triggers meet once
            if (trigger.body && trigger.body == other.body) continue;
            if (&trigger.collider->Owner() == &other.collider->Owner()) continue;
            if (!trigger.bounds.Intersects(other.bounds) || !Overlaps(trigger.shape, other.shape)) continue;
            Overlap overlap;
            bool first = trigger.id < other.id;
            overlap.a = first ? trigger.collider : other.collider;
            overlap.b = first ? other.collider : trigger.collider;
            overlap.idA = first ? trigger.id : other.id;
            overlap.idB = first ? other.id : trigger.id;
            found.push_back(overlap);
        }
    }
    auto less = [](const Overlap& x, const Overlap& y) { return KeyLess(x.idA, x.idB, y.idA, y.idB); };
    std::sort(found.begin(), found.end(), less);

    std::vector<Overlap> ended;
    std::vector<Overlap> merged;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> started;
    std::size_t o = 0, n = 0;
    while (o < overlaps.size() || n < found.size()) {
        if (n == found.size() || (o < overlaps.size() && less(overlaps[o], found[n]))) {
            ended.push_back(overlaps[o++]);
        } else if (o == overlaps.size() || less(found[n], overlaps[o])) {
            started.emplace_back(found[n].idA, found[n].idB);
            merged.push_back(found[n++]);
        } else {
            merged.push_back(overlaps[o++]);
            ++n;
        }
    }
    overlaps = std::move(merged);

    // Handlers may enable, disable or destroy colliders: each delivery works on a copy, and an
    // overlap that a handler ended before it was announced is never announced.
    for (const Overlap& overlap : ended)
        AnnounceEnd(overlap);
    for (const auto& [idA, idB] : started) {
        auto find = [&, idA = idA, idB = idB]() -> Overlap* {
            auto it = std::lower_bound(overlaps.begin(), overlaps.end(), Overlap{idA, idB}, less);
            return it != overlaps.end() && it->idA == idA && it->idB == idB ? &*it : nullptr;
        };
        Overlap* overlap = find();
        if (!overlap || overlap->announcedA) continue;
        overlap->announcedA = true;
        overlap->bodyObjectA = BodyObject(*overlap->a);
        overlap->bodyObjectB = BodyObject(*overlap->b);
        Overlap copy = *overlap;
        AnnounceSide(*copy.a, copy.bodyObjectA, *copy.b, true);
        overlap = find();  // the first side's handlers may have ended it
        if (!overlap || overlap->announcedB) continue;
        overlap->announcedB = true;
        copy = *overlap;
        AnnounceSide(*copy.b, copy.bodyObjectB, *copy.a, true);
    }
}

}  // namespace Platform
