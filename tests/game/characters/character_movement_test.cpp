/*
 * Steers the farm's character with the on-screen joystick and checks its walking speed, its facing
 * and the animator's Run flag. Each case builds a fresh farm, feeds it input frame by frame and
 * then reads the character's transform. Height is left out of the distances, as only movement over
 * the ground matters.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/animation/animator.hpp"
#include "tests/game/support/farm_fixture.hpp"

using namespace OrchardlyTest;

namespace {

glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

// The stick's deflection sets the direction only: a small push walks as fast as a full one.
TEST(CharacterMovementTest, WalkSpeedDoesNotDependOnTheSticksDeflection) {
    for (float deflection : {0.3f, 0.6f, 1.0f}) {
        FarmFixture farm;
        farm.Context().Step();
        glm::vec3 start = farm.GetCharacter().GetTransform().Position();
        farm.Input().GrabJoystick("Joystick", {-deflection, 0.0f});
        farm.Input().Frames(50);  // 1 s at speed 2
        glm::vec3 moved = Flat(farm.GetCharacter().GetTransform().Position() - start);
        // The tolerance is slightly more than one frame's walk, 2 x 0.02 = 0.04. Speed scaled by a
        // deflection of 0.3 would give only -0.6.
        EXPECT_NEAR(moved.x, -2.0f, 0.05f) << deflection;
        EXPECT_NEAR(moved.z, 0.0f, 1e-4f) << deflection;
        auto* animator = farm.GetCharacter().GetComponent<Platform::Animator>();
        EXPECT_TRUE(animator->GetBool(::CharacterMovement::Run()));
        glm::vec3 facing = farm.GetCharacter().GetTransform().Forward();
        EXPECT_NEAR(facing.x, -1.0f, 1e-4f);
        farm.Input().ReleaseJoystick();
    }
}

TEST(CharacterMovementTest, AReleasedStickStopsTheCharacterKeepsItsFacingAndClearsRun) {
    FarmFixture farm;
    farm.Input().PushJoystick("Joystick", {1.0f, 0.0f}, 10);
    // Two frames let the release take effect before the resting position is noted.
    farm.Input().Frames(2);
    glm::vec3 stopped = farm.GetCharacter().GetTransform().Position();
    farm.Input().Frames(20);
    glm::vec3 still = farm.GetCharacter().GetTransform().Position();
    EXPECT_NEAR(still.x, stopped.x, 1e-5f);
    EXPECT_NEAR(still.z, stopped.z, 1e-5f);
    EXPECT_NEAR(farm.GetCharacter().GetTransform().Forward().x, 1.0f, 1e-4f);
    EXPECT_FALSE(farm.GetCharacter().GetComponent<Platform::Animator>()->GetBool("Run"));
    EXPECT_TRUE(farm.Logs().Errors().empty());
}
