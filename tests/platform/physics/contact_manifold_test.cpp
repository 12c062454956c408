/*
 * Checks the contact points found between pairs of shapes, without any scene or simulation. A
 * table of shape pairs feeds one parameterised test, which compares the point count, the smallest
 * separation and the deepest normal, then repeats the query with the shapes exchanged. Separation
 * is negative when shapes overlap and positive across a gap, and the normal points from the first
 * shape to the second. Separate tests cover the yes-or-no overlap query and the volume and inertia
 * of the solids.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/contact_manifold.hpp"
#include "platform/physics/world_shape.hpp"

using namespace Platform;

namespace {

const glm::mat3 kIdentity(1.0f);

// Normalises the axis first because angleAxis needs a unit vector; callers may pass any axis that
// is not zero.
glm::mat3 Turn(float degrees, const glm::vec3& axis) {
    return glm::mat3_cast(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
}

WorldShape UnitBox(const glm::vec3& center = glm::vec3(0.0f), const glm::mat3& axes = kIdentity) {
    return WorldShape::Box(center, axes, glm::vec3(0.5f));
}

struct Case {
    const char* name;
    WorldShape a;
    WorldShape b;
    // The largest gap that still yields contact points. Spheres 0.1 apart give a point with a
    // margin of 0.2, while spheres 0.5 apart give none.
    float margin;
    int points;        // expected number of contact points
    float separation;  // expected smallest separation
    glm::vec3 normal;  // expected normal of the deepest point (A to B)
};

const float kRoot2 = std::sqrt(2.0f);

// Separations are worked out by hand. A sphere of radius 0.1 centred 0.2 below a box's top face is
// 0.2 + 0.1 = 0.3 deep. The capsule across the box edge has its axis 0.05 off in both x and y, so
// the gap is 0.05 * root 2 less its radius of 0.1. The table uses kIdentity and kRoot2 while it is
// being built, and globals in one file are set up in order, so both must stay above it.
const Case kCases[] = {
    {"sphere-sphere apart",
     WorldShape::Sphere({0, 0, 0}, 0.5f),
     WorldShape::Sphere({1.1f, 0, 0}, 0.5f),
     0.2f,
     1,
     0.1f,
     {1, 0, 0}},
    {"sphere-sphere beyond the margin",
     WorldShape::Sphere({0, 0, 0}, 0.5f),
     WorldShape::Sphere({1.5f, 0, 0}, 0.5f),
     0.2f,
     0,
     0,
     {0, 0, 0}},
    {"sphere-sphere overlapping",
     WorldShape::Sphere({0, 0, 0}, 0.5f),
     WorldShape::Sphere({0, 0.8f, 0}, 0.5f),
     0,
     1,
     -0.2f,
     {0, 1, 0}},
    {"sphere above a box face",
     WorldShape::Sphere({0.2f, 1.2f, 0}, 0.5f),
     UnitBox(),
     0.3f,
     1,
     0.2f,
     {0, -1, 0}},
    {"sphere centre inside a box",
     WorldShape::Sphere({0, 0.3f, 0.1f}, 0.1f),
     UnitBox(),
     0,
     1,
     -0.3f,
     {0, -1, 0}},
    {"sphere above a turned box's edge",
     WorldShape::Sphere({0, 0.5f * kRoot2 + 0.6f, 0}, 0.5f),
     UnitBox({0, 0, 0}, Turn(45, {0, 0, 1})),
     0.2f,
     1,
     0.1f,
     {0, -1, 0}},
    {"sphere sinking into a plane",
     WorldShape::Sphere({3, 0.4f, -2}, 0.5f),
     WorldShape::Plane({0, 0, 0}, {0, 1, 0}),
     0,
     1,
     -0.1f,
     {0, -1, 0}},
    // Lying flat, it rests on its two ends.
    {"capsule lying on a box",
     WorldShape::Capsule({-0.4f, 0.59f, 0}, {0.4f, 0.59f, 0}, 0.1f),
     UnitBox(),
     0.01f,
     2,
     -0.01f,
     {0, -1, 0}},
    {"capsule core inside a box",
     WorldShape::Capsule({-0.2f, 0.4f, 0}, {0.2f, 0.4f, 0}, 0.1f),
     UnitBox(),
     0,
     2,
     -0.2f,
     {0, -1, 0}},
    {"capsule across a box edge",
     WorldShape::Capsule({0.55f, 0.55f, -1}, {0.55f, 0.55f, 1}, 0.1f),
     UnitBox(),
     0,
     1,
     -0.1f + 0.05f * kRoot2,
     {-1 / kRoot2, -1 / kRoot2, 0}},
    {"parallel capsules side by side",
     WorldShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.2f),
     WorldShape::Capsule({-0.5f, 0.35f, 0}, {0.5f, 0.35f, 0}, 0.2f),
     0,
     2,
     -0.05f,
     {0, 1, 0}},
    {"crossing capsules",
     WorldShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.2f),
     WorldShape::Capsule({0, 0.3f, -1}, {0, 0.3f, 1}, 0.2f),
     0,
     1,
     -0.1f,
     {0, 1, 0}},
    {"capsule end in a plane",
     WorldShape::Capsule({0, 0.05f, 0}, {0, 1, 0}, 0.1f),
     WorldShape::Plane({0, 0, 0}, {0, 1, 0}),
     0,
     1,
     -0.05f,
     {0, -1, 0}},
    {"box resting on a box", UnitBox(), UnitBox({0.1f, 0.99f, 0.2f}), 0, 4, -0.01f, {0, 1, 0}},
    {"box turned on a box (octagon clipped to four)",
     UnitBox(),
     UnitBox({0, 0.99f, 0}, Turn(45, {0, 1, 0})),
     0,
     4,
     -0.01f,
     {0, 1, 0}},
    {"box hovering above a box", UnitBox(), UnitBox({0, 1.05f, 0}), 0.1f, 4, 0.05f, {0, 1, 0}},
    // B's edge along (1, -1, 0) reaches across A's edge along z, 0.02 into it.
    {"boxes meeting edge to edge",
     UnitBox(),
     UnitBox({1 - 0.02f / kRoot2, 1 - 0.02f / kRoot2, 0}, Turn(-45, {0, 0, 1}) * Turn(45, {1, 0, 0})),
     0,
     1,
     -0.02f,
     {1 / kRoot2, 1 / kRoot2, 0}},
    {"tilted box on a plane",
     UnitBox({0, 0.5f * kRoot2 - 0.01f, 0}, Turn(45, {0, 0, 1})),
     WorldShape::Plane({0, 0, 0}, {0, 1, 0}),
     0,
     2,
     -0.01f,
     {0, -1, 0}},
    {"two planes never touch",
     WorldShape::Plane({0, 0, 0}, {0, 1, 0}),
     WorldShape::Plane({0, 1, 0}, {0, -1, 0}),
     1,
     0,
     0,
     {0, 0, 0}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case. It
// makes failures show the case's name instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ContactCases : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(ContactCases, FindPointsGapAndNormal) {
    const Case& c = GetParam();
    ContactManifold manifold;
    bool found = Collide(c.a, c.b, c.margin, manifold);
    // A wrong count ends the test here, since the code below pairs the points with the expected
    // values and reads the first one.
    ASSERT_EQ(manifold.count, c.points);
    EXPECT_EQ(found, c.points > 0);
    if (c.points == 0) return;
    // Points may come in any order and their normals may differ, so the expected normal is
    // compared with the deepest point only.
    const ContactPoint* deepest = &manifold.points[0];
    for (int i = 1; i < manifold.count; ++i)
        if (manifold.points[i].separation < deepest->separation) deepest = &manifold.points[i];
    EXPECT_NEAR(manifold.MinSeparation(), c.separation, 2e-4f);
    // A zero vector is no direction, so in the table it means that no normal is expected.
    if (c.normal != glm::vec3(0.0f)) {
        EXPECT_NEAR(deepest->normal.x, c.normal.x, 1e-3f);
        EXPECT_NEAR(deepest->normal.y, c.normal.y, 1e-3f);
        EXPECT_NEAR(deepest->normal.z, c.normal.z, 1e-3f);
    }
    for (int i = 0; i < manifold.count; ++i) {
        const ContactPoint& p = manifold.points[i];
        // The two surface points are the gap apart along the normal.
        EXPECT_NEAR(glm::dot(p.pointB - p.pointA, p.normal), p.separation, 2e-4f) << i;
        EXPECT_NEAR(glm::length(p.normal), 1.0f, 1e-4f) << i;
    }

    // The other way round the same points come with the normal reversed.
    ContactManifold swapped;
    Collide(c.b, c.a, c.margin, swapped);
    ASSERT_EQ(swapped.count, manifold.count);
    EXPECT_NEAR(swapped.MinSeparation(), manifold.MinSeparation(), 2e-4f);
    // Exchanging the shapes may also change the order of the points, so it is enough that one of
    // them has the opposite of the deepest normal.
    bool reversed = false;
    for (int i = 0; i < swapped.count; ++i)
        if (glm::length(swapped.points[i].normal + deepest->normal) < 1e-3f) reversed = true;
    EXPECT_TRUE(reversed);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ContactCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& shape) {
                             // GoogleTest wants unique names made of letters, digits and
                             // underscores, so spaces and punctuation are dropped: "sphere-sphere
                             // apart" becomes "spheresphereapart". Two table names that differ
                             // only in punctuation would clash. The cast is needed because isalnum
                             // is undefined for negative char values.
                             std::string name;
                             for (const char* p = shape.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST(ContactManifold, TouchingIsNotOverlapping) {
    // The centres are exactly the sum of the radii apart, a separation of zero, which must not
    // count; 0.001 closer does.
    EXPECT_FALSE(Overlaps(WorldShape::Sphere({0, 0, 0}, 0.5f), WorldShape::Sphere({1, 0, 0}, 0.5f)));
    EXPECT_TRUE(Overlaps(WorldShape::Sphere({0, 0, 0}, 0.5f), WorldShape::Sphere({0.999f, 0, 0}, 0.5f)));
    EXPECT_FALSE(Overlaps(UnitBox(), UnitBox({1, 0, 0})));
    EXPECT_TRUE(Overlaps(UnitBox(), UnitBox({0.99f, 0.5f, 0.5f})));
    // A plane is solid below its surface: the box's bottom at 0.45 - 0.5 = -0.05 lies under it.
    EXPECT_TRUE(Overlaps(WorldShape::Plane({0, 0, 0}, {0, 1, 0}), UnitBox({0, 0.45f, 0})));
}

TEST(WorldShape, MassPropertiesOfEachSolid) {
    struct Solid {
        WorldShape shape;
        float volume;
        glm::vec3 inertia;  // diagonal, for a mass of 2
    };
    const float pi = 3.14159265f;
    // A capsule of radius 0.5 and segment 1 along y: a cylinder plus a sphere.
    float mc = 2.0f * (pi * 0.25f) / (pi * 0.25f + pi / 6.0f), ms = 2.0f - mc;
    // The mass of 2 is shared by volume, 1.2 for the cylinder and 0.8 for the two end caps, which
    // together make one sphere. About the long axis this gives 0.15 + 0.08 = 0.23.
    float along = mc * 0.25f * 0.5f + ms * 0.4f * 0.25f;
    // Across the axis the caps sit away from the middle, which adds the terms for segment length
    // 1: a quarter of its square and 3/8 of length times radius. The sum is 0.175 + 0.43 = 0.605.
    float across = mc * (1.0f / 12.0f + 0.25f * 0.25f) + ms * (0.4f * 0.25f + 0.25f + 0.375f * 0.5f);
    const Solid solids[] = {
        {WorldShape::Sphere({1, 2, 3}, 0.5f), pi / 6.0f, glm::vec3(0.4f * 2.0f * 0.25f)},
        {WorldShape::Box({0, 0, 0}, kIdentity, {0.5f, 1.0f, 1.5f}), 6.0f,
         glm::vec3(2.0f / 3.0f * (1.0f + 2.25f), 2.0f / 3.0f * (0.25f + 2.25f),
                   2.0f / 3.0f * (0.25f + 1.0f))},
        {WorldShape::Capsule({0, -0.5f, 0}, {0, 0.5f, 0}, 0.5f),
         pi * 0.25f + pi / 6.0f,
         {across, along, across}},
    };
    for (const Solid& solid : solids) {
        EXPECT_NEAR(solid.shape.Volume(), solid.volume, 1e-5f);
        glm::mat3 inertia = solid.shape.Inertia(2.0f);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(inertia[i][i], solid.inertia[i], 1e-5f) << i;
    }
    // Turned, a box's inertia turns with it.
    glm::mat3 turned = WorldShape::Box({0, 0, 0}, Turn(90, {0, 0, 1}), {0.5f, 1.0f, 1.5f}).Inertia(2.0f);
    // After a quarter turn about z the box's y axis lies along world x, so the entry is 1.667
    // where the unturned box has 2.167.
    EXPECT_NEAR(turned[0][0], 2.0f / 3.0f * (0.25f + 2.25f), 1e-5f);
}
