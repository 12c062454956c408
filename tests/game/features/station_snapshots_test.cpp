#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "game/features/pot/pipette_in_arm.hpp"
#include "platform/render/material.hpp"
#include "platform/render/skinned_mesh_renderer.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "platform/scene_data/scene_writer.hpp"
#include "tests/game/features/stations_fixture.hpp"

using namespace OrchardlyTest;

namespace {

// Writes the scene as it stands mid-scene and loads it back: the stations' state is plain
// authored data. With ORCHARDLY_STATION_SNAPSHOTS set, the files go there for the game to draw
// (`orchardly --scene <file> --frames 0 --screenshot <png>`).
void Snapshot(StationsFixture& farm, const std::string& name) {
    // The follow camera snaps over its target when a scene loads: aim it at a point on the
    // line of sight, so that the snap keeps the staged view.
    Platform::Transform& camera = farm.MainCamera().GetTransform();
    auto& focus = farm.GetScene().CreateObject("Focus");
    focus.GetTransform().SetPosition(camera.Position() + camera.Forward() * 2.0f);
    farm.CameraFollow().SetCharacterTransform(&focus.GetTransform());
    farm.CameraFollow().SetOffset(glm::vec3(0.0f));
    const glm::vec3 staged = camera.Position();
    // The file keeps authored materials, not the character's faded copies: what is faded out
    // is left out.
    if (auto* body = farm.GetCharacter().Owner().GetComponentInChildren<Platform::SkinnedMeshRenderer>())
        if (body->Material().Alpha() == 0.0f) body->Owner().SetActive(false);

    const std::string text = Platform::SceneWriter(&farm.Templates()).WriteScene(farm.GetScene());
    farm.Logs().Clear();
    Platform::Scene copy;
    Platform::SceneLoader(&farm.Assets(), &farm.Templates()).Load(copy, name + ".scene.json", text);
    copy.Frame(0.02);
    EXPECT_TRUE(farm.Logs().Errors().empty()) << name;
    Platform::Camera* main = Platform::Camera::Main(copy);
    ASSERT_NE(main, nullptr) << name;
    EXPECT_LT(glm::distance(main->GetTransform().Position(), staged), 1e-3f) << name;
    copy.Teardown();

    if (const char* folder = std::getenv("ORCHARDLY_STATION_SNAPSHOTS"); folder && *folder)
        std::ofstream(std::string(folder) + "/" + name + ".scene.json") << text;
}

}  // namespace

TEST(StationSnapshotsTest, EachStationMidSceneIsAuthoredDataThatLoadsBack) {
    {
        StationsFixture farm;
        farm.Give(farm.MakeFruit("Orange"));
        farm.Walk({-1.0f, 0.0f});
        ASSERT_TRUE(farm.Input().TapButton("CommonInteractionButton"));
        farm.Context().RunFor(5.0);  // lever down, the sliced orange halfway through the blade
        Snapshot(farm, "slicing_machine_mid");
    }
    {
        StationsFixture farm;
        farm.Walk({0.0f, 1.0f});
        for (const char* fruit : {"Orange", "Apple"}) {
            farm.Give(farm.MakeFruit(fruit));
            farm.Context().Step();
            ASSERT_TRUE(farm.Input().TapButton("PotInteractionButton"));
            farm.Context().Step();
        }
        farm.Context().RunFor(1.1);
        farm.Input().GrabJoystick("Canvas/PotPanel/Joystick", {0.7f, 0.7f});
        for (int lap = 0; lap < 6; ++lap)
            for (glm::vec2 q : {glm::vec2{0.7f, 0.7f}, glm::vec2{0.7f, -0.7f}, glm::vec2{-0.7f, -0.7f},
                                glm::vec2{-0.7f, 0.7f}, glm::vec2{0.7f, 0.7f}}) {
                farm.Input().MoveJoystick(q);
                farm.Context().Step(3);
            }
        farm.Input().MoveJoystick({0.7f, -0.7f});
        farm.Context().Step();
        Snapshot(farm, "pot_mid");
    }
    {
        StationsFixture farm;
        auto& carried = farm.GetScene().Instantiate(*farm.Templates().Get("CarriedPipette").Root());
        carried.GetComponent<Internal::Scripts::Features::Pot::PipetteInArm>()->Initialize(
            {0.9f, 0.3f, 0.6f, 1.0f}, true);
        farm.Give(carried);
        farm.Walk({1.0f, 0.0f});
        ASSERT_TRUE(farm.Input().TapButton("CommonInteractionButton"));
        farm.Context().RunFor(4.6);  // the drop has landed: the specimen in its win look
        Snapshot(farm, "experiment_table_mid");
    }
}
