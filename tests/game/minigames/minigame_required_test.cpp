/*
 * Checks how the scene loader treats required fields, using small scenes built as text around one
 * template copy. Each case loads twice, each time into its own scene: first as authored, then with
 * one field overridden to null, where the error text and the emptied scene are checked. The
 * fixture supplies the assets and templates for both loads.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/scene_data/scene_load_error.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "tests/game/minigames/minigame_scene.hpp"

using namespace OrchardlyTest;

namespace {

// A scene holding one copy of `templateName`, with `component`'s `field` overridden to nothing
// (or, without a component, the copy as authored).
std::string CopyScene(const std::string& templateName, const std::string& component = "",
                      const std::string& field = "") {
    // The copy's object stays open until the return, so the overrides can be left out. With
    // "CutMinigame", ":CutMinigameManger" and "_secateurs" it ends up as
    // {"template":"CutMinigame","overrides":{":CutMinigameManger":{"_secateurs":null}}}. Nothing
    // is escaped, so the names must hold no quotes or backslashes.
    std::string copy = R"({"template":")" + templateName + "\"";
    if (!component.empty()) copy += R"(,"overrides":{")" + component + R"(":{")" + field + R"(":null}})";
    return R"({"objects":[{"name":"Probe"},)" + copy + "}]}";
}

}  // namespace

// A minigame or panel copied with one required part left out stops the load, naming the file the
// component is authored in, the object, the component and the field; as authored it loads.
TEST(MinigameRequiredTest, AMinigameMissingARequiredPartStopsTheLoadNamingFileObjectAndField) {
    struct Case {
        const char* templateName;
        const char* component;
        const char* field;
        const char* problem;
    };
    // The component key is an object path, a colon and the type. An empty path means the
    // template's root, while "Guard:GuardMotion" is reported on object 'PushMinigame/Guard'.
    const Case cases[] = {
        {"CutMinigame", ":CutMinigameManger", "_secateurs",
         "CutMinigame.template.json: object 'CutMinigame': component CutMinigameManger: field '_secateurs'"},
        {"CutMinigame", ":CutMinigameManger", "_stageManagerTemplate",
         "CutMinigame.template.json: object 'CutMinigame': component CutMinigameManger: field "
         "'_stageManagerTemplate'"},
        {"PushMinigame", ":PushMinigame", "saw",
         "PushMinigame.template.json: object 'PushMinigame': component PushMinigame: field 'saw'"},
        {"PushMinigame", ":PushMinigame", "_attackPosition",
         "PushMinigame.template.json: object 'PushMinigame': component PushMinigame: field "
         "'_attackPosition'"},
        {"PushMinigame", "Guard:GuardMotion", "_body",
         "PushMinigame.template.json: object 'PushMinigame/Guard': component GuardMotion: field '_body'"},
        {"CutMinigamePanel", ":CutMinigameUi", "Touch",
         "CutMinigamePanel.template.json: object 'CutMinigamePanel': component CutMinigameUi: field 'Touch'"},
        {"PushMinigamePanel", ":PushMinigameUi", "warning",
         "PushMinigamePanel.template.json: object 'PushMinigamePanel': component PushMinigameUi: field "
         "'warning'"},
    };
    MinigameScene farm;
    for (const Case& c : cases) {
        {
            // Loading the untouched copy first shows that the template itself is fine, so the
            // failure below comes from the nulled field.
            Platform::Scene authored;
            Platform::SceneLoader(&farm.Assets(), &farm.Templates())
                .Load(authored, "checks.scene.json", CopyScene(c.templateName));
            EXPECT_NE(authored.Find("Probe"), nullptr) << c.templateName << " as authored loads";
            authored.Teardown();
        }
        Platform::Scene other;
        try {
            Platform::SceneLoader(&farm.Assets(), &farm.Templates())
                .Load(other, "checks.scene.json", CopyScene(c.templateName, c.component, c.field));
            ADD_FAILURE() << c.templateName << " loaded without " << c.field;
        } catch (const Platform::SceneLoadError& error) {
            // The search accepts a folder path before the file name, but ": must be set" has to
            // follow the field name directly.
            EXPECT_NE(std::string(error.what()).find(std::string(c.problem) + ": must be set"),
                      std::string::npos)
                << error.what();
        }
        // "Probe" is listed before the faulty copy, so its absence shows that a failed load also
        // drops objects that precede the fault.
        EXPECT_EQ(other.Find("Probe"), nullptr) << c.field << ": nothing of the file is kept";
        other.Teardown();
    }
}
