#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene_data/scene_load_error.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "platform/scene_data/template_library.hpp"
#include "tests/game/support/farm_fixture.hpp"
#include "tests/game/support/test_minigame.hpp"

namespace OrchardlyTest {
namespace {

std::string Refusal(const std::function<void()>& load) {
    try {
        load();
    } catch (const Platform::SceneLoadError& error) {
        return error.what();
    }
    return "loaded";
}

bool Has(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

// A stage series without stages would end its game before the camera was remembered and
// report at once: the template that authors one is refused when it loads, naming file, object
// and field, so no minigame can ever copy it.
TEST(StageSeries, ATemplateWithoutStagesIsRefusedWhenItLoads) {
    RegisterGameTestTypes();
    Platform::TemplateLibrary templates;
    const std::string refusal =
        Refusal([&] { templates.LoadFolder(FarmFixture::SourcePath("tests/game/fixtures/minigames")); });
    EXPECT_TRUE(Has(refusal,
                    "EmptyCutStages.template.json: object 'EmptyCutStages': component "
                    "CutMinigamStageManager: field '_stages': holds no stage"))
        << refusal;
    EXPECT_TRUE(Has(refusal,
                    "EmptyPushStages.template.json: object 'EmptyPushStages': component "
                    "PushMinigameStageManager: field '_stages': holds no stage"))
        << refusal;
    EXPECT_EQ(templates.Find("EmptyCutStages"), nullptr);
    EXPECT_EQ(templates.Find("EmptyPushStages"), nullptr);
}

// The same in a scene, for an empty list and for one naming a missing stage.
TEST(StageSeries, ASceneSeriesWithoutUsableStagesStopsTheSceneLoad) {
    RegisterGameTestTypes();
    struct Case {
        const char* stages;
        const char* problem;
    };
    const Case cases[] = {
        {"[]",
         "series.scene.json: object 'LooseSeries': component CutMinigamStageManager: field "
         "'_stages': holds no stage"},
        {"[null]",
         "series.scene.json: object 'LooseSeries': component CutMinigamStageManager: field "
         "'_stages': names a missing stage"},
        // Bonus stages come after one played without a grant at least.
        {R"(["LooseSeries/Stage:CutMinigameStage"],"_bonusStages":1)",
         "series.scene.json: object 'LooseSeries': component CutMinigamStageManager: field "
         "'_bonusStages': leaves no stage to play without a grant"},
        {R"(["LooseSeries/Stage:CutMinigameStage"],"_bonusStages":-1)",
         "series.scene.json: object 'LooseSeries': component CutMinigamStageManager: field "
         "'_bonusStages': is below 0"},
    };
    for (const Case& c : cases) {
        Platform::LogCapture logs;
        Platform::Scene scene;
        const std::string text =
            std::string(
                R"({"objects":[{"name":"LooseSeries","components":[{"_type":"CutMinigamStageManager",)") +
            R"("_stages":)" + c.stages + R"(}],"children":[{"name":"Stage","components":[{"_type":)" +
            R"("CutMinigameStage","_cameraPosition":"LooseSeries/Stage","_startPosition":"LooseSeries/Stage",)" +
            R"("_endPosition":"LooseSeries/Stage"}]}]}]})";
        const std::string refusal =
            Refusal([&] { Platform::SceneLoader().Load(scene, "series.scene.json", text); });
        EXPECT_TRUE(Has(refusal, c.problem)) << refusal;
        EXPECT_EQ(scene.Find("LooseSeries"), nullptr);
        EXPECT_TRUE(logs.Errors().empty());
        scene.Teardown();
    }
}

}  // namespace
}  // namespace OrchardlyTest
