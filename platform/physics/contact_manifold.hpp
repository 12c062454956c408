#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace Platform {

struct WorldShape;

/// One point where two solids touch, or will touch within the step (a speculative contact).
struct ContactPoint {
    /// From solid A towards solid B.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// The nearest points of each surface.
    glm::vec3 pointA{0.0f};
    glm::vec3 pointB{0.0f};
    /// Gap along the normal; negative while the solids overlap.
    float separation = 0.0f;
    /// Names the features that touch, so that the solver can carry a point's impulse over to the
    /// next step while the same features keep touching.
    std::uint32_t id = 0;
};

/// The contact points of one pair of solids: at most four, chosen to span the touching area.
struct ContactManifold {
    static constexpr int kMaxPoints = 4;
    ContactPoint points[kMaxPoints];
    int count = 0;

    /// The smallest separation of the points (0 when there are none).
    float MinSeparation() const;
};

/// The contact points of solids A and B that are closer than `margin`; false when there are
/// none. Every pair of shape kinds is handled except two planes. Each point carries its own normal,
/// so a capsule across a box edge gets both faces' pushes.
///
/// How contacts are found: spheres and capsules are points and segments with a radius, so their
/// contacts come from the closest points of the cores (a capsule against a box also adds its two
/// end spheres, so that a capsule lying on a face rests on two points). Box against box uses the
/// separating-axis test over the 15 axes; a face axis clips the other box's most opposed face
/// against the reference face's sides, an edge axis gives the closest points of the two edges.
/// Face axes are preferred over nearly as good ones so that resting boxes keep their contacts.
bool Collide(const WorldShape& a, const WorldShape& b, float margin, ContactManifold& out);

/// True when the solids overlap (touching is not overlapping).
bool Overlaps(const WorldShape& a, const WorldShape& b);

}  // namespace Platform
