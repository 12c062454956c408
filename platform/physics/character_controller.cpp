/*
 * Moves an upright capsule through the scene by collide and slide, outside the physics step.
 * `Move` gathers the solid obstacles near the path once, then works only on a running offset, and
 * places the node a single time at the end. The sides it meets gather in `_flags`, which each call
 * clears first, so the grounded state is that of the last call.
 */
#include "platform/physics/character_controller.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/log.hpp"
#include "platform/physics/contact_manifold.hpp"
#include "platform/physics/detail/authored_rules.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/world_shape.hpp"
#include "platform/scene/scene.hpp"

namespace Platform {
namespace {

// Overlaps no deeper than this are left alone, so that rounding doesn't set flags or use up
// rounds.
constexpr float kTolerance = 1.0e-5f;
// Left between the capsule and what it was pushed off, so that resting contact isn't overlap.
constexpr float kSkin = 1.0e-4f;
// With a radius of 0.5 this covers 250 units in steps of 0.25; a longer move gets longer steps.
constexpr int kMaxSubSteps = 1000;
// Leaving one obstacle can push the capsule into another, as in a corner, so the obstacles are
// gone through again.
constexpr int kResolveRounds = 4;

float FiniteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

void CharacterController::SetRadius(float radius) {
    // The sign is dropped, so -0.5 is stored as 0.5; NaN or infinity keeps the present radius.
    _radius = std::fabs(FiniteOr(radius, _radius));
    ShapeChanged();
}
void CharacterController::SetHeight(float height) {
    _height = std::fabs(FiniteOr(height, _height));
    ShapeChanged();
}
void CharacterController::SetSlopeLimit(float degrees) {
    _slopeLimit = std::clamp(FiniteOr(degrees, _slopeLimit), 0.0f, 90.0f);
}

void CharacterController::Validate() {
    Collider::Validate();
    // The setters have no upper bound, but authored lengths and centre offsets beyond 10000 are
    // refused. The first broken rule throws.
    detail::RequireNearby("_center", _center);
    detail::RequireLength("_radius", _radius);
    detail::RequireLength("_height", _height);
    detail::RequireWithin("_slopeLimit", _slopeLimit, 0.0f, 90.0f);
}

WorldShape CharacterController::ShapeAt(const glm::vec3& position, const glm::quat& rotation,
                                        const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    // The capsule stays round under uneven scale by taking the wider horizontal one: radius 0.5 at
    // scale (2, 1, 3) becomes 1.5.
    float radius = _radius * std::max(s.x, s.z);
    // Half the distance between the cap centres: height 2 and radius 0.5 give 0.5. At 0 the
    // capsule is a sphere.
    float half = std::max(0.0f, _height * s.y * 0.5f - radius);
    glm::vec3 center = position + rotation * (_center * scale);
    glm::vec3 up(0.0f, half, 0.0f);
    return WorldShape::Capsule(center - up, center + up, radius);
}

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
    // Cleared before the early returns, so a refused move also reports no ground.
    _flags = CollisionFlags::None;
    if (!IsActiveAndEnabled()) return _flags;
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        Log::Error("Character controller '" + Owner().Name() + "' refused a non-finite move");
        return _flags;
    }
    Transform& node = GetTransform();
    const WorldShape start = CurrentShape();
    // Keeps the step count finite for a zero radius; the collision tests still use the true one.
    const float radius = std::max(start.radius, 1.0e-3f);

    // Everything solid the capsule might meet on the way.
    Bounds sweep = start.GetBounds();
    Bounds end = sweep;
    end.SetCenter(end.Center() + motion);
    sweep.Encapsulate(end);
    // Pushes can carry the capsule off the straight path, and the obstacles aren't gathered again.
    sweep.Expand(radius);
    std::vector<WorldShape> obstacles;
    if (PhysicsWorld* world = GetScene().GetSystem<PhysicsWorld>()) {
        for (Collider* collider : world->Colliders()) {
            if (collider == this || collider->IsTrigger()) continue;
            if (collider->GetTransform().IsChildOf(node)) continue;
            WorldShape shape = collider->CurrentShape();
            if (sweep.Intersects(shape.GetBounds())) obstacles.push_back(shape);
        }
    }

    const float groundCos = std::cos(glm::radians(_slopeLimit));
    const float length = glm::length(motion);
    // A move of 1 with radius 0.5 takes 4 steps. A zero move still takes one, so overlaps are
    // resolved and flags set.
    int steps = static_cast<int>(std::ceil(length / (0.5f * radius)));
    steps = std::clamp(steps, 1, kMaxSubSteps);
    glm::vec3 step = motion / static_cast<float>(steps);
    glm::vec3 offset(0.0f);
    for (int i = 0; i < steps; ++i) {
        offset += step;
        for (int round = 0; round < kResolveRounds; ++round) {
            bool pushed = false;
            for (const WorldShape& obstacle : obstacles) {
                // Rebuilt for each obstacle, because the previous one may have changed the offset.
                WorldShape capsule = WorldShape::Capsule(start.p0 + offset, start.p1 + offset, start.radius);
                ContactManifold manifold;
                if (!Collide(capsule, obstacle, 0.0f, manifold)) continue;
                const ContactPoint* deepest = &manifold.points[0];
                for (int k = 1; k < manifold.count; ++k)
                    if (manifold.points[k].separation < deepest->separation) deepest = &manifold.points[k];
                float depth = -deepest->separation;
                if (depth <= kTolerance) continue;
                glm::vec3 away = -deepest->normal;  // from the obstacle to the capsule
                glm::vec3 horizontal(away.x, 0.0f, away.z);
                // Moving sideways by s gains only s * across along the normal, so a wall push is
                // divided by it; when it is 0.1 or less the push follows the normal instead.
                float across = glm::length(horizontal);
                glm::vec3 push;
                // Rising by h gains h * away.y, hence the division: depth 0.01 on a 45 degree
                // slope lifts by about 0.0143. The test against 0 guards it when the limit is 90
                // and `groundCos` is about 0.
                if (away.y >= groundCos && away.y > 0.0f) {
                    // Ground: straight up, so that standing on a slope doesn't slide down it.
                    push = glm::vec3(0.0f, (depth + kSkin) / away.y, 0.0f);
                    _flags = _flags | CollisionFlags::Below;
                } else if (away.y <= -groundCos && away.y < 0.0f) {
                    push = away * (depth + kSkin);
                    _flags = _flags | CollisionFlags::Above;
                } else {
                    // A wall: only sideways, so that it can't be climbed.
                    push = across > 0.1f ? horizontal / across * ((depth + kSkin) / across)
                                         : away * (depth + kSkin);
                    _flags = _flags | CollisionFlags::Sides;
                }
                offset += push;
                pushed = true;
                // Slide: the rest of the move loses its part into this surface.
                float into = glm::dot(step, away);
                // Only motion into the surface is removed: a step of (1, -1, 0) on flat ground
                // goes on as (1, 0, 0) for the remaining sub-steps.
                if (into < 0.0f) step -= away * into;
            }
            if (!pushed) break;
        }
    }
    node.SetPosition(node.Position() + offset);
    return _flags;
}

}  // namespace Platform
