/*
 * Loads small scenes, each with one station copied from its template and one field set to null,
 * and expects the error that names the component, the object and the field. The scene text is put
 * together from each table row, and the shared fixture supplies the assets, the templates and the
 * log.
 */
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
        {"SlicerStation", ":SlicingMachine", "lever",
         "SlicingMachine on 'SlicerStation': 'lever' must be set"},
        {"SlicerStation", ":SlicingMachine", "cameraMovement",
         "SlicingMachine on 'SlicerStation': 'cameraMovement' must be set"},
        {"PotStation", ":PotMinigame", "pipette", "PotMinigame on 'PotStation': 'pipette' must be set"},
        {"PotStation", ":PotMinigame", "RecipesBook",
         "PotMinigame on 'PotStation': 'RecipesBook' must be set"},
        {"TableStation", ":Experemental", "los", "Experemental on 'TableStation': 'los' must be set"},
        {"TableStation", ":Experemental", "seedlingView",
         "Experemental on 'TableStation': 'seedlingView' must be set"},
    };
    StationsFixture farm;
    for (const Case& c : cases) {
        // Without this, a message left by an earlier row could satisfy the check of a later one.
        farm.Logs().Clear();
        // Everything else is set, the camera's follow included where the station names it.
        const bool namesFollow =
            std::string(c.component) != ":PotMinigame" && std::string(c.field) != "cameraMovement";
        // The row that tests `cameraMovement` itself must not get it here, or the key would stand
        // twice in one object, once set and once null.
        const std::string camera = namesFollow ? R"("cameraMovement":"Cam:CameraMovement",)" : "";
        // For the `los` row the overrides come out as
        // ":Experemental":{"cameraMovement":"Cam:CameraMovement","los":null}, with `Cam` declared
        // before the station that refers to it.
        const std::string scene =
            std::string(R"({"objects":[{"name":"Cam","components":[{"_type":"CameraMovement"}]},)") +
            R"({"template":")" + c.templateName + R"(","overrides":{")" + c.component + R"(":{)" + camera +
            R"(")" + c.field + R"(":null}}}]})";
        // A scene of its own per row keeps the broken station out of the farm's scene.
        Platform::Scene other;
        Platform::SceneLoader(&farm.Assets(), &farm.Templates()).Load(other, "checks.scene.json", scene);
        EXPECT_TRUE(farm.Logs().HasError(c.message)) << c.message;
        other.Teardown();
    }
}
