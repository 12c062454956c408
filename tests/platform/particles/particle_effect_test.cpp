/*
 * Runs a particle effect on a scene node by hand-stepped time and checks how many particles are
 * alive, what they carry and which playing state is reported. The tests set the effect up, call
 * Play, advance the context by whole steps and read the live particles back. Expected counts come
 * from the burst plus rate times time, less the particles that outlived their lifetime.
 */
#include <gtest/gtest.h>

#include "platform/particles/particle_effect.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using KestrelTest::SceneContext;

namespace {

class ParticleTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the context must stay first: the node lives in
    // its scene and the effect on that node. One step is 0.1 s, which the step counts below rely
    // on.
    SceneContext context{0.1};
    SceneObject& node = context.GetScene().CreateObject("emoji");
    ParticleEffect& effect = node.AddComponent<ParticleEffect>();
};

}  // namespace

TEST_F(ParticleTest, OneShotEmitsItsCycleThenStopsPlayingWhenTheLastParticleDies) {
    effect.SetDuration(1.0f);
    effect.SetRate(10.0f);
    effect.SetBurst(5);
    effect.SetLifetime(0.5f);
    EXPECT_FALSE(effect.IsPlaying());
    effect.Play();
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(effect.Particles().size(), 5u);  // the burst comes at once
    context.Step(10);                          // 1 s: the cycle is over
    // The burst of 5 plus 10 per second over 1 s gives 15.
    EXPECT_EQ(effect.EmittedCount(), 15);
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_TRUE(effect.IsPlaying());
    context.Step(5);
    EXPECT_TRUE(effect.Particles().empty());
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleTest, StartColourAppliesToParticlesEmittedAfterIt) {
    effect.SetLooping(true);
    effect.SetRate(10.0f);
    effect.SetLifetime(5.0f);
    effect.Play();
    context.Step(2);
    effect.SetStartColor({1, 0, 0, 1});
    context.Step(2);
    auto particles = effect.Particles();
    // At 10 per second a 0.1 s step emits one particle, so indices 0 and 1 predate the colour
    // change and 2 and 3 follow it.
    ASSERT_EQ(particles.size(), 4u);
    EXPECT_EQ(particles[0].color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(particles[3].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(effect.StartColor(), (Color{1, 0, 0, 1}));
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutAndStopTrueClearsThem) {
    effect.SetLooping(true);
    effect.SetRate(20.0f);
    effect.SetLifetime(1.0f);
    effect.Play();
    context.Step(3);
    effect.Stop();
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(effect.IsAlive());
    std::size_t alive = effect.Particles().size();
    context.Step();
    EXPECT_EQ(effect.Particles().size(), alive);  // nothing new, nothing died yet
    effect.Stop(true);
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(ParticleTest, PlayWhileEmittingDoesNothingAndAfterTheCycleStartsAgain) {
    effect.SetBurst(3);
    effect.SetRate(0.0f);
    effect.SetDuration(0.5f);
    effect.SetLifetime(2.0f);
    effect.Play();
    effect.Play();
    EXPECT_EQ(effect.Particles().size(), 3u);
    // 0.6 s outlasts the 0.5 s cycle but not the 2 s lifetime, so the first 3 particles are still
    // there when the next burst makes 6.
    context.Step(6);
    EXPECT_FALSE(effect.IsEmitting());
    effect.Play();
    EXPECT_EQ(effect.Particles().size(), 6u);
}

TEST_F(ParticleTest, ParticlesRiseFromTheNodeAndFallWithGravity) {
    node.GetTransform().SetPosition({0, 2, 0});
    effect.SetBurst(20);
    effect.SetRate(0);
    effect.SetSpread(0);
    effect.SetSpeed(2);
    effect.SetGravity(1);
    effect.SetLifetime(10);
    effect.Play();
    for (const auto& p : effect.Particles())
        EXPECT_EQ(p.position, glm::vec3(0, 2, 0));
    context.Step();
    for (const auto& p : effect.Particles())
        EXPECT_NEAR(p.velocity.y, 2.0f - 0.981f, 1e-4f);
}

TEST_F(ParticleTest, SameSeedSameParticlesAndDisablingClears) {
    auto run = [&](std::uint32_t seed) {
        // Clearing first matters: Play is ignored while emitting, and old particles would mix into
        // the result.
        effect.Stop(true);
        effect.SetSeed(seed);
        effect.SetSpread(1);
        effect.SetBurst(4);
        effect.Play();
        std::vector<glm::vec3> velocities;
        for (const auto& p : effect.Particles())
            velocities.push_back(p.velocity);
        return velocities;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
    node.SetActive(false);
    EXPECT_TRUE(effect.Particles().empty());
    EXPECT_FALSE(effect.IsPlaying());
}
