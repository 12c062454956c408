/*
 * Checks that each minigame template, once loaded, is written back as exactly the text of its
 * file, and that the tap buttons are large enough. The types are registered first, then the asset
 * folders are loaded, and the template library and the writer are built on top of them.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/register_types.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/core/files.hpp"
#include "platform/scene_data/scene_writer.hpp"
#include "platform/scene_data/template_library.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tests/game/support/farm_fixture.hpp"

namespace OrchardlyTest {
namespace {

// The minigames' templates load and are in the written form, so tools can rewrite them.
TEST(MinigameTemplates, LoadAndAreInTheWrittenForm) {
    Orchardly::Game::RegisterGameTypes();
    Platform::AssetDatabase assets;
    assets.LoadFolder(FarmFixture::SourcePath("assets/game"));
    assets.LoadFolder(FarmFixture::SourcePath("assets/localization"));
    assets.LoadFolder(FarmFixture::SourcePath("assets/audio"));
    assets.LoadFolder(FarmFixture::SourcePath("assets/minigames"));
    Platform::TemplateLibrary templates(&assets);
    templates.LoadFolder(FarmFixture::SourcePath("assets/minigames/templates"));
    Platform::SceneWriter writer(&templates);
    int checked = 0;
    for (const std::string& name : templates.Names()) {
        SCOPED_TRACE(name);
        // The template's name is also its file's stem. The comparison is of the whole text, so
        // even a difference in spacing or field order fails.
        EXPECT_EQ(writer.WriteTemplate(*templates.Find(name)),
                  Platform::Files::ReadAllText(
                      FarmFixture::SourcePath("assets/minigames/templates/" + name + ".template.json")));
        ++checked;
    }
    // Guards the loop: with an empty library it would check nothing and still pass.
    EXPECT_GE(checked, 8);
    // The "Touch" buttons are big tap targets at the design resolution.
    for (const char* panel : {"CutMinigamePanel", "PushMinigamePanel"}) {
        const Platform::SceneObject* touch = templates.Find(panel)->FindChild("Touch");
        ASSERT_NE(touch, nullptr) << panel;
        const glm::vec2 size = touch->GetComponent<Platform::RectTransform>()->SizeDelta();
        EXPECT_GE(size.x, 120.0f) << panel;
        EXPECT_GE(size.y, 120.0f) << panel;
    }
}

}  // namespace
}  // namespace OrchardlyTest
