/*
 * Tests materials on three levels: named colour and float parameters, the private copies a
 * renderer makes of a shared material, and the checks made when a material is loaded from JSON.
 * The renderer tests rest on one distinction: Material() and Materials() hand out the renderer's
 * own copies, while DrawMaterial() and SharedMaterial() read without making one. Alpha often
 * serves as the probe, since a change that leaks into another renderer or into the shared material
 * shows up there.
 */
#include <gtest/gtest.h>

#include "platform/assets/asset_database.hpp"
#include "platform/core/log.hpp"
#include "platform/register_types.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/skinned_mesh_renderer.hpp"
#include "platform/scene/scene.hpp"

using namespace Platform;

namespace {

class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPlatformTypes();
        // Opaque, so an untouched shared material, with alpha 1, can be told from a faded copy.
        shared.SetColor({0.8f, 0.2f, 0.1f, 1.0f});
        shared.SetFloat("_Depth", 0.0f);
    }
    // Declared before the scene and so destroyed after it, because renderers in the scene are
    // given its address.
    Material shared;
    Scene scene;
};

}  // namespace

TEST_F(MaterialTest, MainColourIsTheColorParameter) {
    Material material;
    EXPECT_EQ(material.Color(), (Color{1, 1, 1, 1}));
    material.SetColor("_Color", {0, 0, 1, 1});
    EXPECT_EQ(material.Color(), (Color{0, 0, 1, 1}));
    // Replaces the fourth channel alone; the blue set above stays.
    material.SetAlpha(0.25f);
    EXPECT_EQ(material.GetColor("_Color"), (Color{0, 0, 1, 0.25f}));
    EXPECT_FLOAT_EQ(material.Alpha(), 0.25f);
}

TEST_F(MaterialTest, NamedParametersReadTheirDefaultsUntilSet) {
    Material liquid("Liquid");
    // An unset float reads as 0, just like one set to 0, so HasFloat is what tells them apart.
    EXPECT_FALSE(liquid.HasFloat("_Depth"));
    EXPECT_EQ(liquid.GetFloat("_Depth"), 0.0f);
    EXPECT_EQ(liquid.GetColor("_Tint"), (Color{1, 1, 1, 1}));
    liquid.SetFloat("_Depth", 0.28f);
    liquid.SetFloat("_RotationValue", -14);
    liquid.SetFloat("_Depth", 0.3f);
    EXPECT_TRUE(liquid.HasFloat("_Depth"));
    EXPECT_FLOAT_EQ(liquid.GetFloat("_Depth"), 0.3f);
    EXPECT_FLOAT_EQ(liquid.GetFloat("_RotationValue"), -14);
    // Three calls but two names: the second value for _Depth replaced 0.28 instead of adding an
    // entry.
    EXPECT_EQ(liquid.Floats().size(), 2u);
}

TEST_F(MaterialTest, ReadingThroughTheRendererMakesItsOwnCopyOnce) {
    auto& renderer = scene.CreateObject("fruit").AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(&shared);
    EXPECT_FALSE(renderer.HasOwnMaterials());
    // Drawing must not cause the copy, so this is checked before the first call to Material().
    EXPECT_EQ(&renderer.DrawMaterial(0), &shared);
    Material& own = renderer.Material();
    EXPECT_NE(&own, &shared);
    // The same address again: a fresh copy on each call would lose the changes made through the
    // earlier one.
    EXPECT_EQ(&renderer.Material(), &own);
    EXPECT_EQ(own.Color(), shared.Color());
    own.SetAlpha(0.0f);
    EXPECT_FLOAT_EQ(shared.Alpha(), 1.0f);
    // From the first copy on, the renderer draws its own material, while SharedMaterial() still
    // gives the original.
    EXPECT_EQ(&renderer.DrawMaterial(0), &own);
    EXPECT_EQ(renderer.SharedMaterial(), &shared);
}

TEST_F(MaterialTest, TwoRenderersCopiedFromOneTemplateFadeIndependently) {
    auto& templateObject = scene.CreateObject("template");
    templateObject.AddComponent<MeshRenderer>().SetSharedMaterial(&shared);
    // Both are made while the template has no copy of its own, so they start out with the same
    // shared material.
    SceneObject& a = scene.Instantiate(templateObject);
    SceneObject& b = scene.Instantiate(templateObject);
    auto* ra = a.GetComponent<MeshRenderer>();
    auto* rb = b.GetComponent<MeshRenderer>();
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(ra->SharedMaterial(), &shared);
    ra->Material().SetAlpha(0.0f);
    EXPECT_FLOAT_EQ(rb->Material().Alpha(), 1.0f);
    rb->Material().SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(ra->Material().Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(shared.Alpha(), 1.0f);
    // Read through DrawMaterial because Material() would give the template its own copy and hide
    // whether it was still using the shared one.
    EXPECT_FLOAT_EQ(templateObject.GetComponent<MeshRenderer>()->DrawMaterial(0).Alpha(), 1.0f);
}

TEST_F(MaterialTest, CopyOfAFadedRendererLooksTheSameButFadesOnItsOwn) {
    auto& original = scene.CreateObject("pipette");
    auto& renderer = original.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(&shared);
    // This colour lives in the renderer's own copy and not in shared, so Instantiate has to carry
    // it over for the new object to look the same.
    renderer.Material().SetColor({0, 1, 0, 0.5f});
    auto* copy = scene.Instantiate(original).GetComponent<MeshRenderer>();
    EXPECT_EQ(copy->DrawMaterial(0).Color(), (Color{0, 1, 0, 0.5f}));
    // Fading the new object back in must leave the first at 0.5, which shows that the two don't
    // share the carried-over material.
    copy->Material().SetAlpha(1.0f);
    EXPECT_FLOAT_EQ(renderer.Material().Alpha(), 0.5f);
}

TEST_F(MaterialTest, EveryMaterialOfASkinnedMeshFades) {
    Material second;
    auto& body = scene.CreateObject("character").AddComponent<SkinnedMeshRenderer>();
    body.SetSharedMaterials({&shared, &second});
    // Makes own copies for both slots in one call, so fading them leaves the shared second
    // material at alpha 1.
    std::vector<Material*> own = body.Materials();
    ASSERT_EQ(own.size(), 2u);
    for (Material* material : own)
        material->SetAlpha(0.0f);
    EXPECT_FLOAT_EQ(body.DrawMaterial(0).Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(body.DrawMaterial(1).Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(second.Alpha(), 1.0f);
}

TEST_F(MaterialTest, RendererWithoutMaterialsGetsAWhiteOne) {
    auto& renderer = scene.CreateObject("plain").AddComponent<MeshRenderer>();
    // With nothing assigned there is still one slot, so drawing and Material() have something to
    // work with.
    EXPECT_EQ(renderer.MaterialCount(), 1u);
    EXPECT_EQ(renderer.DrawMaterial(0).Color(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(renderer.Material().Shader(), "Standard");
}

TEST_F(MaterialTest, OwnMaterialsEndWithTheirRenderer) {
    auto& object = scene.CreateObject("saw");
    auto& renderer = object.AddComponent<MeshRenderer>();
    // The Ref follows the copy without keeping it alive: it turns false once the renderer that
    // owns the copy is destroyed.
    Ref<Material> own(renderer.Material());
    EXPECT_TRUE(own);
    scene.Destroy(object);
    EXPECT_FALSE(own);
}

TEST_F(MaterialTest, AnAuthoredMaterialNamesARegisteredShaderAndColoursInRange) {
    // Wraps the given fields in a minimal document, so that each case states just the part under
    // test.
    auto material = [](const std::string& fields) {
        return R"({"_type": "Material", "_id": {"_guid": "m"}, )" + fields + "}";
    };
    struct Case {
        std::string fields;
        // The start of the expected message. The shader cases stop at "(registered: " because the
        // list after it depends on which shaders are registered.
        std::string problem;
    };
    // Each of these used to load: a misspelt shader drew as plain, a channel outside 0..1
    // reached the renderer as it was.
    const Case cases[] = {
        {R"("_shader": "Liqiud")", "field '_shader': no shader is named \"Liqiud\" (registered: "},
        {R"("_shader": "")", "field '_shader': no shader is named \"\" (registered: "},
        {R"("_colors": [{"name": "_Color", "value": {"r": 1.5}}])",
         "field '_colors[0].value.r': must be 0 to 1, found 1.5"},
        {R"("_colors": [{"name": "_Color", "value": {"r": 0, "g": 0, "b": 0, "a": -0.25}}])",
         "field '_colors[0].value.a': must be 0 to 1, found -0.25"},
        {R"("_colors": [{"name": "_Color"}, {"name": "_Tint", "value": {"g": 255}}])",
         "field '_colors[1].value.g': must be 0 to 1, found 255"},
        {R"("_floats": [{"name": "_Depth", "value": 1}, {"name": "_Depth", "value": 2}])",
         "field '_floats[1].name': \"_Depth\" is also given at [0]"},
        {R"("_colors": [{"value": {"r": 1}}])", "field '_colors[0].name': must not be empty"},
    };
    for (const Case& c : cases) {
        LogCapture logs;
        AssetDatabase assets;
        try {
            // Has to throw; reaching the next line is itself the failure.
            assets.LoadDocuments({{"m.asset.json", material(c.fields)}});
            ADD_FAILURE() << "loaded " << c.fields;
        } catch (const AssetLoadError& error) {
            // The leading line break and indent require the problem to stand on a line of its own
            // that begins with the document's name.
            EXPECT_NE(std::string(error.what()).find("\n  m.asset.json: " + c.problem), std::string::npos)
                << error.what();
        }
        // A rejected document leaves no asset behind, and the exception alone reports it: nothing
        // is logged as an error as well.
        EXPECT_TRUE(assets.Assets().empty()) << c.fields;
        EXPECT_TRUE(logs.Errors().empty()) << c.fields;
    }

    // A shader the game registers (with its effect), and colours at the ends of the range.
    Material::RegisterShader("MaterialTestGlow");
    LogCapture logs;
    AssetDatabase assets;
    assets.LoadDocuments(
        {{"m.asset.json",
          material(
              R"("_shader": "MaterialTestGlow", "_colors": [{"name": "_Color", "value": {"r": 0, "g": 1, "b": 0.5, "a": 1}}])")}});
    // Looked up by the _guid inside the document, not by its file name.
    const auto* loaded = assets.Find<Material>("m");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Shader(), "MaterialTestGlow");
    EXPECT_EQ(loaded->Color(), (Color{0, 1, 0.5f, 1}));
    EXPECT_TRUE(Material::IsRegisteredShader(Material::kStandardShader));
    // Shader names are matched with their case, so the lower-case spelling is unknown.
    EXPECT_FALSE(Material::IsRegisteredShader("materialtestglow"));
    EXPECT_THROW(Material::RegisterShader(""), ArgumentException);
    EXPECT_TRUE(logs.Errors().empty());
}
