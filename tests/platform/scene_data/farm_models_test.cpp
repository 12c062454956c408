#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/assets/asset_database.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/register_types.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/skinned_mesh_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "platform/scene_data/scene_writer.hpp"
#include "platform/scene_data/template_library.hpp"

using namespace Platform;

namespace {

const std::string kFarm = std::string(KESTREL_SOURCE_DIR) + "/assets/farm";
const std::string kModels = kFarm + "/models";
const std::string kGallery = std::string(KESTREL_SOURCE_DIR) + "/assets/scenes/model_gallery.scene.json";

std::vector<std::string> ModelFiles() {
    std::vector<std::string> names;
    const std::string suffix = TemplateLibrary::kSuffix;
    for (const auto& entry : std::filesystem::directory_iterator(kModels)) {
        std::string file = entry.path().filename().string();
        if (file.size() > suffix.size() && file.ends_with(suffix))
            names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The farm's materials and models, loaded as the game loads them, with the log watched.
class FarmModels : public ::testing::Test {
protected:
    LogCapture logs;
    AssetDatabase assets;
    TemplateLibrary templates{&assets};

    void SetUp() override {
        RegisterPlatformTypes();
        Material::RegisterShader("Liquid");  // the pot's liquid: the game registers its shader
        // The models' materials; assets/farm/game holds the game's data, which names game types.
        assets.LoadFolder(kFarm + "/materials");
        templates.LoadFolder(kModels);
    }

    const SceneObject& Model(const std::string& name) const {
        const SceneObject* root = templates.Find(name);
        if (!root) throw std::runtime_error("no template " + name);
        return *root;
    }
};

}  // namespace

TEST_F(FarmModels, EveryModelFileLoadsWithoutAnError) {
    std::vector<std::string> files = ModelFiles();
    ASSERT_GE(files.size(), 30u);
    for (const std::string& name : files)
        EXPECT_NE(templates.Find(name), nullptr) << name;
    EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
}

// What the stations and minigames reach inside the models by name; a rename must show here.
TEST_F(FarmModels, ModelsHaveTheNamedPartsTheGameUses) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> required = {
        {"Character", {"Body", "Head", "ArmLeft", "ArmRight", "LegLeft", "LegRight", "Hand"}},
        {"AppleTree", {"Grown", "Sprout"}},
        {"OrangeTree", {"Grown", "Sprout"}},
        {"StrawberryBush", {"Grown", "Sprout"}},
        {"GoldenPearTree", {"Grown", "Sprout"}},
        {"CherryTree", {"Grown", "Sprout"}},
        {"LemonTree", {"Grown", "Sprout"}},
        {"BlueberryBush", {"Grown", "Sprout"}},
        {"LemonSliced", {"Slice1", "Slice2", "Slice3"}},
        {"PlantBed", {"PlantPoint"}},
        {"FruitBox", {"Spawn"}},
        {"OrangeSlices", {"Slice1", "Slice2", "Slice3", "Slice4", "Slice5"}},
        {"SlicingMachine",
         {"Funnel/Intake", "Lever", "Blade", "Slicing", "Result", "Juice", "IntakeView", "LeverView",
          "ResultView"}},
        {"MixingPot",
         {"Water", "Water/Liquid", "Stick", "FruitSpawn", "PipetteStart", "Pipette", "Pipette/Body",
          "Pipette/Body/Water", "Pipette/Body/Water/Liquid", "Pipette/Body/Liquid1",
          "Pipette/Body/DropPoint/Drop", "Bubbles", "PotView"}},
        {"Pipette", {"Bulb", "Water", "Water/Liquid", "Liquid1", "DropPoint/Drop"}},
        {"Basket", {"Basket", "Fruits", "Collider"}},
        {"ExperimentTable",
         {"Pipette", "Pipette/Body/Bulb", "Pipette/Body/DropPoint/Drop", "PipettePoint", "Specimen/Start",
          "Specimen/Win", "Specimen/Loss", "DropEffect", "WinEffect", "LossEffect", "TableView"}},
        {"Secateurs", {"UpperHalf", "LowerHalf", "CutPlane", "CutEffect"}},
        {"Stalk", {"Stem", "CutPoint", "Fruit", "View"}},
        {"Saw", {"Blade", "Handle", "Sawdust"}},
        {"Guard", {"Body", "Body/ArmRight", "SleepEffect", "AttackView"}},
        {"SwayTree", {"Crown"}},
    };
    for (const auto& [name, paths] : required) {
        const SceneObject& root = Model(name);
        for (const std::string& path : paths)
            EXPECT_NE(root.FindChild(path), nullptr) << name << " has no " << path;
    }
}

// The looks a model starts with: the grown plant, the specimen before the experiment, the
// pipettes hidden until a station shows them.
TEST_F(FarmModels, ModelsStartInTheLookTheGameExpects) {
    const std::vector<std::pair<std::string, bool>> looks = {
        {"AppleTree/Grown", true},
        {"AppleTree/Sprout", false},
        {"OrangeTree/Grown", true},
        {"OrangeTree/Sprout", false},
        {"StrawberryBush/Grown", true},
        {"StrawberryBush/Sprout", false},
        {"GoldenPearTree/Grown", true},
        {"GoldenPearTree/Sprout", false},
        {"CherryTree/Grown", true},
        {"CherryTree/Sprout", false},
        {"LemonTree/Grown", true},
        {"LemonTree/Sprout", false},
        {"BlueberryBush/Grown", true},
        {"BlueberryBush/Sprout", false},
        {"ExperimentTable/Specimen/Start", true},
        {"ExperimentTable/Specimen/Win", false},
        {"ExperimentTable/Specimen/Loss", false},
        {"ExperimentTable/Pipette", false},
        {"MixingPot/Pipette", true},
        {"MixingPot/Pipette/Body", false},
        {"Secateurs/CutPlane", false},
    };
    for (const auto& [path, active] : looks) {
        auto slash = path.find('/');
        const SceneObject* object = Model(path.substr(0, slash)).FindChild(path.substr(slash + 1));
        ASSERT_NE(object, nullptr) << path;
        EXPECT_EQ(object->ActiveSelf(), active) << path;
    }
}

TEST_F(FarmModels, PartsThatCodeMovesOrFadesAreWhereTheCodeExpectsThem) {
    // The fade takes the first skinned mesh in the character's tree.
    const auto* skinned = Model("Character").GetComponentInChildren<SkinnedMeshRenderer>(true);
    ASSERT_NE(skinned, nullptr);
    EXPECT_EQ(skinned->Owner().Name(), "Body");
    // The stirring stick is placed by its local position alone, the drop is put back to zero.
    EXPECT_EQ(Model("MixingPot").FindChild("Stick")->GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(Model("Pipette").FindChild("DropPoint/Drop")->GetTransform().LocalPosition(), glm::vec3(0.0f));
    // The pot's surface is the vortex liquid at the height the floating fruit expect.
    const SceneObject* liquid = Model("MixingPot").FindChild("Water/Liquid");
    EXPECT_EQ(liquid->GetComponent<Renderer>()->DrawMaterial(0).Shader(), "Liquid");
    EXPECT_NEAR(liquid->GetComponent<Renderer>()->Bounds().Max().y, 0.72f, 0.005f);
    // A fruit's own node draws the fruit, so the first mesh found on it is its body.
    for (const char* fruit : {"Apple", "Orange", "Strawberry", "GoldenPear", "OrangeSlice", "Cherry", "Lemon",
                              "LemonSlice", "Blueberry"})
        EXPECT_NE(Model(fruit).GetComponent<Renderer>(), nullptr) << fruit;
}

TEST_F(FarmModels, ThePotsBodyIsOneShadowCaster) {
    // Parts cast one blob shadow together only when they share a parent: the pot's floor,
    // staves, bands and handles hang straight under the model's root.
    const SceneObject& pot = Model("MixingPot");
    for (const char* name : {"Floor_1", "Floor_14", "Stave1", "Stave14", "Band1_1", "Band3_14", "Rivet3_4",
                             "HandleLeft", "HandleRight"}) {
        const SceneObject* part = pot.FindChild(name);
        ASSERT_NE(part, nullptr) << name;
        EXPECT_EQ(part->GetTransform().Parent(), &pot.GetTransform()) << name;
        EXPECT_NE(part->GetComponent<Renderer>(), nullptr) << name;
    }
}

TEST_F(FarmModels, ThePotsBodyLeavesTheLiquidsDiscOpen) {
    // Whatever of the body lay across the opening under the liquid would be hidden, yet drawn
    // over the pot's opening in every close-up: the floor and the bands are rings.
    const SceneObject& pot = Model("MixingPot");
    const SceneObject* liquid = pot.FindChild("Water/Liquid");
    ASSERT_NE(liquid, nullptr);
    const float opening = liquid->GetComponent<Renderer>()->LocalBounds().Size().x * 0.5f * 0.9f;
    int parts = 0;
    for (const Transform* child : pot.GetTransform().Children()) {
        const SceneObject& part = child->Owner();
        const auto* renderer = part.GetComponent<Renderer>();
        if (!renderer) continue;
        ++parts;
        glm::mat4 place = child->LocalMatrix();
        for (const glm::vec3& p : renderer->Mesh().positions) {
            glm::vec3 at(place * glm::vec4(p, 1.0f));
            EXPECT_GE(glm::length(glm::vec2(at.x, at.z)), opening) << part.Name();
        }
    }
    EXPECT_GE(parts, 14 * 5);  // the staves, the floor's and three bands' pieces
}

TEST_F(FarmModels, TheGalleryShowsEveryModelWithoutAnError) {
    Scene scene;
    SceneLoader(&assets, &templates).LoadFile(scene, kGallery);
    EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
    ASSERT_NE(Camera::Main(scene), nullptr);
    for (const std::string& name : ModelFiles())
        EXPECT_NE(scene.Find(name), nullptr) << "the gallery has no " << name;
    scene.Teardown();
}

// The files are in the form the scene writer gives, so tools can rewrite them unchanged.
TEST_F(FarmModels, FilesAreInTheWrittenForm) {
    SceneWriter writer(&templates);
    for (const std::string& name : ModelFiles()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(writer.WriteTemplate(Model(name)),
                  Files::ReadAllText(kModels + "/" + name + TemplateLibrary::kSuffix));
    }
    Scene scene;
    auto tops = SceneLoader(&assets, &templates).LoadFile(scene, kGallery);
    EXPECT_EQ(writer.WriteScene(tops), Files::ReadAllText(kGallery));
    scene.Teardown();
}
