/*
 * Moves a character controller against walls, slopes, bodies and triggers and checks where its
 * feet end up and which contacts it reports. Each test builds its own walker on flat ground, adds
 * obstacles, then either calls Move once or walks frame by frame, with a physics step after each
 * move. Expected positions follow from the 0.5 radius: the feet stop that far short of an upright
 * face. Small tolerances leave room for the gap the controller keeps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/box_collider.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "tests/platform/physics/physics_scenes.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using namespace PhysicsScenes;
using KestrelTest::SceneContext;

namespace {

/// A character standing on the ground at the origin: radius 0.5, 2 tall, its node at its feet.
struct Walker {
    SceneContext context;
    CharacterController* controller = nullptr;

    Walker() {
        Scene& scene = context.GetScene();
        Ground(scene);
        SceneObject& character = scene.CreateObject("character");
        controller = &character.AddComponent<CharacterController>();
        // Lifts the shape by half its height of 2, so the node's position is the point between the
        // feet and a y of 0 means standing on the ground.
        controller->SetCenter({0, 1, 0});
    }
    Scene& GetScene() { return context.GetScene(); }
    glm::vec3 Feet() const { return controller->GetTransform().Position(); }
    /// Walks like the game does: a horizontal step per frame and a fixed push down.
    void Walk(const glm::vec3& direction, int frames, float speed = 1.0f) {
        for (int i = 0; i < frames; ++i) {
            // Speed is in units per second at 0.02 s a frame, so 50 frames at speed 1 cover 1
            // unit. The y of the direction is dropped; the fixed push down is what keeps ground
            // contact.
            glm::vec3 d = direction * (speed * 0.02f);
            controller->Move({d.x, -0.1f, d.z});
            context.Step();
        }
    }
};

}  // namespace

TEST(CharacterController, StopsAtAWallAndNeverPassesIt) {
    struct Case {
        const char* name;
        float thickness;
        glm::vec3 motion;
    };
    for (const Case& c :
         {Case{"one long move", 0.2f, {3, 0, 0}}, Case{"thin wall, huge move", 0.01f, {40, 0, 0}},
          Case{"just reaching", 0.2f, {1.4f, 0, 0}}}) {
        Walker w;
        StaticBox(w.GetScene(), "wall", {2, 1, 0}, {c.thickness, 2, 4});
        CollisionFlags flags = w.controller->Move(c.motion);
        // For the 0.2 thick wall the near face is at x = 1.9, so the feet must stop at 1.4. The
        // lower bound below catches a character that stops too early.
        float face = 2.0f - c.thickness * 0.5f;
        EXPECT_LE(w.Feet().x, face - 0.5f + 1e-4f) << c.name;
        EXPECT_GT(w.Feet().x, face - 0.5f - 1e-3f) << c.name;
        // The 1.4 move ends just at the wall and may or may not count as a hit, so only the longer
        // moves must report a side contact.
        EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides) || c.motion.x < 1.45f) << c.name;
    }
}

TEST(CharacterController, SlidesAlongAWall) {
    Walker w;
    StaticBox(w.GetScene(), "wall", {1, 1, 0}, {0.2f, 2, 20});
    // Diagonally into the wall: the part along it is kept.
    glm::vec3 diagonal = glm::normalize(glm::vec3(1, 0, 1));
    w.Walk(diagonal, 100);
    EXPECT_NEAR(w.Feet().x, 0.4f, 1e-3f);
    // Sliding must not cost speed: z advances by its full share of the 2 units walked, about
    // 1.414, though x stopped at 0.4.
    EXPECT_NEAR(w.Feet().z, 100 * 0.02f * diagonal.z, 1e-3f);
    // Once against it every further frame keeps the full along-the-wall part.
    float before = w.Feet().z;
    w.Walk(diagonal, 10);
    EXPECT_NEAR(w.Feet().z - before, 10 * 0.02f * diagonal.z, 1e-4f);
    EXPECT_NEAR(w.Feet().x, 0.4f, 1e-3f);
    EXPECT_TRUE(HasFlag(w.controller->GetCollisionFlags(), CollisionFlags::Sides));
}

TEST(CharacterController, StopsInACornerWithoutSlippingThrough) {
    Walker w;
    StaticBox(w.GetScene(), "east", {1, 1, 0}, {0.05f, 2, 4});
    StaticBox(w.GetScene(), "north", {0, 1, 1}, {4, 2, 0.05f});
    // 200 frames at speed 3 ask for 12 units, far more than the room in the corner, so the
    // character presses into both walls for most of the walk.
    w.Walk(glm::normalize(glm::vec3(1, 0, 1)), 200, 3.0f);
    EXPECT_NEAR(w.Feet().x, 1.0f - 0.025f - 0.5f, 1e-3f);
    EXPECT_NEAR(w.Feet().z, 1.0f - 0.025f - 0.5f, 1e-3f);
}

TEST(CharacterController, StaysOnTheGroundAndReportsIt) {
    Walker w;
    // The grounded state is an outcome of moving, so it is still false before the first Move.
    EXPECT_FALSE(w.controller->IsGrounded());
    w.Walk({1, 0, 0}, 50);
    EXPECT_NEAR(w.Feet().y, 0.0f, 1e-3f);
    EXPECT_NEAR(w.Feet().x, 1.0f, 1e-4f);
    EXPECT_TRUE(w.controller->IsGrounded());
    // Off the ground (nothing under it), it is not grounded.
    w.controller->Move({0, 5, 0});
    w.controller->Move({0.1f, 0, 0});
    EXPECT_FALSE(w.controller->IsGrounded());
}

TEST(CharacterController, StandsOnAGentleSlopeAndCannotClimbASteepOne) {
    {
        Walker w;
        glm::quat tilt = glm::angleAxis(glm::radians(25.0f), glm::vec3(0, 0, 1));  // rises towards +x
        StaticBox(w.GetScene(), "slope", {0, 0, 0}, {8, 0.2f, 4}, tilt);
        // The slab crosses the origin where the feet start, so the character is first lifted
        // clear. Sixty pushes of 0.1 then bring it down by up to 6, enough to land from 3.
        w.controller->Move({0, 3, 0});
        w.Walk({0, 0, 0}, 60);  // only the push down
        glm::vec3 settled = w.Feet();
        w.Walk({0, 0, 0}, 60);
        EXPECT_LT(glm::length(w.Feet() - settled), 1e-4f);  // no creeping downhill
        EXPECT_TRUE(w.controller->IsGrounded());
        w.Walk({1, 0, 0}, 50);  // uphill
        EXPECT_GT(w.Feet().y, settled.y + 0.3f);
    }
    {
        Walker w;
        glm::quat tilt =
            glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 0, 1));  // a steep ramp rising towards +x
        StaticBox(w.GetScene(), "ramp", {2, 0, 0}, {4, 0.2f, 4}, tilt);
        w.Walk({1, 0, 0}, 200);
        // Held where the lower half-sphere meets the ramp, about x = 1.6, feet on the ground.
        EXPECT_LT(w.Feet().y, 0.01f);
        // The lower sphere's centre, at height 0.5, must stay 0.1 + 0.5 = 0.6 from the ramp's
        // middle plane. With the 60 degree normal that gives 0.866 * (2 - x) + 0.25 = 0.6, so x is
        // about 1.596.
        EXPECT_NEAR(w.Feet().x, 1.6f, 0.02f);
        EXPECT_TRUE(HasFlag(w.controller->GetCollisionFlags(), CollisionFlags::Sides));
    }
}

TEST(CharacterController, IgnoresTriggersAndItsOwnChildren) {
    Walker w;
    auto& zone = StaticBox(w.GetScene(), "zone", {1.5f, 1, 0}, {0.5f, 2, 2});
    zone.GetComponent<Collider>()->SetIsTrigger(true);
    SceneObject& carried = w.GetScene().CreateObject("carried", &w.controller->GetTransform());
    // The child sphere reaches from x = 0.4 to 0.8, overlapping the character and sticking out in
    // front of it, so it would block the move if it counted.
    carried.GetTransform().SetLocalPosition({0.6f, 1, 0});
    carried.AddComponent<SphereCollider>().SetRadius(0.2f);
    w.controller->Move({3, 0, 0});
    EXPECT_NEAR(w.Feet().x, 3.0f, 1e-5f);
}

TEST(CharacterController, BodiesAreObstaclesItDoesNotPush) {
    Walker w;
    Rigidbody& crate = BoxBody(w.GetScene(), "crate", {2, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    w.Walk({1, 0, 0}, 100);
    // The walk asks for 2 units but the crate's face at 1.75 stops it at 1.25, so the character
    // leans on the crate for the remaining frames without shifting it.
    EXPECT_NEAR(w.Feet().x, 2.0f - 0.25f - 0.5f, 2e-3f);
    EXPECT_NEAR(crate.GetTransform().Position().x, 2.0f, 1e-3f);
}

TEST(CharacterController, BodiesLandOnIt) {
    Walker w;
    Rigidbody& ball = SphereBody(w.GetScene(), "ball", {0, 3, 0}, 0.2f);
    // A walk without direction still steps the physics, which gives the ball time to fall onto the
    // top at y = 2.
    w.Walk({0, 0, 0}, 100);
    EXPECT_NEAR(ball.GetTransform().Position().y, 2.2f, 0.004f);
}

TEST(CharacterController, TriggerZonesNoticeIt) {
    Walker w;
    int enters = 0;
    class Count : public Component {
    public:
        int* count = nullptr;

    protected:
        void OnTriggerEnter(Collider& other) override {
            // The zone may meet other colliders too, so only the character is counted.
            if (dynamic_cast<CharacterController*>(&other)) ++*count;
        }
    };
    SceneObject& station = StaticBox(w.GetScene(), "station", {2, 1, 0}, {1, 2, 1});
    station.GetComponent<Collider>()->SetIsTrigger(true);
    station.AddComponent<Count>().count = &enters;
    // The feet reach x = 1.2, so the front at 1.7 is past the zone's edge at 1.5. The frames spent
    // inside must not count as further entries.
    w.Walk({1, 0, 0}, 60);
    EXPECT_EQ(enters, 1);
}

TEST(CharacterController, RefusesBadMovesAndStaysPutWhileDisabled) {
    Walker w;
    w.controller->Move({std::nanf(""), 0, 0});
    EXPECT_EQ(w.Feet(), glm::vec3(0.0f));
    EXPECT_TRUE(w.context.Logs().HasError("Character controller 'character' refused a non-finite move"));
    w.controller->SetEnabled(false);
    EXPECT_EQ(w.controller->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(w.Feet(), glm::vec3(0.0f));
}
