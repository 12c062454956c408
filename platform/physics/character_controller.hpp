#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/physics/collider.hpp"

namespace Platform {

/// Which sides of a character controller touched something during its last move.
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (flags & flag) != CollisionFlags::None;
}

/// An upright capsule (its axis is world up whatever the node's rotation, so the node may turn
/// freely) that moves only when told to, by `Move`, and never into solid colliders.
///
/// Collide and slide: the move is cut into sub-steps no longer than half the radius; after each
/// the capsule is pushed out of every solid collider it overlaps, and the rest of the move loses
/// its part into the surfaces met, so the capsule slides along them. Surfaces no steeper than the
/// slope limit are ground: the capsule is pushed straight up off them and doesn't slide down a
/// slope it stands on; steeper ones are walls and push it only sideways, so it can't climb them.
/// Triggers, the controller's own object and its descendants are ignored; rigid bodies are
/// obstacles and aren't pushed. For the physics world it is a static capsule: rigid bodies collide
/// with it and trigger zones notice it.
class CharacterController : public Collider {
public:
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center) {
        _center = center;
        ShapeChanged();
    }
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    /// The steepest ground, degrees from horizontal.
    float SlopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees);

    /// Moves by `motion` (world units) as far as the colliders allow; returns what it touched. A
    /// disabled or inactive controller stays where it is; a non-finite motion is refused and logged.
    CollisionFlags Move(const glm::vec3& motion);
    /// What the last move touched.
    CollisionFlags GetCollisionFlags() const { return _flags; }
    /// The last move met ground below.
    bool IsGrounded() const { return HasFlag(_flags, CollisionFlags::Below); }

    WorldShape ShapeAt(const glm::vec3& position, const glm::quat& rotation,
                       const glm::vec3& scale) const override;
    bool MovesWithBody() const override { return false; }

    /// A negative authored radius or height, or a slope limit outside 0..90, is an authoring error.
    void Validate() override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_center", &CharacterController::_center);
        f.Add("_radius", &CharacterController::_radius);
        f.Add("_height", &CharacterController::_height);
        f.Add("_slopeLimit", &CharacterController::_slopeLimit);
    }

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    float _slopeLimit = 45.0f;
    CollisionFlags _flags = CollisionFlags::None;
};

}  // namespace Platform
