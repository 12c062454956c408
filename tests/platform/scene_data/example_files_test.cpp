/*
 * Loads the example template folder and scene from disk, spot-checks a few values, then writes
 * both back and compares the text with the files. The comparison is exact, so a change to the
 * writer's formatting or to an example file's layout fails it as surely as a lost value.
 */
#include <gtest/gtest.h>

#include "platform/core/files.hpp"
#include "platform/register_types.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "platform/scene_data/scene_writer.hpp"
#include "platform/scene_data/template_library.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;

// The example files under assets/ load with the engine's own types and are in the written form.
TEST(ExampleFiles, LoadAndWriteBackUnchanged) {
    // Comes before loading because the files name component types that must be registered by then.
    RegisterPlatformTypes();
    const std::string assets = std::string(KESTREL_SOURCE_DIR) + "/assets";
    TemplateLibrary templates;
    templates.LoadFolder(assets + "/templates");
    KestrelTest::SceneContext context;
    const std::string scenePath = assets + "/scenes/example.scene.json";
    // The scene loads without an asset database. The returned top objects are what the writer
    // takes later.
    auto tops = SceneLoader(nullptr, &templates).LoadFile(context.GetScene(), scenePath);

    auto* camera = context.GetScene().Find("Main Camera/Eye")->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->FieldOfView(), 50.0f);
    EXPECT_EQ(camera->FarClip(), 100.0f);
    EXPECT_TRUE(camera->WasCreated());
    EXPECT_FALSE(context.GetScene().Find("World/Hidden")->ActiveSelf());

    SceneWriter writer(&templates);
    EXPECT_EQ(writer.WriteScene(tops), Files::ReadAllText(scenePath));
    EXPECT_EQ(writer.WriteTemplate(*templates.Find("ExampleRig")),
              Files::ReadAllText(assets + "/templates/ExampleRig.template.json"));
    // Checked last so that it covers loading and writing alike.
    EXPECT_TRUE(context.Logs().Errors().empty());
}
