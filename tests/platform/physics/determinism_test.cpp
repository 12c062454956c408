#include <gtest/gtest.h>

#include <cstdint>
#include <ios>

#include "platform/physics/physics_world.hpp"
#include "tests/platform/physics/physics_scenes.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using namespace PhysicsScenes;

namespace {

/// Counts trigger moments so that they take part in the hash.
class Counter : public Component {
public:
    std::uint64_t enters = 0;
    std::uint64_t exits = 0;

protected:
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

/// Drops the mixed pile, sweeps the paddle through it for 6 s and hashes every step.
std::uint64_t RunPile(float firstHeight) {
    KestrelTest::SceneContext context;
    Scene& scene = context.GetScene();
    MixedPile(scene, firstHeight);
    auto& counter = scene.Find("zone")->AddComponent<Counter>();
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    std::uint64_t hash = 1469598103934665603ull;
    for (int frame = 0; frame < 300; ++frame) {
        SweepPaddle(scene, frame);
        context.Step();
        hash = HashBodies(world, hash);
    }
    EXPECT_GT(counter.enters, 0u);
    return hash ^ (counter.enters * 31 + counter.exits);
}

// What the pile gives on our native targets (g++ 12 with glibc on x86-64; the dev, asan and
// release builds alike, fused multiply-adds off) and in the browser build (emscripten): the same
// value, since the step uses no maths library function beyond square roots. A change of
// compiler, flags or platform that changes any result of the step changes it.
constexpr std::uint64_t kRecordedPileHash = 0x0d7c4f9b8bddc5ffull;

}  // namespace

TEST(PhysicsDeterminism, ThePileGivesTheRecordedHash) {
    const std::uint64_t hash = RunPile(0.6f);
    EXPECT_EQ(hash, kRecordedPileHash) << "this build gives 0x" << std::hex << hash;
}

TEST(PhysicsDeterminism, TheSameSceneRunsTheSameBitForBit) {
    std::uint64_t first = RunPile(0.6f);
    EXPECT_EQ(RunPile(0.6f), first);
    // The hash does see a difference of a tenth of a millimetre in one starting height.
    EXPECT_NE(RunPile(0.6001f), first);
}
