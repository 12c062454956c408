#include <gtest/gtest.h>

#include <string>

#include "platform/scene_data/scene_loader.hpp"
#include "tests/game/features/stations_fixture.hpp"

using namespace OrchardlyTest;

// A station copied with one editor-set part left out says which, on which object, when the
// scene loads: not halfway through its staged scene.
TEST(StationChecksTest, AStationMissingAnEditorSetPartNamesObjectAndFieldWhenTheSceneLoads) {
    struct Case {
        const char* templateName;
        const char* component;
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {"SlicingMachine", ":SlicingMachine", "lever",
         "SlicingMachine on 'SlicingMachine': 'lever' must be set"},
        {"SlicingMachine", ":SlicingMachine", "cameraMovement",
         "SlicingMachine on 'SlicingMachine': 'cameraMovement' must be set"},
        {"MixingPot", ":PotMinigame", "pipette", "PotMinigame on 'MixingPot': 'pipette' must be set"},
        {"MixingPot", ":PotMinigame", "RecipesBook", "PotMinigame on 'MixingPot': 'RecipesBook' must be set"},
        {"ExperimentTable", ":Experemental", "los", "Experemental on 'ExperimentTable': 'los' must be set"},
        {"ExperimentTable", ":Experemental", "seedlingView",
         "Experemental on 'ExperimentTable': 'seedlingView' must be set"},
    };
    StationsFixture farm;
    for (const Case& c : cases) {
        farm.Logs().Clear();
        // Everything else is set, the camera's follow included where the station names it.
        const bool namesFollow =
            std::string(c.component) != ":PotMinigame" && std::string(c.field) != "cameraMovement";
        const std::string camera = namesFollow ? R"("cameraMovement":"Cam:CameraMovement",)" : "";
        const std::string scene =
            std::string(R"({"objects":[{"name":"Cam","components":[{"_type":"CameraMovement"}]},)") +
            R"({"template":")" + c.templateName + R"(","overrides":{")" + c.component + R"(":{)" + camera +
            R"(")" + c.field + R"(":null}}}]})";
        Platform::Scene other;
        Platform::SceneLoader(&farm.Assets(), &farm.Templates()).Load(other, "checks.scene.json", scene);
        EXPECT_TRUE(farm.Logs().HasError(c.message)) << c.message;
        other.Teardown();
    }
}
