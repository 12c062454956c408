/*
 * Steps small scenes and compares how bodies move with results worked out by hand. The tests build
 * bodies with the shared scene helpers, set velocities or forces, advance with Step or RunFor, and
 * read back pose, velocity or sleep state. The expected numbers rest on a fixed step of 0.02 s, so
 * changing it breaks many of them. Sleep tests first let the ball settle for 1.5 s and assert that
 * it sleeps, since a later wake-up would otherwise prove nothing.
 */
#include <gtest/gtest.h>

#include <cmath>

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

/// A world without gravity, for bodies that only feel what the test gives them.
PhysicsWorld& Weightless(Scene& scene) {
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    // Gravity belongs to the scene's own world, so this does not reach tests or loop cases that
    // create another SceneContext.
    world.SetGravity({0, 0, 0});
    return world;
}

/// Lifts its body with a force proportional to how deep its centre is below `surface`.
class Floater : public Component {
public:
    float surface = 1.0f;
    // Newtons per metre of depth: with the centre 0.4 m under the surface the lift is 50 × 0.4 =
    // 20 N.
    float power = 50.0f;

protected:
    // Runs again for each fixed step because an added force does not carry over to the next one.
    // Pushing at the centre of mass gives lift without torque, and above the surface nothing is
    // added. The object must also hold a Rigidbody, as the pointer is used directly.
    void OnFixedUpdate() override {
        auto* body = GetComponent<Rigidbody>();
        glm::vec3 centre = body->WorldCenterOfMass();
        if (centre.y < surface) body->AddForceAtPosition({0, power * (surface - centre.y), 0}, centre);
    }
};

}  // namespace

TEST(Rigidbody, FallsUnderGravityStepByStep) {
    SceneContext context;
    Rigidbody& ball = SphereBody(context.GetScene(), "ball", {0, 10, 0}, 0.1f);
    context.Step(10);
    // Velocity first, then position, each step of 0.02 s.
    EXPECT_NEAR(ball.Velocity().y, -9.81f * 0.2f, 1e-4f);
    // After step k the speed is k × 9.81 × 0.02, so ten steps move the ball by 1 + 2 + ... + 10 =
    // 55 units of 9.81 × 0.02², about 0.216 m. Moving before updating the velocity would give 45
    // units instead.
    EXPECT_NEAR(ball.GetTransform().Position().y, 10.0f - 9.81f * 0.02f * 0.02f * 55.0f, 1e-4f);
}

TEST(Rigidbody, DragDividesVelocityEachStepAsDocumented) {
    SceneContext context;
    Weightless(context.GetScene());
    Rigidbody& ball = SphereBody(context.GetScene(), "ball", {0, 0, 0}, 0.1f);
    ball.SetDrag(3.0f);
    ball.SetAngularDrag(10.0f);
    ball.SetVelocity({2, 0, 0});
    ball.SetAngularVelocity({0, 4, 0});
    context.Step(25);
    // Each step divides the speed by 1 + drag × 0.02, here 1.06, so 25 steps bring 2 m/s down to
    // about 0.47. The spin is divided by 1.2 each time.
    EXPECT_NEAR(ball.Velocity().x, 2.0f / std::pow(1.0f + 3.0f * 0.02f, 25.0f), 1e-5f);
    EXPECT_NEAR(ball.AngularVelocity().y, 4.0f / std::pow(1.0f + 10.0f * 0.02f, 25.0f), 1e-5f);
    // Drag never reverses a motion.
    ball.SetDrag(1e6f);
    // With this drag the divisor is 20001, which leaves a tiny positive speed. Multiplying by 1 -
    // drag × 0.02 would instead flip the sign.
    context.Step();
    EXPECT_GE(ball.Velocity().x, 0.0f);
}

TEST(Rigidbody, ForceAtAnOffCentrePointSpinsTheBody) {
    SceneContext context;
    Weightless(context.GetScene());
    Rigidbody& ball = SphereBody(context.GetScene(), "ball", {1, 2, 3}, 0.5f, 2.0f);
    ball.SetAngularDrag(0.0f);
    context.Step();  // the world learns the body's shape
    // 4 N along +z at 0.5 m along +x: torque (r × F) = (0, -2, 0) N·m.
    ball.AddForceAtPosition({0, 0, 4}, {1.5f, 2, 3});
    context.Step();
    // A solid sphere has inertia 2/5 × mass × radius², here 0.2 kg·m², so the expected spin is -2
    // × 0.02 / 0.2 = -0.2 rad/s. Angular drag was set to zero above so that it does not reduce
    // this.
    float inertia = 0.4f * 2.0f * 0.25f;
    EXPECT_NEAR(ball.AngularVelocity().y, -2.0f * 0.02f / inertia, 1e-5f);
    EXPECT_NEAR(ball.AngularVelocity().x, 0.0f, 1e-6f);
    EXPECT_NEAR(ball.Velocity().z, 4.0f * 0.02f / 2.0f, 1e-6f);
    // Through the centre it only pushes.
    Rigidbody& other = SphereBody(context.GetScene(), "other", {5, 0, 0}, 0.5f);
    context.Step();
    other.AddForceAtPosition({0, 0, 4}, other.WorldCenterOfMass());
    context.Step();
    // Exact zero is expected, since the lever arm is the difference of two identical points.
    EXPECT_EQ(other.AngularVelocity(), glm::vec3(0.0f));
}

TEST(Rigidbody, ForceAtAPointInTheFirstStepTurnsAboutTheTrueCentreOfMass) {
    // The sphere sits 1 m along +x from its node: its centre of mass is there from the first
    // step on, before the world ever computed the body's shape.
    struct Case {
        ForceMode mode;
        glm::vec3 at;         // offset from the node
        float expectedSpinY;  // after one step
    };
    // Comes to 0.2, so the off-centre rows expect 0.4 rad/s for the force and 20 for the impulse.
    // If the node were taken for the centre of mass, the first row would spin at -0.4 and the
    // third not at all.
    const float inertia = 0.4f * 2.0f * 0.25f;  // solid sphere, 2 kg, radius 0.5
    const Case cases[] = {
        {ForceMode::Force, {1, 0, 0}, 0.0f},  // through the centre
        {ForceMode::Impulse, {1, 0, 0}, 0.0f},
        {ForceMode::Force, {0, 0, 0}, 4.0f * 0.02f / inertia},  // 1 m off: r x F = (0, 4, 0)
        {ForceMode::Impulse, {0, 0, 0}, 4.0f / inertia},
        {ForceMode::VelocityChange, {0, 0, 0}, 4.0f},  // as a torque of that mode
    };
    for (const Case& c : cases) {
        SceneContext context;
        Weightless(context.GetScene());
        SceneObject& object = context.GetScene().CreateObject("ball");
        object.GetTransform().SetPosition({3, 2, 1});
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(0.5f);
        sphere.SetCenter({1, 0, 0});
        auto& ball = object.AddComponent<Rigidbody>();
        ball.SetMass(2.0f);
        ball.SetAngularDrag(0.0f);
        // Deliberately called before any step: the body must already turn about (4, 2, 1), or
        // settle the torque once its shape is known.
        ball.AddForceAtPosition({0, 0, 4}, glm::vec3(3, 2, 1) + c.at, c.mode);
        context.Step();
        // The inertia carries a tiny regularising term: compare relatively.
        EXPECT_NEAR(ball.AngularVelocity().y, c.expectedSpinY, 1e-6f + 2e-5f * std::fabs(c.expectedSpinY))
            << static_cast<int>(c.mode);
        EXPECT_NEAR(ball.AngularVelocity().x, 0.0f, 1e-6f);
        EXPECT_NEAR(ball.AngularVelocity().z, 0.0f, 1e-6f);
    }
}

TEST(Rigidbody, ForceModesScaleAsTheyShould) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step from 6 units along x on a 2 kg body
    };
    // Force and Acceleration are multiplied by the step time, while Force and Impulse are divided
    // by the mass. With 2 kg the four results are 0.06, 0.12, 3 and 6, so no two modes can be
    // confused.
    for (const Case& c :
         {Case{ForceMode::Force, 6.0f / 2.0f * 0.02f}, Case{ForceMode::Acceleration, 6.0f * 0.02f},
          Case{ForceMode::Impulse, 6.0f / 2.0f}, Case{ForceMode::VelocityChange, 6.0f}}) {
        SceneContext context;
        Weightless(context.GetScene());
        Rigidbody& ball = SphereBody(context.GetScene(), "ball", {0, 0, 0}, 0.1f, 2.0f);
        ball.AddForce({6, 0, 0}, c.mode);
        context.Step();
        EXPECT_NEAR(ball.Velocity().x, c.expected, 1e-6f) << static_cast<int>(c.mode);
        // Forces last one step.
        context.Step();
        EXPECT_NEAR(ball.Velocity().x, c.expected, 1e-6f) << static_cast<int>(c.mode);
    }
}

TEST(Rigidbody, MadeKinematicItStopsAndIgnoresForces) {
    SceneContext context;
    Rigidbody& ball = SphereBody(context.GetScene(), "ball", {0, 5, 0}, 0.1f);
    context.Step(10);
    // The ball is falling at about 1.96 m/s here, so the switch has to clear a real velocity, not
    // one that was zero anyway.
    ball.SetIsKinematic(true);
    glm::vec3 held = ball.GetTransform().Position();
    ball.AddForce({100, 0, 0});
    context.Step(20);
    EXPECT_EQ(ball.GetTransform().Position(), held);
    EXPECT_EQ(ball.Velocity(), glm::vec3(0.0f));
    // Released, it falls from rest.
    ball.SetIsKinematic(false);
    context.Step();
    EXPECT_NEAR(ball.Velocity().y, -9.81f * 0.02f, 1e-5f);
    // The push given while kinematic must be dropped, not stored until release, or it would show
    // up as sideways speed now.
    EXPECT_EQ(ball.Velocity().x, 0.0f);
}

TEST(Rigidbody, KinematicBodyFollowsItsNodeAndPushesDynamicOnes) {
    SceneContext context;
    Scene& scene = context.GetScene();
    Ground(scene);
    Rigidbody& ball = SphereBody(scene, "ball", {0, 0.1f, 0}, 0.1f);
    context.RunFor(1.5);
    ASSERT_TRUE(ball.IsSleeping());
    // It becomes kinematic before its first step, so gravity never moves it.
    Rigidbody& pusher = BoxBody(scene, "pusher", {-0.5f, 0.1f, 0}, {0.2f, 0.2f, 0.4f});
    pusher.SetIsKinematic(true);
    for (int i = 0; i < 50; ++i) {
        // Moves of 0.02 m per 0.02 s step make 1 m/s, the velocity the body must derive from its
        // node. The box's front face starts 0.3 m from the ball's surface and reaches it after
        // about 15 steps.
        pusher.GetTransform().SetPosition({-0.5f + 0.02f * static_cast<float>(i), 0.1f, 0});
        context.Step();
    }
    // The pusher went where its node went; the ball was woken and shoved ahead of it.
    EXPECT_EQ(pusher.GetTransform().Position(), glm::vec3(-0.5f + 0.02f * 49.0f, 0.1f, 0));
    EXPECT_NEAR(pusher.Velocity().x, 1.0f, 1e-4f);
    // Half the box plus the ball's radius is 0.2 m, so this tolerates up to 1 cm of overlap at the
    // contact.
    EXPECT_GT(ball.GetTransform().Position().x, pusher.GetTransform().Position().x + 0.19f);
    EXPECT_NEAR(ball.GetTransform().Position().z, 0.0f, 1e-3f);
}

TEST(Rigidbody, MovingTheNodeTeleportsTheBodyAndWakesIt) {
    SceneContext context;
    Scene& scene = context.GetScene();
    Ground(scene);
    Rigidbody& ball = SphereBody(scene, "ball", {0, 0.1f, 0}, 0.1f);
    context.RunFor(1.5);
    ASSERT_TRUE(ball.IsSleeping());
    ball.GetTransform().SetPosition({3, 2, 0});
    // The step must take the node's new position as the start, rather than write the old resting
    // pose back over it.
    context.Step();
    EXPECT_FALSE(ball.IsSleeping());
    EXPECT_NEAR(ball.GetTransform().Position().x, 3.0f, 1e-6f);
    EXPECT_LT(ball.GetTransform().Position().y, 2.0f);  // falling from its new place
}

TEST(Rigidbody, ForceWakesASleepingBody) {
    SceneContext context;
    Scene& scene = context.GetScene();
    Ground(scene);
    Rigidbody& ball = SphereBody(scene, "ball", {0, 0.1f, 0}, 0.1f);
    context.RunFor(1.5);
    ASSERT_TRUE(ball.IsSleeping());
    ball.AddForce({0, 0, 0});  // nothing to wake for
    EXPECT_TRUE(ball.IsSleeping());
    // Must beat gravity for the ball to rise: 50 - 9.81 leaves about 40 m/s² upwards. The wake-up
    // is checked before the step, so the call itself has to do it.
    ball.AddForce({0, 50, 0}, ForceMode::Acceleration);
    EXPECT_FALSE(ball.IsSleeping());
    context.Step();
    EXPECT_GT(ball.Velocity().y, 0.0f);
}

TEST(Rigidbody, RemovingTheColliderUnderASleepingBodyLetsItFall) {
    SceneContext context;
    Scene& scene = context.GetScene();
    SceneObject& shelf = StaticBox(scene, "shelf", {0, 0.5f, 0}, {1, 0.1f, 1});
    Rigidbody& ball = SphereBody(scene, "ball", {0, 0.65f, 0}, 0.1f);
    context.RunFor(1.5);
    ASSERT_TRUE(ball.IsSleeping());
    // Nothing touches the ball itself, so the world has to notice that its support is gone. The
    // shelf's top is at 0.55 and the ball rests at 0.65, and five steps of free fall take it about
    // 0.06 m down.
    shelf.SetActive(false);
    context.Step(5);
    EXPECT_FALSE(ball.IsSleeping());
    EXPECT_LT(ball.GetTransform().Position().y, 0.64f);
}

TEST(Rigidbody, UpwardForceProportionalToDepthFloatsAtTheBalanceHeight) {
    SceneContext context;
    Scene& scene = context.GetScene();
    Rigidbody& fruit = SphereBody(scene, "fruit", {0, 2, 0}, 0.1f, 0.5f);
    fruit.SetDrag(3.0f);
    fruit.SetAngularDrag(10.0f);
    auto& floater = fruit.Owner().AddComponent<Floater>();
    context.RunFor(10.0);
    // Balance: power × depth = mass × g.
    float expected = floater.surface - 0.5f * 9.81f / floater.power;
    EXPECT_NEAR(fruit.GetTransform().Position().y, expected, 1e-3f);
    EXPECT_LT(std::fabs(fruit.Velocity().y), 1e-3f);
}

TEST(Rigidbody, FrictionHoldsABoxOnAGentleSlopeAndLetsItSlideOnASteepOne) {
    struct Case {
        float slope;  // tan of the angle (rotation about z)
        bool slides;
    };
    // A box holds while the slope's tangent is below the friction coefficient, so the two cases
    // bracket the default friction: about 17 degrees must hold and about 50 must slide.
    for (const Case& c : {Case{0.3f, false}, Case{1.2f, true}}) {
        SceneContext context;
        Scene& scene = context.GetScene();
        float angle = std::atan(c.slope);
        glm::quat tilt = glm::angleAxis(angle, glm::vec3(0, 0, 1));
        StaticBox(scene, "slope", {0, 0, 0}, {6, 0.2f, 2}, tilt);
        glm::vec3 up = tilt * glm::vec3(0, 1, 0);
        // Half the slab's thickness plus half the crate is 0.2 m along the tilted normal, so the
        // crate starts in contact and the measured movement contains no drop.
        Rigidbody& crate = BoxBody(scene, "crate", up * 0.2f, {0.2f, 0.2f, 0.2f}, tilt);
        context.RunFor(2.0);
        float moved = glm::length(crate.GetTransform().Position() - up * 0.2f);
        if (c.slides)
            EXPECT_GT(moved, 0.5f) << c.slope;
        else
            EXPECT_LT(moved, 0.01f) << c.slope;
    }
}

TEST(Rigidbody, BouncinessGivesBackTheShareOfTheDrop) {
    SceneContext context;
    Scene& scene = context.GetScene();
    Ground(scene).GetComponent<Collider>()->SetBounciness(1.0f);
    Rigidbody& ball = SphereBody(scene, "ball", {0, 1.1f, 0}, 0.1f);
    // Both surfaces are set to 1, so the pair's bounce is full whether the two values are
    // averaged, multiplied or the smaller is taken.
    ball.Owner().GetComponent<Collider>()->SetBounciness(1.0f);
    float highest = 0.0f;
    bool bounced = false;
    for (int i = 0; i < 150; ++i) {
        context.Step();
        if (ball.Velocity().y > 0.0f) bounced = true;
        // Heights count only after the first upward velocity, otherwise the starting height of 1.1
        // would satisfy the check without a bounce. Three seconds leave ample time for the return,
        // which takes about 0.9 s.
        if (bounced) highest = std::max(highest, ball.GetTransform().Position().y);
    }
    EXPECT_NEAR(highest, 1.1f, 0.01f);
}

TEST(Rigidbody, ChildCollidersShapeTheBodyAndSetItsCentreOfMass) {
    SceneContext context;
    Scene& scene = context.GetScene();
    Weightless(scene);
    SceneObject& root = scene.CreateObject("dumbbell");
    root.GetTransform().SetPosition({0, 5, 0});
    Rigidbody& body = root.AddComponent<Rigidbody>();
    SceneObject& heavy = scene.CreateObject("heavy", &root.GetTransform());
    heavy.GetTransform().SetLocalPosition({1, 0, 0});
    heavy.AddComponent<SphereCollider>().SetRadius(0.2f);
    SceneObject& light = scene.CreateObject("light", &root.GetTransform());
    light.GetTransform().SetLocalPosition({-1, 0, 0});
    light.AddComponent<SphereCollider>().SetRadius(0.1f);
    // The colliders were attached after the body and on child objects, so this step lets the world
    // gather them into its shape before the centre is read.
    context.Step();
    // Volumes 8 : 1, so the centre sits at (8 - 1) / 9 along x.
    EXPECT_NEAR(body.WorldCenterOfMass().x, 7.0f / 9.0f, 1e-5f);
    EXPECT_EQ(heavy.GetComponent<Collider>()->AttachedRigidbody(), &body);
    // Spinning it carries the child colliders round with the body.
    body.SetAngularVelocity({0, 1, 0});
    context.Step(10);
    glm::vec3 lightAt = light.GetTransform().Position();
    // The light ball sits 16/9 m from the centre of mass, so about 0.2 rad of turn moves it to
    // roughly x = -0.97 and z = 0.35. The loose bounds leave room for angular drag.
    EXPECT_LT(lightAt.x, -1.0f + 0.1f);
    EXPECT_GT(lightAt.z, 0.05f);
}

TEST(Rigidbody, RefusesNonFiniteInputWithAnError) {
    SceneContext context;
    Rigidbody& ball = SphereBody(context.GetScene(), "ball", {0, 1, 0}, 0.1f);
    float nan = std::nanf("");
    // Each bad value must be dropped whole and logged under the body's name, because a single NaN
    // taken into the state would spread to the pose in the next step.
    ball.AddForce({nan, 0, 0});
    ball.SetVelocity({0, INFINITY, 0});
    ball.SetMass(nan);
    context.Step();
    EXPECT_TRUE(std::isfinite(ball.GetTransform().Position().x));
    EXPECT_EQ(ball.Mass(), 1.0f);
    EXPECT_TRUE(context.Logs().HasError("Rigid body 'ball' ignored a non-finite force"));
    EXPECT_TRUE(context.Logs().HasError("Rigid body 'ball' ignored a non-finite velocity"));
    EXPECT_TRUE(context.Logs().HasError("Rigid body 'ball' ignored a non-finite mass"));
    // Negative but finite, so it is not covered by the checks above; whatever the setter does with
    // it, the mass must stay positive.
    ball.SetMass(-3.0f);
    EXPECT_GT(ball.Mass(), 0.0f);
}
