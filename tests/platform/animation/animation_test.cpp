/*
 * Checks how an Animation plays a clip on its object's position, rotation or scale. The fixture
 * gives each test its own scene with 0.05 s frames and one object carrying the component. A test
 * sets a clip, calls Play, steps to a chosen time and reads the transform back. Expected values
 * are the rest pose plus the clip's offset times sin(pi * time / duration), and the pose must
 * return to rest however play ends.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/animation/animation.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using KestrelTest::SceneContext;

namespace {

class AnimationTest : public ::testing::Test {
protected:
    SceneContext context{0.05};
    // Initialisers run in declaration order, so the context must come before the node and the node
    // before its component.
    SceneObject& node = context.GetScene().CreateObject("secateurs");
    Animation& animation = node.AddComponent<Animation>();

    float ZAngle() const { return Transform::ToEuler(node.GetTransform().LocalRotation()).z; }
};

}  // namespace

TEST_F(AnimationTest, OnceClipSwingsOutAndBackThenStops) {
    node.GetTransform().SetLocalPosition({1, 2, 3});
    animation.SetClip({"Cut", ClipMotion::Move, {0, 1, 0}, 0.4f, ClipWrap::Once});
    animation.Play();
    EXPECT_TRUE(animation.IsPlaying());
    context.Step(4);  // 0.2 s: the peak
    EXPECT_NEAR(node.GetTransform().LocalPosition().y, 3.0f, 1e-4f);
    context.Step(2);  // 0.3 s: on the way back
    // 0.3 s of 0.4 s is phase 0.75, so y is 2 + sin(0.75 pi), about 2.707.
    EXPECT_NEAR(node.GetTransform().LocalPosition().y, 2.0f + std::sin(3.14159265f * 0.75f), 1e-4f);
    context.Step(2);  // 0.4 s: done, at rest
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(node.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
}

TEST_F(AnimationTest, LoopingRotationKeepsGoingUntilStopped) {
    node.GetTransform().SetLocalEulerAngles({0, 0, 10});
    animation.SetClip({"Snip", ClipMotion::Rotate, {0, 0, 30}, 0.2f, ClipWrap::Loop});
    animation.Play();
    context.Step(2);  // 0.1 s: peak of the first swing
    EXPECT_NEAR(ZAngle(), 40.0f, 1e-3f);
    context.Step(4);  // 0.3 s: peak of the second
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_NEAR(ZAngle(), 40.0f, 1e-3f);
    // Step off the peak to 0.35 s, about 21 degrees from rest, so only a restore by Stop can give
    // 10 again.
    context.Step();
    animation.Stop();
    EXPECT_NEAR(ZAngle(), 10.0f, 1e-3f);
    EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(AnimationTest, RestartKeepsTheFirstRestPoseAndDisablingStops) {
    animation.SetClip({"Pop", ClipMotion::Scale, {1, 1, 1}, 0.4f, ClipWrap::Once});
    animation.Play();
    context.Step(4);
    EXPECT_NEAR(node.GetTransform().LocalScale().x, 2.0f, 1e-4f);
    animation.Play();  // from the peak: the rest pose stays scale 1
    EXPECT_NEAR(node.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    // Scale is now about 1.71, so the exact 1 below shows that disabling puts the rest pose back.
    context.Step(2);
    node.SetActive(false);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(node.GetTransform().LocalScale(), glm::vec3(1));
}

TEST_F(AnimationTest, PlaysAutomaticallyBeforeTheFirstFrameWhenAsked) {
    auto& other = context.GetScene().CreateObject("auto").AddComponent<Animation>();
    other.SetPlayAutomatically(true);
    other.SetClip({"Idle", ClipMotion::Move, {0, 0.1f, 0}, 1.0f, ClipWrap::Loop});
    EXPECT_FALSE(other.IsPlaying());
    context.Step();
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_FALSE(animation.IsPlaying());
}
