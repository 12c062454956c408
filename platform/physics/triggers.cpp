#include "platform/physics/detail/world_state.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/physics/collider.hpp"
#include "platform/physics/contact_manifold.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/scene.hpp"

namespace Platform {
using namespace detail;

namespace {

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
