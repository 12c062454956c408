/*
 * Checks a camera that trails a target while staying on a horizontal plane at its own height. Its
 * goal is found by going back from the target against the view direction until that height is
 * reached, then adding an offset. Each Rig builds its own scene, and the tests move the target,
 * step frames and compare positions. A level view never meets the plane, which is the failure the
 * last test covers.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/characters/camera_movement.hpp"
#include "game/register_types.hpp"
#include "platform/core/errors.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "tests/support/scene_context.hpp"

namespace {

// A camera 10 up, looking 45 degrees down, following a target node.
struct Rig {
    explicit Rig(float speed, glm::quat rotation = Platform::Transform::FromEuler({45.0f, 0.0f, 0.0f})) {
        Orchardly::Game::RegisterGameTypes();
        auto& scene = context.GetScene();
        target = &scene.CreateObject("Target").GetTransform();
        auto& camera = scene.CreateObject("Camera");
        camera.GetTransform().SetPosition({0.0f, 10.0f, -3.0f});
        camera.GetTransform().SetRotation(rotation);
        // The scope spans the AddComponent calls and the setters, so the target and speed are in
        // place when the camera snaps at creation.
        Platform::Scene::BuildScope build(scene);
        camera.AddComponent<Platform::Camera>();
        follow = &camera.AddComponent<CameraMovement>();
        follow->SetCharacterTransform(target);
        follow->SetSpeed(speed);
    }
    glm::vec3 Position() const { return follow->GetTransform().Position(); }

    KestrelTest::SceneContext context{0.02};
    Platform::Transform* target = nullptr;
    CameraMovement* follow = nullptr;
};

}  // namespace

TEST(CameraMovementTest, SnapsOverTheTargetOnCreationAtItsOwnHeight) {
    Rig rig(1.0f);
    // Back along the line of sight to height 10, then the default offset (0, 0, -5).
    glm::vec3 expected(0.0f, 10.0f, -10.0f - 5.0f);
    // No frame has run yet, so the move from z = -3 to z = -15 must have happened during
    // construction.
    EXPECT_NEAR(glm::distance(rig.Position(), expected), 0.0f, 1e-4f);
}

// The camera closes frame time x speed of the remaining distance per frame, at most all of it.
TEST(CameraMovementTest, ClosesAFixedFractionOfTheDistancePerFrame) {
    struct Case {
        float speed;
        float fraction;
    };
    // Frames last 0.02 s: speed 10 closes 0.2 of the distance, speed 1 closes 0.02, and speed 100
    // would give 2 but is capped at 1.
    for (Case c : {Case{10.0f, 0.2f}, Case{100.0f, 1.0f}, Case{1.0f, 0.02f}}) {
        Rig rig(c.speed);
        rig.context.Step();  // settled: the goal is where it snapped to
        glm::vec3 before = rig.Position();
        rig.target->SetPosition({4.0f, 3.0f, 2.0f});
        // The target is now 7 below the camera, so the goal is z = 2 - 7 - 5 = -10, at (4, 10,
        // -10). From (0, 10, -15), speed 10 moves a fifth of the way, to (0.8, 10, -14).
        glm::vec3 goal = rig.follow->GetCameraPointWithDefaultOffset(*rig.target);
        rig.context.Step();
        glm::vec3 expected = before + (goal - before) * c.fraction;
        EXPECT_NEAR(glm::distance(rig.Position(), expected), 0.0f, 1e-4f) << c.speed;
        EXPECT_NEAR(rig.Position().y, 10.0f, 1e-4f) << "the camera keeps its height";
    }
}

TEST(CameraMovementTest, DoesNotFollowWhileNotControlling) {
    Rig rig(10.0f);
    rig.follow->IsControlling().SetValue(false);
    glm::vec3 before = rig.Position();
    rig.target->SetPosition({4.0f, 0.0f, 2.0f});
    // Five frames at this speed would otherwise close about two thirds of the distance.
    rig.context.Step(5);
    EXPECT_EQ(rig.Position(), before);
}

TEST(CameraMovementTest, AHorizontalCameraCannotReachItsPlaneAndSaysSoOncePerFailure) {
    Rig rig(10.0f, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));  // looking straight along +Z
    EXPECT_TRUE(rig.context.Logs().HasError("Camera plane was not reached"));
    EXPECT_EQ(rig.Position(), glm::vec3(0.0f, 10.0f, -3.0f));  // no snap
    EXPECT_THROW(rig.follow->GetCameraPoint(*rig.target, {}), Platform::InvalidOperationException);
    // Drops the error logged at creation, so the count below covers the ten frames alone.
    rig.context.Logs().Clear();
    rig.context.Step(10);
    EXPECT_EQ(rig.context.Logs().Errors().size(), 1u);
    EXPECT_EQ(rig.Position(), glm::vec3(0.0f, 10.0f, -3.0f));
    // Found again, then lost again: reported again.
    rig.follow->GetTransform().SetRotation(Platform::Transform::FromEuler({45.0f, 0.0f, 0.0f}));
    // One frame that reaches the plane ends the failure, so the next loss is logged as a new one.
    rig.context.Step();
    rig.follow->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    rig.context.Step(3);
    EXPECT_EQ(rig.context.Logs().Errors().size(), 2u);
}
