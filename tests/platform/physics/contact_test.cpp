/*
 * Drops bodies into boxes, a pot and onto flat ground, runs the simulation and checks that they
 * come to rest at the right height, fall asleep and never pass through a wall. Resting heights are
 * the half size or radius of the body, with 0.004 allowed for the small overlap the solver leaves.
 * Slow drops are checked once after a few seconds, while the fast ones are checked after every
 * step, since a body that leaves could otherwise go unnoticed until much later.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "tests/platform/physics/physics_scenes.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using namespace PhysicsScenes;
using KestrelTest::SceneContext;

namespace {

// The bounds are exclusive and the point is a body's centre, so a body may touch or slightly sink
// into a wall and still count as inside.
bool Inside(const glm::vec3& p, const glm::vec3& low, const glm::vec3& high) {
    return p.x > low.x && p.x < high.x && p.y > low.y && p.y < high.y && p.z > low.z && p.z < high.z;
}

}  // namespace

TEST(Contacts, SphereDroppedIntoBoxRestsOnItsFloorAndSleepsWithoutJitter) {
    SceneContext context;
    Scene& scene = context.GetScene();
    WalledBox(scene, {0, 0.25f, 0}, {0.6f, 0.5f, 0.6f}, 0.02f, false);  // floor top at y = 0
    Rigidbody& ball = SphereBody(scene, "ball", {0.05f, 1.0f, -0.03f}, 0.1f);

    context.RunFor(3.0);
    glm::vec3 rest = ball.GetTransform().Position();
    EXPECT_NEAR(rest.y, 0.1f, 0.004f);  // within the slop of the floor
    EXPECT_NEAR(rest.x, 0.05f, 1e-3f);
    EXPECT_NEAR(rest.z, -0.03f, 1e-3f);
    EXPECT_TRUE(ball.IsSleeping());

    // Resting means not moving at all, step after step.
    context.Step(50);
    // Exact equality is meant: a sleeping body must not be moved at all, not even by rounding.
    EXPECT_EQ(ball.GetTransform().Position(), rest);
    EXPECT_TRUE(context.Logs().Errors().empty());
}

TEST(Contacts, RestingBodySettlesBeforeSleepingWithoutCreeping) {
    SceneContext context;
    Scene& scene = context.GetScene();
    PhysicsSettings settings;
    // Sleep would freeze the crate and hide any slow drift, so it is turned off and the solver has
    // to hold the crate still by itself for two more seconds.
    settings.allowSleeping = false;
    scene.System<PhysicsWorld>().SetSettings(settings);
    Ground(scene);
    Rigidbody& crate = BoxBody(scene, "crate", {0, 0.3f, 0}, {0.2f, 0.2f, 0.2f});
    context.RunFor(2.0);
    glm::vec3 settled = crate.GetTransform().Position();
    context.RunFor(2.0);
    glm::vec3 later = crate.GetTransform().Position();
    EXPECT_NEAR(settled.y, 0.1f, 0.004f);
    EXPECT_LT(glm::length(later - settled), 1e-4f);
    EXPECT_LT(glm::length(crate.Velocity()), 1e-3f);
}

TEST(Contacts, TenSpheresDroppedIntoASmallBoxAllEndInside) {
    SceneContext context;
    Scene& scene = context.GetScene();
    glm::vec3 inner(0.4f, 0.3f, 0.4f);
    WalledBox(scene, {0, 0.15f, 0}, inner, 0.01f, false);
    std::vector<Rigidbody*> balls;
    Sequence random(3);
    for (int i = 0; i < 10; ++i) {
        glm::vec3 place = random.NextVector();
        // Starting heights are 0.15 apart and the balls 0.12 across, so none overlap at the start.
        // The lowest begins at 0.4, above the rim at 0.3.
        glm::vec3 at(0.2f * place.x - 0.1f, 0.4f + 0.15f * static_cast<float>(i), 0.2f * place.z - 0.1f);
        balls.push_back(&SphereBody(scene, "ball" + std::to_string(i), at, 0.06f));
    }
    context.RunFor(8.0);
    for (Rigidbody* ball : balls) {
        glm::vec3 p = ball->GetTransform().Position();
        EXPECT_TRUE(Inside(p, {-0.2f, 0.0f, -0.2f}, {0.2f, 0.3f, 0.2f}))
            << ball->Owner().Name() << " at " << p.x << ", " << p.y << ", " << p.z;
        EXPECT_TRUE(ball->IsSleeping()) << ball->Owner().Name();
    }
}

struct FastDrop {
    const char* name;
    glm::vec3 start;
    glm::vec3 velocity;
};

// Both tests below run for every drop in the list. A step of 0.02 s would carry a body at 60 units
// per second 1.2 units, more than the whole box and far more than its 0.01 walls, so checking only
// the positions at the ends of steps would miss the wall.
class FastBodiesStayInsideThinWalls : public ::testing::TestWithParam<FastDrop> {};

TEST_P(FastBodiesStayInsideThinWalls, InAClosedBox) {
    const FastDrop& drop = GetParam();
    SceneContext context;
    Scene& scene = context.GetScene();
    WalledBox(scene, {0, 0.5f, 0}, {1.0f, 1.0f, 1.0f}, 0.01f, true);
    PhysicsSettings settings;
    scene.System<PhysicsWorld>().SetSettings(settings);
    Rigidbody& ball = SphereBody(scene, "ball", drop.start, 0.04f);
    // A bouncy ball keeps much of its speed and so hits the walls again and again during the 250
    // steps.
    ball.Owner().GetComponent<SphereCollider>()->SetBounciness(0.8f);
    ball.SetVelocity(drop.velocity);
    for (int i = 0; i < 250; ++i) {
        context.Step();
        glm::vec3 p = ball.GetTransform().Position();
        // Asserting ends the run at the first step outside, so the message gives the moment and
        // place of the escape.
        ASSERT_TRUE(Inside(p, {-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f}))
            << "step " << i << " at " << p.x << ", " << p.y << ", " << p.z;
    }
}

TEST_P(FastBodiesStayInsideThinWalls, InAWalledPot) {
    const FastDrop& drop = GetParam();
    SceneContext context;
    Scene& scene = context.GetScene();
    WalledPot(scene, {0, 0, 0}, 0.5f, 1.0f, 0.01f);
    Rigidbody& ball = SphereBody(scene, "ball", drop.start, 0.04f);
    // Upward speed is cut to zero because the check below sets no upper limit on height. The drops
    // listed now all start downwards, so for them the velocity is unchanged.
    ball.SetVelocity(glm::vec3(drop.velocity.x, std::min(drop.velocity.y, 0.0f), drop.velocity.z));
    for (int i = 0; i < 250; ++i) {
        context.Step();
        glm::vec3 p = ball.GetTransform().Position();
        // The pot is round about the y axis, so being inside means a horizontal distance from that
        // axis below the radius of 0.5.
        float r = std::sqrt(p.x * p.x + p.z * p.z);
        ASSERT_TRUE(r < 0.5f && p.y > 0.0f) << "step " << i << " at " << p.x << ", " << p.y << ", " << p.z;
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, FastBodiesStayInsideThinWalls,
                         ::testing::Values(FastDrop{"DownAt20", {0, 0.9f, 0}, {0, -20, 0}},
                                           FastDrop{"DownAt60", {0.1f, 0.9f, 0.1f}, {0, -60, 0}},
                                           FastDrop{"SidewaysAt30", {0, 0.2f, 0}, {30, -1, 0}},
                                           FastDrop{"DiagonalAt40", {0, 0.5f, 0}, {25, -20, 24}}),
                         [](const ::testing::TestParamInfo<FastDrop>& drop) {
                             // These names become part of the test names, so they must be unique
                             // and hold only letters, digits and underscores.
                             return std::string(drop.param.name);
                         });

TEST(Contacts, BoxDroppedTiltedLandsFlatOnTheGround) {
    SceneContext context;
    Scene& scene = context.GetScene();
    Ground(scene);
    glm::quat tilt = glm::normalize(glm::quat(1.0f, 0.3f, 0.1f, 0.2f));
    Rigidbody& crate = BoxBody(scene, "crate", {0, 0.5f, 0}, {0.3f, 0.2f, 0.4f}, tilt);
    context.RunFor(4.0);
    glm::vec3 up = crate.GetTransform().Rotation() * glm::vec3(0, 1, 0);
    glm::vec3 p = crate.GetTransform().Position();
    // Whichever face it lands on, one of its axes points straight up and it rests on that face.
    glm::mat3 axes = glm::mat3_cast(crate.GetTransform().Rotation());
    // Column i of the matrix is the box's own axis i in world space, so the column with the
    // largest y is the one standing upright. The absolute value lets the box land on either of two
    // opposite faces.
    float best = 0.0f;
    int axis = 0;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(axes[i].y) > best) best = std::fabs(axes[i].y), axis = i;
    const float half[3] = {0.15f, 0.1f, 0.2f};
    EXPECT_GT(best, 0.999f);
    // The centre rests at half the size along the upright axis: 0.15, 0.1 or 0.2 for a box of 0.3
    // by 0.2 by 0.4.
    EXPECT_NEAR(p.y, half[axis], 0.004f);
    EXPECT_TRUE(crate.IsSleeping());
    (void)up;
}

TEST(Contacts, CapsuleLiesDownOnABoxFloor) {
    SceneContext context;
    Scene& scene = context.GetScene();
    // The floor is turned about y only, so its top stays level at y = 0 while its edges no longer
    // line up with the world axes.
    StaticBox(scene, "floor", {0, -0.05f, 0}, {2, 0.1f, 2},
              glm::normalize(glm::quat(1.0f, 0.0f, 0.2f, 0.0f)));
    Rigidbody& capsule = CapsuleBody(scene, "capsule", {0, 0.5f, 0}, 0.05f, 0.4f, 1);
    // Leaning by about 33 degrees about z makes the capsule topple; an upright one could stay
    // balanced on its end.
    capsule.GetTransform().SetRotation(glm::normalize(glm::quat(1.0f, 0.0f, 0.0f, 0.3f)));
    context.RunFor(4.0);
    glm::vec3 axis = capsule.GetTransform().Rotation() * glm::vec3(0, 1, 0);
    EXPECT_LT(std::fabs(axis.y), 0.01f);  // fell over and lies flat
    EXPECT_NEAR(capsule.GetTransform().Position().y, 0.05f, 0.004f);
    EXPECT_TRUE(capsule.IsSleeping());
}
