// One frame of the shipped farm without drawing (the keys' input, logic, physics, every station,
// the follow camera, the buttons), with 0, 200 and 400 fruits lying in the four boxes, next to a reference
// measured in the same run: the frame of a bare scene holding only as many resting fruit
// bodies on a ground plane. The counter "x_reference" is the farm's time per frame divided by
// the reference's.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "game/features/plant_slots/fruit_box.hpp"
#include "game/items/fruit/fruit_view.hpp"
#include "game/register_types.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/input/key_axes.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/plane_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "platform/scene_data/template_library.hpp"
#include "platform/scene_data/template_ref.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
const std::string kAssets = std::string(KESTREL_SOURCE_DIR) + "/assets";
const char* kBoxes[] = {"AppleBox", "OrangeBox", "StrawberryBox", "EmptyBox"};

/// The farm as the program loads it (the profile first), its profile saving into a temporary
/// folder of its own, with `fruits` fruits dropped into the boxes and left to settle. The folder
/// is new for each farm: a kept farm left by an earlier run would bring its fruit back. With
/// `reloaded`, the farm is then closed and loaded again from what it kept, as at a player's next
/// start: the crates' fruit come back placed, not dropped.
class Farm {
public:
    Farm(int fruits, bool reloaded) {
        static int made = 0;
        _folder = std::filesystem::temp_directory_path() /
                  ("farm_bench-" + std::to_string(getpid()) + "-" + std::to_string(++made));
        std::filesystem::remove_all(_folder);
        Platform::PersistentData::SetOverride(_folder.string());
        Orchardly::Game::RegisterGameTypes();
        _assets.LoadFolder(kAssets);
        for (const auto& entry : std::filesystem::directory_iterator(kAssets))
            if (entry.is_directory() && entry.path().filename() != "showcase")
                _templates.LoadFolder(entry.path().string());
        Load();
        Platform::TemplateRef<Internal::Scripts::Fruit::FruitView> apple("AppleFruit",
                                                                         _templates.Find("AppleFruit"));
        for (int i = 0; i < 4; ++i) {
            auto* box = _scene->Find(kBoxes[i])->GetComponent<Internal::Scripts::PlantSlots::FruitBox>();
            box->SpawnFruit(apple, fruits / 4 + (i < fruits % 4 ? 1 : 0));
        }
        // The drops are half a second apart; then they come to rest.
        for (double t = 0; t < fruits / 4 * 0.5 + 5.0; t += kFrame)
            _scene->Frame(kFrame);
        if (!reloaded) return;
        _scene->Teardown();
        _scene = std::make_unique<Platform::Scene>();
        Load();
        for (double t = 0; t < 5.0; t += kFrame)
            _scene->Frame(kFrame);
    }
    ~Farm() {
        _scene->Teardown();
        _scene.reset();
        Platform::PersistentData::SetOverride("");
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    Platform::Scene& GetScene() { return *_scene; }

private:
    void Load() {
        Platform::SceneLoader loader(&_assets, &_templates);
        loader.LoadFile(*_scene, kAssets + "/profile/profile.scene.json");
        loader.LoadFile(*_scene, kAssets + "/scenes/farm.scene.json");
    }

    std::filesystem::path _folder;
    Platform::LogCapture _logs;  // the missing minigames and saves are not the figure
    Platform::AssetDatabase _assets;
    Platform::TemplateLibrary _templates{&_assets};
    std::unique_ptr<Platform::Scene> _scene = std::make_unique<Platform::Scene>();
};

/// The same number of fruit bodies resting on a plane, nothing else.
std::unique_ptr<Platform::Scene> Reference(int fruits) {
    auto scene = std::make_unique<Platform::Scene>();
    scene->CreateObject("Ground").AddComponent<Platform::PlaneCollider>();
    for (int i = 0; i < fruits; ++i) {
        auto& fruit = scene->CreateObject("Fruit");
        fruit.GetTransform().SetPosition({(i % 15) * 0.3f, 0.13f, (i / 15) * 0.3f});
        fruit.AddComponent<Platform::SphereCollider>().SetRadius(0.12f);
        fruit.AddComponent<Platform::Rigidbody>();
    }
    for (int i = 0; i < 300; ++i)
        scene->Frame(kFrame);
    return scene;
}

double SecondsPerFrame(Platform::Scene& scene, int frames) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        scene.Frame(kFrame);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

void BM_FarmFrame(benchmark::State& state) {
    int fruits = static_cast<int>(state.range(0));
    Farm farm(fruits, state.range(1) != 0);
    auto reference = Reference(fruits);
    double referenceSeconds = SecondsPerFrame(*reference, 200);
    double total = 0;
    auto& keys = Platform::KeyAxes::Of(farm.GetScene());
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // The input as the window hands it over each frame: the keys' axes (none held) to the
        // joysticks, then the frame.
        keys.Set(glm::vec2(0.0f));
        farm.GetScene().Frame(kFrame);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double farmSeconds = total / static_cast<double>(state.iterations());
    // What the physics still works on: dynamic bodies awake at the end, and kinematic ones.
    int awake = 0, kinematic = 0, dynamic = 0;
    for (const Platform::Rigidbody* body : farm.GetScene().System<Platform::PhysicsWorld>().Bodies()) {
        if (body->IsKinematic()) {
            ++kinematic;
            continue;
        }
        ++dynamic;
        awake += body->IsSleeping() ? 0 : 1;
    }
    state.counters["dynamic"] = dynamic;
    state.counters["awake"] = awake;
    state.counters["kinematic"] = kinematic;
    state.counters["reference_us"] = referenceSeconds * 1e6;
    state.counters["x_reference"] = referenceSeconds > 0 ? farmSeconds / referenceSeconds : 0.0;
}
// Arguments: the fruits, and whether the farm was reloaded from what it kept.
BENCHMARK(BM_FarmFrame)
    ->ArgNames({"fruits", "reloaded"})
    ->Args({0, 0})
    ->Args({200, 0})
    ->Args({400, 0})
    ->Args({200, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
