#include "platform/physics/detail/world_state.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace Platform {
using namespace detail;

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

}  // namespace Platform
