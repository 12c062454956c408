// Cost of one physics step with 10, 100 and 1,000 bodies, moving and resting (also inside a
// trigger zone), and with 20, 200 and 2,000 bodies piled in a narrow crate, next to a baseline:
// reading and writing as many node poses, which any step must do at least.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/physics_world.hpp"
#include "tests/platform/physics/physics_scenes.hpp"

using namespace Platform;
using namespace PhysicsScenes;

namespace {

constexpr float kStep = 0.02f;

/// Side of the cubic grid that holds `count` bodies.
int GridSide(int count) {
    return static_cast<int>(std::ceil(std::cbrt(static_cast<float>(count))));
}

/// Spheres and boxes laid out on a grid inside a walled box, `spacing` apart.
std::unique_ptr<Scene> Pile(int count, float spacing, bool closed) {
    auto scene = std::make_unique<Scene>();
    int side = GridSide(count);
    float inner = static_cast<float>(side) * spacing + 0.1f;
    WalledBox(*scene, {0, inner * 0.5f, 0}, {inner, inner, inner}, 0.02f, closed);
    Sequence random(11);
    for (int i = 0; i < count; ++i) {
        int x = i % side, y = (i / side) % side, z = i / (side * side);
        glm::vec3 at(-inner * 0.5f + spacing * (static_cast<float>(x) + 0.5f) + 0.05f,
                     spacing * (static_cast<float>(y) + 0.5f) + 0.05f,
                     -inner * 0.5f + spacing * (static_cast<float>(z) + 0.5f) + 0.05f);
        at += random.NextVector() * (0.1f * spacing);
        if (i % 4 == 3)
            BoxBody(*scene, "box", at, glm::vec3(0.08f));
        else
            SphereBody(*scene, "ball", at, 0.05f);
    }
    return scene;
}

/// The scene's world with `settings`.
PhysicsWorld& World(Scene& scene, const PhysicsSettings& settings) {
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    world.SetSettings(settings);
    return world;
}

void Report(benchmark::State& state, PhysicsWorld& world) {
    state.SetComplexityN(state.range(0));
    state.counters["bodies"] = static_cast<double>(world.Bodies().size());
    state.counters["contacts"] = static_cast<double>(world.ContactCount());
    int asleep = 0;
    for (Rigidbody* body : world.Bodies())
        asleep += body->IsSleeping() ? 1 : 0;
    state.counters["asleep"] = asleep;
}

/// Lets the world run `warmUp` steps untimed (to settle, or to mix), then times its steps.
void TimeSteps(benchmark::State& state, PhysicsWorld& world, int warmUp) {
    for (int i = 0; i < warmUp; ++i)
        world.Step(kStep);
    for (auto _ : state)
        world.Step(kStep);
    Report(state, world);
}

/// Bodies that never settle: a weightless gas of bouncing bodies in a closed box.
void BM_PhysicsStep_Moving(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    auto scene = Pile(count, 0.2f, true);
    PhysicsSettings settings;
    settings.gravity = glm::vec3(0.0f);
    settings.allowSleeping = false;
    PhysicsWorld& world = World(*scene, settings);
    Sequence random(5);
    for (Collider* collider : world.Colliders()) {
        collider->SetFriction(0.0f);
        collider->SetBounciness(1.0f);
    }
    for (Rigidbody* body : world.Bodies()) {
        body->SetAngularDrag(0.0f);
        body->SetVelocity((random.NextVector() - glm::vec3(0.5f)) * 4.0f);
    }
    TimeSteps(state, world, 50);
}

/// A trigger zone around the whole pile (a crate's pick-up zone): every body overlaps it.
void ZoneAround(Scene& scene, int count, float spacing) {
    float inner = static_cast<float>(GridSide(count)) * spacing + 0.1f;
    SceneObject& zone = scene.CreateObject("zone");
    zone.GetTransform().SetPosition({0, inner * 0.5f, 0});
    auto& trigger = zone.AddComponent<BoxCollider>();
    trigger.SetSize(glm::vec3(inner));
    trigger.SetIsTrigger(true);
}

/// A settled pile; with sleeping (the default) and with every body kept awake; optionally
/// inside a trigger zone.
void Resting(benchmark::State& state, bool sleeping, bool zone = false) {
    int count = static_cast<int>(state.range(0));
    auto scene = Pile(count, 0.12f, false);
    if (zone) ZoneAround(*scene, count, 0.12f);
    PhysicsSettings settings;
    settings.allowSleeping = sleeping;
    TimeSteps(state, World(*scene, settings), 400);
}

void BM_PhysicsStep_RestingAsleep(benchmark::State& state) {
    Resting(state, true);
}
void BM_PhysicsStep_RestingAwake(benchmark::State& state) {
    Resting(state, false);
}
void BM_PhysicsStep_RestingAsleepInZone(benchmark::State& state) {
    Resting(state, true, true);
}
void BM_PhysicsStep_RestingAwakeInZone(benchmark::State& state) {
    Resting(state, false, true);
}

/// Fruit piled in a narrow crate: one body wide along x, so every body shares the x extents
/// of every other. The step must stay near-linear in the count (pairs are swept along the axis
/// of largest spread), awake, as while the pile is being filled.
void BM_PhysicsStep_CratePile(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    auto scene = std::make_unique<Scene>();
    const float spacing = 0.12f;
    const int across = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));  // along z
    const int layers = (count + across - 1) / across;
    const float depth = static_cast<float>(across) * spacing + 0.02f;
    const float height = static_cast<float>(layers) * spacing + 0.1f;
    WalledBox(*scene, {0, height * 0.5f, 0}, {spacing + 0.02f, height, depth}, 0.02f, false);
    Sequence random(17);
    for (int i = 0; i < count; ++i) {
        int z = i % across, y = i / across;
        glm::vec3 at(0.0f, spacing * (static_cast<float>(y) + 0.5f) + 0.02f,
                     -depth * 0.5f + spacing * (static_cast<float>(z) + 0.5f) + 0.01f);
        at += (random.NextVector() - glm::vec3(0.5f)) * 0.01f;
        SphereBody(*scene, "fruit", at, 0.05f);
    }
    PhysicsSettings settings;
    settings.allowSleeping = false;
    TimeSteps(state, World(*scene, settings), 100);
}

/// The floor: reading every body's node pose and writing it back.
void BM_Baseline_NodePoses(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    Scene scene;
    std::vector<Transform*> nodes;
    for (int i = 0; i < count; ++i) {
        SceneObject& object = scene.CreateObject("node");
        object.GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        nodes.push_back(&object.GetTransform());
    }
    for (auto _ : state) {
        for (Transform* node : nodes) {
            glm::vec3 p = node->Position();
            glm::quat q = node->Rotation();
            node->SetPosition(p + glm::vec3(0, 1e-6f, 0));
            node->SetRotation(q);
        }
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}

/// 10, 100 and 1,000 bodies, in microseconds, with the growth fitted.
void BodyCounts(benchmark::internal::Benchmark* bench) {
    bench->RangeMultiplier(10)->Range(10, 1000)->Complexity()->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_Baseline_NodePoses)->RangeMultiplier(10)->Range(10, 1000)->Complexity();
BENCHMARK(BM_PhysicsStep_Moving)->Apply(BodyCounts);
BENCHMARK(BM_PhysicsStep_RestingAsleep)->Apply(BodyCounts);
BENCHMARK(BM_PhysicsStep_CratePile)
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_RestingAwake)->Apply(BodyCounts);
BENCHMARK(BM_PhysicsStep_RestingAsleepInZone)->Apply(BodyCounts);
BENCHMARK(BM_PhysicsStep_RestingAwakeInZone)->Apply(BodyCounts);
