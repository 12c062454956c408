/*
 * Turns the step's bodies and close pairs into the records the solver works on. BuildSolverBodies
 * must run first, because BuildContacts reads masses, centres and velocities from the solver
 * bodies by index. Each contact point then becomes three constraint axes, one along the normal and
 * two across it, and starts from the impulses cached for the same features.
 */
#include "platform/physics/detail/world_state.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/physics/collider.hpp"
#include "platform/physics/contact_manifold.hpp"
#include "platform/physics/rigidbody.hpp"

namespace Platform {
using namespace detail;

// Slot 0 and the slots of sleeping bodies keep the defaults, zero inverse mass and not dynamic, so
// impulses cannot move them.
void PhysicsWorld::State::BuildSolverBodies() {
    solverBodies.assign(bodies.size() + 1, SolverBody{});
    for (Rigidbody* body : bodies) {
        SolverBody& solver = solverBodies[body->_solverIndex];
        solver.com = body->_position + body->_rotation * body->_centerOfMass;
        // Inverse mass stays zero, so a kinematic body pushes others without being pushed. Its
        // velocity also counts as the one before forces, since no force changed it.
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
    // This cursor only moves forward, so the pairs must come in ascending (idA, idB) order; a pair
    // out of order would miss its cached impulses.
    std::size_t cached = 0;
    for (const Pair& pair : pairs) {
        const Entry& a = entries[pair.a];
        const Entry& b = entries[pair.b];
        int ia = a.body ? a.body->_solverIndex : 0;
        int ib = b.body ? b.body->_solverIndex : 0;
        if (!solverBodies[ia].dynamic && !solverBodies[ib].dynamic) continue;
        ContactManifold manifold;
        // The margin is how far both solids may travel this step, so contacts are found before
        // they touch.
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
            // Negative means closing. A box at rest on a floor that gains -0.2 from gravity has
            // after -0.2, approach 0 and forceVelocity -0.2.
            float after = contact.normal.Velocity(bodyA.v, bodyA.w, bodyB.v, bodyB.w);
            contact.approach = contact.normal.Velocity(bodyA.v0, bodyA.w0, bodyB.v0, bodyB.w0);
            contact.forceVelocity = after - contact.approach;
            for (std::size_t c = cached; c < cache.size() && cache[c].idA == a.id && cache[c].idB == b.id;
                 ++c) {
                if (cache[c].feature != point.id) continue;
                contact.normalImpulse = cache[c].normal;
                // The cached tangent is a vector in space, so it is projected onto this step's
                // basis, which turns with the normal.
                contact.tangentImpulse1 = glm::dot(cache[c].tangent, t1);
                contact.tangentImpulse2 = glm::dot(cache[c].tangent, t2);
                // Keeps the faster closing speed: -3 cached against 0 now gives -3.
                contact.approach = std::min(contact.approach, cache[c].approach);
                break;
            }
            contacts.push_back(contact);
        }
    }
}

}  // namespace Platform
