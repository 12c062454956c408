/*
 * Checks that a scene with an incomplete station is refused at load time with a message that leads
 * to the gap. Each case writes a small scene as text, with a camera and one station copy whose
 * override sets a field to null, and loads it into a scene of its own. The farm fixture supplies
 * the assets and templates and its log. A refusal must arrive as a SceneLoadError and leave the
 * scene empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/scene_data/scene_load_error.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "tests/game/features/stations_fixture.hpp"

using namespace OrchardlyTest;

namespace {

// A scene with the follow camera and one copy of `templateName`, its `component` overridden.
std::string StationScene(const std::string& templateName, const std::string& component,
                         const std::string& fields) {
    // With "SlicerStation", ":SlicingMachine" and "lever":null, the second object becomes
    // {"template":"SlicerStation","overrides":{":SlicingMachine":{"lever":null}}}. The fields are
    // pasted in as they are, so the caller supplies the quotes and commas between them.
    return std::string(R"({"objects":[{"name":"Cam","components":[{"_type":"CameraMovement"}]},)") +
           R"({"template":")" + templateName + R"(","overrides":{")" + component + R"(":{)" + fields +
           "}}}]}";
}

}  // namespace

// A station copied with one editor-set part left out is refused when the scene loads, naming
// the file the component is authored in (the template's), the object, the component and the
// field: nothing of the scene is built or started.
TEST(StationChecksTest, AStationMissingAnEditorSetPartStopsTheLoadNamingFileObjectAndField) {
    struct Case {
        const char* templateName;
        // Object path and component type, split by a colon. Nothing before the colon means the
        // template's root, so "Pipette:Pipette" is the component on the child that the message
        // calls 'PotStation/Pipette'.
        const char* component;
        const char* field;
        // Looked for inside the error's text, so the loader may put more before or after it.
        const char* problem;
    };
    const Case cases[] = {
        {"SlicerStation", ":SlicingMachine", "lever",
         "SlicerStation.template.json: object 'SlicerStation': component SlicingMachine: field 'lever': must "
         "be set"},
        {"PotStation", ":PotMinigame", "pipette",
         "PotStation.template.json: object 'PotStation': component PotMinigame: field 'pipette': must be "
         "set"},
        {"PotStation", ":PotMinigame", "RecipesBook",
         "PotStation.template.json: object 'PotStation': component PotMinigame: field 'RecipesBook': must be "
         "set"},
        {"PotStation", ":PotController", "_interactionButton",
         "PotStation.template.json: object 'PotStation': component PotController: field "
         "'_interactionButton': "
         "must be set"},
        {"PotStation", "Pipette:Pipette", "drop",
         "PotStation.template.json: object 'PotStation/Pipette': component Pipette: field 'drop': must be "
         "set"},
        {"TableStation", ":Experemental", "los",
         "TableStation.template.json: object 'TableStation': component Experemental: field 'los': must be "
         "set"},
        {"TableStation", ":Experemental", "seedlingView",
         "TableStation.template.json: object 'TableStation': component Experemental: field 'seedlingView': "
         "must be "
         "set"},
        {"PotPanel", ":PotMinigameUi", "_uiGroup",
         "PotPanel.template.json: object 'PotPanel': component PotMinigameUi: field '_uiGroup': must be set"},
    };
    StationsFixture farm;
    for (const Case& c : cases) {
        // The slicer and the table also need the follow camera. It is set for them here so that
        // the field under test is the only one missing. The pot's templates are loaded without
        // that override.
        const bool namesFollow =
            std::string(c.templateName) != "PotStation" && std::string(c.templateName) != "PotPanel";
        const std::string camera = namesFollow ? R"("cameraMovement":"Cam:CameraMovement",)" : "";
        // For the lever this gives "cameraMovement":"Cam:CameraMovement","lever":null, and for the
        // pot's fields just the null.
        const std::string text =
            StationScene(c.templateName, c.component, camera + "\"" + std::string(c.field) + "\":null");
        Platform::Scene other;
        try {
            Platform::SceneLoader(&farm.Assets(), &farm.Templates()).Load(other, "checks.scene.json", text);
            // Reached only when the load didn't throw. Without it, a station accepted with a part
            // missing would pass unnoticed.
            ADD_FAILURE() << "loaded without " << c.field;
        } catch (const Platform::SceneLoadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
        }
        // The camera object is complete and comes first in the file, so finding it gone shows that
        // the sound part of a refused scene is dropped as well.
        EXPECT_TRUE(other.Find("Cam") == nullptr) << c.field << ": nothing of the file is kept";
        other.Teardown();
    }
    // The refusal travels in the exception alone and must not show up as an error in the farm's
    // log.
    EXPECT_TRUE(farm.Logs().Errors().empty());
}

// The follow camera is the scene's own: the station templates leave it to their copies. The
// template loads without it, a copy that sets it loads, and a copy that leaves it out stops the
// load like any other missing part, naming file, object and field.
TEST(StationChecksTest, TheFollowCameraOnlyTheSceneCopySetsIsCheckedOnTheCopy) {
    // No field column here: the missing part is cameraMovement in both cases.
    struct Case {
        const char* templateName;
        const char* component;
        const char* problem;
    };
    const Case cases[] = {
        {"SlicerStation", ":SlicingMachine",
         "SlicerStation.template.json: object 'SlicerStation': component SlicingMachine: field "
         "'cameraMovement': must be set"},
        {"TableStation", ":Experemental",
         "TableStation.template.json: object 'TableStation': component Experemental: field "
         "'cameraMovement': must be set"},
    };
    StationsFixture farm;
    for (const Case& c : cases) {
        // A template with no camera must still be found, as both copies below are made from it.
        ASSERT_NE(farm.Templates().Find(c.templateName), nullptr) << "the template loads without the camera";
        {
            Platform::Scene set;
            // No try around this load: a copy with its camera set must go through, and an
            // exception here fails the test.
            Platform::SceneLoader(&farm.Assets(), &farm.Templates())
                .Load(set, "checks.scene.json",
                      StationScene(c.templateName, c.component, R"("cameraMovement":"Cam:CameraMovement")"));
            EXPECT_NE(set.Find("Cam"), nullptr) << c.templateName;
            set.Teardown();
        }
        Platform::Scene missing;
        try {
            // The same copy as above except for the null, so the camera alone decides between
            // loading and refusal.
            Platform::SceneLoader(&farm.Assets(), &farm.Templates())
                .Load(missing, "checks.scene.json",
                      StationScene(c.templateName, c.component, R"("cameraMovement":null)"));
            ADD_FAILURE() << c.templateName << " loaded without its follow camera";
        } catch (const Platform::SceneLoadError& error) {
            // The message names the template's file although the gap is in the copy, because that
            // is where the component is authored.
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
        }
        EXPECT_TRUE(missing.Find("Cam") == nullptr) << "nothing of the file is kept";
        missing.Teardown();
    }
    EXPECT_TRUE(farm.Logs().Errors().empty());
}
