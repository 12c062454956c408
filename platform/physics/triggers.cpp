#include "platform/physics/detail/world_state.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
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

namespace {

/// Half the solid's thinnest size: two solids whose relative path is sampled at most the sum of
/// theirs apart can't pass through each other between two samples.
float HalfThickness(const WorldShape& shape) {
    switch (shape.type) {
        case ShapeType::Sphere:
        case ShapeType::Capsule:
            return shape.radius;
        case ShapeType::Box:
            return std::min(shape.halfExtents.x, std::min(shape.halfExtents.y, shape.halfExtents.z));
        case ShapeType::Plane:
            break;
    }
    return std::numeric_limits<float>::max();  // a half-space can't be passed through
}

/// A body's pose a fraction `t` of the way through the step (normalised quaternion blend: no
/// trigonometry, so every target computes the same).
void PoseAt(const glm::vec3& p0, const glm::quat& q0, const glm::vec3& p1, glm::quat q1, float t,
            glm::vec3& position, glm::quat& rotation) {
    if (glm::dot(q0, q1) < 0.0f) q1 = -q1;
    position = p0 + (p1 - p0) * t;
    rotation = glm::normalize(q0 + (q1 - q0) * t);
}

}  // namespace

bool PhysicsWorld::State::Crossed(const Entry& a, const Entry& b) const {
    // Samples the step's path of both solids at the same moments; the end was tested already.
    auto start = [&](const Entry& entry) {
        if (!entry.moved) return entry.shape;
        int index = entry.body->_solverIndex;
        return entry.local.Transformed(stepStartPositions[index], stepStartRotations[index]);
    };
    const WorldShape startA = start(a), startB = start(b);
    const glm::vec3 travel =
        (a.shape.Centroid() - startA.Centroid()) - (b.shape.Centroid() - startB.Centroid());
    const float spacing = HalfThickness(a.shape) + HalfThickness(b.shape);
    const float distance = glm::length(travel);
    if (!(distance > 0.0f)) return false;  // a spin in place isn't swept
    constexpr int kMaxSamples = 64;
    int samples = kMaxSamples;
    if (distance <= spacing * static_cast<float>(kMaxSamples))
        samples = std::max(1, static_cast<int>(std::ceil(distance / spacing)));
    auto shapeAt = [&](const Entry& entry, float t) {
        if (!entry.moved) return entry.shape;
        const Rigidbody& body = *entry.body;
        int index = body._solverIndex;
        glm::vec3 position;
        glm::quat rotation;
        PoseAt(stepStartPositions[index], stepStartRotations[index], body._position, body._rotation, t,
               position, rotation);
        return entry.local.Transformed(position, rotation);
    };
    for (int k = 1; k < samples; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(samples);
        const WorldShape shapeA = shapeAt(a, t), shapeB = shapeAt(b, t);
        if (shapeA.GetBounds().Intersects(shapeB.GetBounds()) && Overlaps(shapeA, shapeB)) return true;
    }
    return false;
}

void PhysicsWorld::State::UpdateTriggers() {
    if (!anyTrigger && overlaps.empty()) return;
    // Shapes where the bodies are now, and boxes around the way they came (a fast body may cross
    // a thin zone within the step, ending on its far side).
    for (Entry& entry : entries) {
        entry.moved = false;
        if (entry.body && (entry.body->_isKinematic || solverBodies[entry.body->_solverIndex].dynamic)) {
            const Rigidbody& body = *entry.body;
            entry.shape = entry.local.Transformed(body._position, body._rotation);
            const int index = body._solverIndex;
            entry.moved = anyTrigger && (stepStartPositions[index] != body._position ||
                                         stepStartRotations[index] != body._rotation);
        }
        entry.bounds = entry.shape.GetBounds();
        entry.swept = entry.bounds;
        if (entry.moved) {
            const int index = entry.body->_solverIndex;
            entry.swept.Encapsulate(
                entry.local.Transformed(stepStartPositions[index], stepStartRotations[index]).GetBounds());
        }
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
            if (!trigger.swept.Intersects(other.swept)) continue;
            bool crossed = false;
            if (!trigger.bounds.Intersects(other.bounds) || !Overlaps(trigger.shape, other.shape)) {
                if (!(trigger.moved || other.moved) || !Crossed(trigger, other)) continue;
                crossed = true;
            }
            Overlap overlap;
            bool first = trigger.id < other.id;
            overlap.a = first ? trigger.collider : other.collider;
            overlap.b = first ? other.collider : trigger.collider;
            overlap.idA = first ? trigger.id : other.id;
            overlap.idB = first ? other.id : trigger.id;
            overlap.crossed = crossed;
            found.push_back(overlap);
        }
    }
    auto less = [](const Overlap& x, const Overlap& y) { return KeyLess(x.idA, x.idB, y.idA, y.idB); };
    std::sort(found.begin(), found.end(), less);

    std::vector<Overlap> ended;
    std::vector<Overlap> merged;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> started;
    bool anyCrossed = false;
    std::size_t o = 0, n = 0;
    while (o < overlaps.size() || n < found.size()) {
        if (n == found.size() || (o < overlaps.size() && less(overlaps[o], found[n]))) {
            ended.push_back(overlaps[o++]);
        } else if (o == overlaps.size() || less(found[n], overlaps[o])) {
            started.emplace_back(found[n].idA, found[n].idB);
            anyCrossed = anyCrossed || found[n].crossed;
            merged.push_back(found[n++]);
        } else if (found[n].crossed) {
            ended.push_back(overlaps[o++]);  // it was inside, and left during the step
            ++n;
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
    // Crossings end in the step they happened, after every enter of the step.
    if (anyCrossed) EndOverlapsWhere(overlaps, [](const Overlap& overlap) { return overlap.crossed; });
}

}  // namespace Platform
