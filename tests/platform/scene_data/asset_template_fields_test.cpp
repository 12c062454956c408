// Data assets that name templates: their fields are filled once the templates are loaded, and a
// name that names nothing stops the scene's load with the asset's file and field.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets/asset_database.hpp"
#include "platform/scene_data/scene_load_error.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "platform/scene_data/template_library.hpp"
#include "tests/platform/scene_data/scene_test_types.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using namespace SceneDataTest;

namespace {

// Flag carries a Marker on its root and Rock has no components, so Rock can fill a plain object
// field but not one that wants a Marker.
const std::vector<AssetDatabase::Document> kTemplates = {
    {"Flag.template.json",
     R"({"root": {"name": "Flag", "components": [{"_type": "Marker", "tag": "flag"}]}})"},
    {"Rock.template.json", R"({"root": {"name": "Rock"}})"},
};

// The fields are pasted in as raw JSON after a comma, so they must hold at least one member and no
// trailing comma.
AssetDatabase::Document KitFile(const std::string& fields) {
    return {"kit.asset.json", R"({"_type": "SceneKit", "_id": {"_guid": "kit-1"}, )" + fields + "}"};
}

// Names no template or asset itself, so a load that fails does so because of the assets handed to
// the loader.
const char* kScene = R"({"objects": [{"name": "Yard", "components": [{"_type": "Gadget", "crate": null}]}]})";

/// The scene load's message, or "(loaded)".
std::string SceneFailure(const AssetDatabase& assets, const TemplateLibrary& templates) {
    // Each call gets a fresh scene, so one test can try the load several times. Only
    // SceneLoadError becomes text; another exception type would fail the test.
    KestrelTest::SceneContext context;
    try {
        SceneLoader(&assets, &templates).Load(context.GetScene(), "yard.scene.json", kScene);
    } catch (const SceneLoadError& error) {
        return error.what();
    }
    return "(loaded)";
}

}  // namespace

TEST(AssetTemplateFields, AreFilledOnceTheTemplatesLoadWhicheverComesFirst) {
    // Loading in either order must end in the same state, so the checks are shared and the trace
    // tells which order failed.
    for (bool templatesFirst : {false, true}) {
        SCOPED_TRACE(templatesFirst ? "templates first" : "assets first");
        AssetDatabase assets;
        // The library holds on to the database's address, so the database is declared first and
        // outlives it.
        TemplateLibrary templates{&assets};
        if (templatesFirst) templates.LoadDocuments(kTemplates);
        assets.LoadDocuments({KitFile(R"("model": "Flag", "spares": ["Rock", null, "Flag"], "size": 3)")});
        if (!templatesFirst) templates.LoadDocuments(kTemplates);
        EXPECT_EQ(SceneFailure(assets, templates), "(loaded)");
        const Kit* kit = assets.Find<Kit>("kit-1");
        ASSERT_NE(kit, nullptr);
        EXPECT_EQ(kit->size, 3);  // the other fields at once
        ASSERT_TRUE(kit->model);
        EXPECT_EQ(kit->model.Name(), "Flag");
        // The model field leads straight to the Marker component, whereas the spares are compared
        // by their root objects.
        EXPECT_EQ(kit->model->tag, "flag");
        ASSERT_EQ(kit->spares.size(), 3u);
        EXPECT_EQ(kit->spares[0].Root(), templates.Find("Rock"));
        // A null entry keeps its place as an empty slot, so the entries after it keep their index.
        EXPECT_FALSE(kit->spares[1]);
        EXPECT_EQ(kit->spares[2].Root(), templates.Find("Flag"));
        EXPECT_TRUE(assets.UnresolvedTemplates().empty());
    }
}

TEST(AssetTemplateFields, ANameThatNamesNothingStopsTheSceneWithFileAndField) {
    struct Case {
        const char* fields;
        const char* message;
    };
    // Each message is searched for as a part of the full text. The third case differs from the
    // others: the name exists, but its template lacks the component the field needs, and the
    // expected text stops before that component's name.
    const Case cases[] = {
        {R"("model": "Flga")", "kit.asset.json: field 'model': no template is named \"Flga\""},
        {R"("spares": ["Rock", "Rok"])", "kit.asset.json: field 'spares[1]': no template is named \"Rok\""},
        {R"("model": "Rock")", "kit.asset.json: field 'model': template \"Rock\" has no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        AssetDatabase assets;
        TemplateLibrary templates{&assets};
        assets.LoadDocuments({KitFile(c.fields)});
        templates.LoadDocuments(kTemplates);
        // One entry even for the spares case: "Rock" resolves, and only the misspelled name beside
        // it is reported, with its index.
        ASSERT_EQ(assets.UnresolvedTemplates().size(), 1u);
        EXPECT_NE(assets.UnresolvedTemplates()[0].find(c.message), std::string::npos)
            << assets.UnresolvedTemplates()[0];
        // The asset's own message has to reach the scene's error, so the author sees the file and
        // field to correct.
        std::string failure = SceneFailure(assets, templates);
        EXPECT_NE(failure.find(c.message), std::string::npos) << failure;
    }
}

TEST(AssetTemplateFields, WaitForTemplatesLoadedInLaterBatches) {
    AssetDatabase assets;
    TemplateLibrary templates{&assets};
    assets.LoadDocuments({KitFile(R"("model": "Flag", "spares": ["Rock"])")});
    templates.LoadDocuments({kTemplates[1]});  // Rock only: the model still waits
    // The template load itself does not fail over the unknown name; the field just stays empty.
    EXPECT_FALSE(assets.Find<Kit>("kit-1")->model);
    // A scene load in between is refused but does not drop the waiting field, which the next batch
    // still fills.
    EXPECT_NE(SceneFailure(assets, templates).find("no template is named \"Flag\""), std::string::npos);
    templates.LoadDocuments({kTemplates[0]});
    EXPECT_TRUE(assets.Find<Kit>("kit-1")->model);
    EXPECT_EQ(SceneFailure(assets, templates), "(loaded)");
}
