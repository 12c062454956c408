/*
 * Checks the sway of trees hung under one swinger, both the values drawn for each tree and the
 * rotation that follows from them. A small grove is built with settings given by the test, stepped
 * in frames of 0.02 s, and compared with rotations calculated here from the scene's own clock. The
 * random test depends on the shared generator being seeded again, so that the test can draw the
 * same numbers as the swinger did.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "game/features/tree_swinger.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "tests/support/scene_context.hpp"

namespace {

// Owns a scene with `trees` children under one root and a swinger on that root. `settings` is a
// plain function pointer, so a test can pass a lambda only if it captures nothing.
struct Grove {
    explicit Grove(int trees, void (*settings)(TreeSwinger&)) {
        auto& scene = context.GetScene();
        auto& root = scene.CreateObject("Trees");
        for (int i = 0; i < trees; ++i)
            scene.CreateObject("Tree", &root.GetTransform());
        // The trees already exist when the swinger is added, and its settings are in place before
        // the scope closes at the end of the constructor.
        Platform::Scene::BuildScope build(scene);
        swinger = &root.AddComponent<TreeSwinger>();
        settings(*swinger);
    }
    KestrelTest::SceneContext context{0.02};
    TreeSwinger* swinger = nullptr;
};

// Angles are in degrees; the factor is pi / 180. The right-hand turn applies first, so the tree
// leans about X and the lean is then turned about Y. With a = 8 and b = 90 the top tips towards +Z
// and ends up leaning towards +X.
glm::quat Expected(float a, float b) {
    return glm::angleAxis(b * 0.017453292f, glm::vec3(0, 1, 0)) *
           glm::angleAxis(a * 0.017453292f, glm::vec3(1, 0, 0));
}

// The dot product is the cosine of half the angle between the rotations, so the tolerance allows
// about half a degree. The sign is dropped because q and -q are the same rotation.
void ExpectRotation(const glm::quat& actual, const glm::quat& expected) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

}  // namespace

TEST(TreeSwingerTest, EachTreeDrawsFiveValuesInOrderFromTheSharedGenerator) {
    Platform::Random::SetSeed(7);
    Grove grove(2, [](TreeSwinger& s) {
        s.swingSpeedX = 1.0f, s.swingSpeedRandomnessX = 0.5f;
        s.swingSpeedY = 2.0f, s.swingSpeedRandomnessY = 0.25f;
        s.swingMaxAngleX = 10.0f, s.swingMaxAngleRandomnessX = 2.0f;
        s.swingMaxAngleY = 40.0f, s.swingMaxAngleRandomnessY = 5.0f;
        s.direction = 30.0f, s.directionRandomness = 20.0f;
    });
    grove.context.Step();
    // Starts the same sequence again. This works only while nothing else draws from the generator
    // between the first seeding and the swinger's draws.
    Platform::Random::SetSeed(7);
    ASSERT_EQ(grove.swinger->Trees().size(), 2u);
    for (const SwingingTree& tree : grove.swinger->Trees()) {
        // Each of these lines takes the next number, so their order is part of the check: swapping
        // two of them would compare a field with another field's draw.
        EXPECT_FLOAT_EQ(tree.speedX, 1.0f + Platform::Random::Range(-0.5f, 0.5f));
        EXPECT_FLOAT_EQ(tree.speedY, 2.0f + Platform::Random::Range(-0.25f, 0.25f));
        EXPECT_FLOAT_EQ(tree.maxAngleX, 10.0f + Platform::Random::Range(-2.0f, 2.0f));
        EXPECT_FLOAT_EQ(tree.maxAngleY, 40.0f + Platform::Random::Range(-5.0f, 5.0f));
        EXPECT_FLOAT_EQ(tree.direction, 30.0f + Platform::Random::Range(-20.0f, 20.0f));
    }
}

TEST(TreeSwingerTest, WithoutDeviationsTreesSwingInPhaseAndLeanTurnedByTheWind) {
    Grove grove(3, [](TreeSwinger& s) {
        s.swingSpeedX = 1.5f;
        s.swingMaxAngleX = 8.0f;
        s.direction = 90.0f;
    });
    grove.context.RunFor(0.5);
    const float t = static_cast<float>(grove.context.GetScene().GetTime().TimeSinceStart());
    // The time is read from the clock instead of assumed. At t = 0.5 the lean is 8 * sin(0.75),
    // about 5.45 degrees, the same for the three trees.
    const glm::quat expected = Expected(8.0f * std::sin(t * 1.5f), 90.0f);
    for (const SwingingTree& tree : grove.swinger->Trees())
        ExpectRotation(tree.tree->Rotation(), expected);
}

TEST(TreeSwingerTest, WithYSwingingTheTurnFollowsItsOwnSineAndTheWindPlaysNoPart) {
    Grove grove(1, [](TreeSwinger& s) {
        s.swingSpeedX = 1.0f, s.swingMaxAngleX = 5.0f;
        s.swingSpeedY = 0.5f, s.swingMaxAngleY = 30.0f;
        // This wind angle appears nowhere in the expected rotation, so any influence of it would
        // show. At t = 1 the expected lean is about 4.2 degrees and the turn about 14.4.
        s.direction = 120.0f;
        s.enableYAxisSwinging = true;
    });
    grove.context.RunFor(1.0);
    const float t = static_cast<float>(grove.context.GetScene().GetTime().TimeSinceStart());
    ExpectRotation(grove.swinger->Trees()[0].tree->Rotation(),
                   Expected(5.0f * std::sin(t), 30.0f * std::sin(t * 0.5f)));
}

TEST(TreeSwingerTest, ASwingerWithoutChildrenDoesNothing) {
    Grove grove(0, [](TreeSwinger& s) { s.swingSpeedX = 1.0f; });
    grove.context.RunFor(0.1);
    EXPECT_TRUE(grove.swinger->Trees().empty());
    EXPECT_TRUE(grove.context.Logs().Errors().empty());
}
