#pragma once

// Internal to the physics world: the per-step records of its stages and the state they share.
// The stages live in one source each: the body side and the step (physics_world.cpp), pair
// finding (broad_phase.cpp), contacts (contacts.cpp), the solver (solver.cpp), islands and
// sleep (islands.cpp), trigger overlaps (triggers.cpp).

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "platform/core/bounds.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/world_shape.hpp"

namespace Platform {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

namespace detail {

/// One enabled collider as this step sees it.
struct Entry {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;  // the body carrying it; null for a static collider
    WorldShape local;           // in the body's frame
    WorldShape shape;           // in the world
    Bounds bounds;              // around `shape`, grown by `reach`
    Bounds swept;               // trigger checks: around the solid's whole path in the step
    bool moved = false;         // trigger checks: its body moved during the step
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
    // Met only on the way through the step: it ends once its enters are announced.
    bool crossed = false;
};

inline bool KeyLess(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

inline glm::mat3 Outer(const glm::vec3& a, const glm::vec3& b) {
    return glm::mat3(a * b.x, a * b.y, a * b.z);
}

inline void TangentBasis(const glm::vec3& n, glm::vec3& t1, glm::vec3& t2) {
    t1 = std::fabs(n.x) >= 0.57735f ? glm::vec3(n.y, -n.x, 0.0f) : glm::vec3(0.0f, n.z, -n.y);
    t1 = glm::normalize(t1);
    t2 = glm::cross(n, t1);
}

/// Integrates an orientation by an angular velocity over `dt` (first order, renormalised).
inline glm::quat Integrate(const glm::quat& q, const glm::vec3& w, float dt) {
    glm::quat spin(0.0f, w.x, w.y, w.z);
    glm::quat next = q + (spin * q) * (0.5f * dt);
    return glm::normalize(next);
}

}  // namespace detail

struct PhysicsWorld::State {
    PhysicsSettings settings;
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::uint64_t nextId = 1;

    std::vector<detail::Entry> entries;
    std::vector<detail::SolverBody> solverBodies;
    std::vector<detail::SolverContact> contacts;
    std::vector<detail::CachedImpulse> cache;
    std::vector<detail::CachedImpulse> nextCache;
    std::vector<detail::Pair> pairs;
    std::vector<int> order;
    std::vector<int> activeOrder;
    std::vector<float> volumes;
    std::vector<glm::vec3> centroids;
    std::vector<glm::mat3> inertias;
    std::vector<int> islands;
    std::vector<float> islandTimers;
    std::vector<detail::Overlap> overlaps;      // sorted by (idA, idB)
    std::vector<glm::vec3> stepStartPositions;  // by solver index, for trigger sweeps
    std::vector<glm::quat> stepStartRotations;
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
    static bool Keep(const detail::Entry& entry, const Collider& collider);
    void BuildEntries();
    void ComputeMass();
    void IntegrateVelocities(float dt);
    void PlaceShapes(float dt);
    static bool Active(const detail::Entry& entry);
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
    bool Crossed(const detail::Entry& a, const detail::Entry& b) const;
    int Find(int i);
};

}  // namespace Platform
