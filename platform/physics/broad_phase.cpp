/*
 * Finds the entry pairs whose bounds touch and wakes sleeping bodies that something disturbs.
 * FindPairs rebuilds the pair list by sorting boxes along one axis and scanning neighbours, then
 * adds the pairs with static planes. WakeTouched reads that list by entry index, so FindPairs must
 * have run on the same entries; WakeRegions tests its queued regions directly.
 */
#include "platform/physics/detail/world_state.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace Platform {
using namespace detail;

// Static colliders are never active, and a kinematic body counts only while it has velocity,
// whatever its sleep flag says.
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
        // Sum of squared deviations from the mean, per axis: centres at 0, 2 and 4 give 20 - 36 /
        // 3 = 8. Dividing by the count wouldn't change which axis is largest.
        glm::vec3 spread = squares - sum * sum / swept;
        axis = spread.y > spread.x ? 1 : 0;
        if (spread.z > spread[axis]) axis = 2;
    }
    // Boxes with their axes turned so that the swept one comes first.
    const int u = (axis + 1) % 3, w = (axis + 2) % 3;
    // Filled for triggers and planes too, because these arrays are addressed by entry index.
    boxMin.resize(entries.size());
    boxMax.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        glm::vec3 lo = entries[i].bounds.Min(), hi = entries[i].bounds.Max();
        boxMin[i] = glm::vec3(lo[axis], lo[u], lo[w]);
        boxMax[i] = glm::vec3(hi[axis], hi[u], hi[w]);
        if (!entries[i].trigger && !entries[i].plane)
            sweep.push_back(Sweep{boxMin[i].x, entries[i].id, static_cast<int>(i)});
    }
    // Equal edges fall back to the id, which fixes the order. The comparison in "before" must stay
    // the same as this one, or the scan below would skip the wrong active entries.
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
        // Strict comparisons keep boxes that merely touch. The swept axis is already covered by
        // the loops that call this.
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
        // Skips active entries up to and including i itself. Those before i have already looked at
        // it, so a pair is found once, and as the order is sorted this index only moves forward.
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
    // Planes are left out of the sweep, so the static ones are tested against each active solid
    // here.
    for (std::size_t p = 0; p < entries.size(); ++p) {
        const Entry& plane = entries[p];
        if (!plane.plane || plane.trigger || plane.body) continue;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& other = entries[i];
            if (other.trigger || other.plane || !Active(other)) continue;
            const glm::vec3& n = plane.shape.normal;
            glm::vec3 c = other.bounds.Center(), e = other.bounds.Extents();
            // Signed height of the box's lowest point over the plane: a centre 1 above it with a
            // reach of 1.5 along the normal gives -0.5, a pair. Boxes wholly behind the plane pair
            // too.
            float lowest = glm::dot(n, c - plane.shape.center) - glm::dot(glm::abs(n), e);
            if (lowest <= 0.0f)
                pairs.push_back(Pair{plane.id, other.id, static_cast<int>(p), static_cast<int>(i)});
        }
    }
    // The indices swap along with the ids, so that each id still belongs to its entry.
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
        // A dynamic body disturbs its neighbours only while its sleep timer is exactly zero; once
        // the timer runs, sleeping ones are left alone.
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
    // After true the pair list may be incomplete, as FindPairs leaves out pairs between two
    // resting entries.
    return woke;
}

}  // namespace Platform
