/*
 * Groups dynamic bodies joined by contacts into islands and puts an island to sleep as a whole.
 * The islands are a union-find forest over solver indices, rebuilt each step from the solved
 * contacts. Sleep timers outlast the step on the bodies.
 */
#include "platform/physics/detail/world_state.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace Platform {
using namespace detail;

// Shortens the path while walking: with 5 under 3 and 3 under 1, a search from 5 hangs it directly
// under 1.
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
        // Static, kinematic and sleeping bodies join nothing, so two stacks on one floor rest
        // separately.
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
        // The least rested member decides: timers of 0.6 and 0.1 give 0.1.
        if (islandTimers[root] < settings.timeToSleep) continue;
        body->_sleeping = true;
        body->_velocity = body->_angularVelocity = glm::vec3(0.0f);
        // Only dynamic bodies are joined, so the root is at least 1.
        body->_sleepGroup = bodies[static_cast<std::size_t>(root) - 1]->_worldId;
    }
}

}  // namespace Platform
