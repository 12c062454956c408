// The farm the player opens: assets/scenes/farm.scene.json with everything below assets/.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "game/characters/character.hpp"
#include "game/features/plant_slots/fruit_box.hpp"
#include "game/features/plant_slots/plant_slot.hpp"
#include "game/features/plant_slots/plant_view.hpp"
#include "game/features/recipes/recipes_book.hpp"
#include "game/items/fruit/fruit_creator.hpp"
#include "game/minigames/push/guard_motion.hpp"
#include "game/register_types.hpp"
#include "game/ui/interactables/interactable_base.hpp"
#include "game/ui/interaction_button.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/core/files.hpp"
#include "platform/input/input_script.hpp"
#include "platform/json/json.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "platform/scene_data/template_library.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/joystick.hpp"
#include "tests/game/support/farm_fixture.hpp"
#include "tests/game/support/shipped_game.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using Internal::Scripts::Characters::Character;
using Internal::Scripts::Items::Plants::PlantView;
using Internal::Scripts::PlantSlots::FruitBox;

constexpr double kFrame = 1.0 / 60.0;

/// The shipped farm, loaded as the program loads it, with the profile saving into a temporary
/// folder.
class ShippedFarm {
public:
    ShippedFarm() { _input = std::make_unique<Platform::InputScript>(Scene(), kFrame); }

    Platform::Scene& Scene() { return _game.Scene(); }
    Platform::LogCapture& Logs() { return _game.Context().Logs(); }
    Platform::InputScript& Input() { return *_input; }
    Platform::AssetDatabase& Assets() { return _game.Assets(); }

    Platform::SceneObject& Character() {
        return Scene().FindComponent<::Internal::Scripts::Characters::Character>()->Owner();
    }

    Platform::Button* ButtonOver(const Platform::SceneObject& station) {
        return OrchardlyTest::ButtonOver(Scene(), station);
    }

    /// Steers with the joystick towards the point until `arrived` holds or the character is
    /// there; false when neither happened within `seconds`.
    template <class Arrived>
    bool Steer(glm::vec3 goal, Arrived arrived, double seconds = 20.0) {
        auto& joystick = *Scene().FindComponent<Platform::Joystick>();
        bool held = false, there = false;
        double until = Scene().GetTime().TimeSinceStart() + seconds;
        while (!arrived() && Scene().GetTime().TimeSinceStart() < until) {
            glm::vec3 offset = goal - Character().GetTransform().Position();
            offset.y = 0;
            if (glm::length(offset) < 0.2f) {
                there = true;
                break;
            }
            glm::vec2 axes = glm::normalize(glm::vec2(offset.x, offset.z));
            if (held) {
                Input().MoveJoystick(axes);
            } else {
                Input().GrabJoystick(joystick, axes);
                held = true;
            }
            Input().Frames(1);
        }
        if (held) Input().ReleaseJoystick();
        return there || arrived();
    }

private:
    KestrelTest::TempFolder _data;
    OrchardlyTest::ShippedGame _game{_data.Path(), kFrame};
    std::unique_ptr<Platform::InputScript> _input;
};

TEST(ShippedFarm, LoadsAndRunsWithoutAnErrorLine) {
    ShippedFarm farm;
    farm.Input().Frames(120);
    EXPECT_TRUE(farm.Logs().Errors().empty()) << farm.Logs().Errors().front();
}

TEST(ShippedFarm, HoldsTheFourSlotsWithTheirPlantsAndBoxes) {
    ShippedFarm farm;
    farm.Input().Frames(1);
    struct Expected {
        const char* slot;
        const char* plant;  // empty: waits for a seedling
    };
    const Expected slots[] = {{"AppleSlot", "AppleTreePlant"},
                              {"OrangeSlot", "OrangeTreePlant"},
                              {"StrawberrySlot", "StrawberryBushPlant"},
                              {"EmptySlot", ""}};
    std::vector<const FruitBox*> boxes;
    for (const Expected& expected : slots) {
        SCOPED_TRACE(expected.slot);
        Platform::SceneObject* object = farm.Scene().Find(expected.slot);
        ASSERT_NE(object, nullptr);
        auto* slot = object->GetComponent<::PlantSlot>();
        ASSERT_NE(slot, nullptr);
        ASSERT_NE(slot->FruitBox(), nullptr);
        boxes.push_back(slot->FruitBox());
        if (*expected.plant) {
            ASSERT_NE(slot->CurrentView(), nullptr);
            EXPECT_EQ(slot->CurrentView()->Owner().Name(), expected.plant);
            EXPECT_NE(slot->CurrentView()->Minigame(), nullptr);
        } else {
            EXPECT_EQ(slot->CurrentView(), nullptr);
        }
    }
    // Each slot drops into its own box.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_NE(boxes[i], boxes[j]);
}

TEST(ShippedFarm, EveryStationIsReachedThroughTheJoystickFromTheStart) {
    ShippedFarm farm;
    farm.Input().Frames(1);
    glm::vec3 start = farm.Character().GetTransform().Position();
    std::vector<Platform::SceneObject*> stations;
    for (Platform::SceneObject* root : farm.Scene().RootObjects())
        for (auto* station : root->GetComponentsInChildren<Internal::Scripts::Items::InteractableBase>())
            stations.push_back(&station->Owner());
    ASSERT_GE(stations.size(), 8u);  // four slots, four boxes, three plants (and the stations)
    for (Platform::SceneObject* station : stations) {
        SCOPED_TRACE(station->Name());
        // Back to the start each time, so each station is reached from there.
        ASSERT_TRUE(farm.Steer(start, [] { return false; }));
        auto inZone = [&] {
            auto list =
                farm.Scene().FindComponent<Character>()->InteractionsController()->CurrentInteractables();
            for (auto* entry : list)
                if (auto* base = dynamic_cast<Internal::Scripts::Items::InteractableBase*>(entry);
                    base && &base->Owner() == station)
                    return true;
            return false;
        };
        glm::vec3 target = station->GetTransform().Position();
        // Up the path in the middle, then across to the station.
        farm.Steer({0, 0, target.z - 0.5f}, inZone);
        EXPECT_TRUE(farm.Steer(target, inZone)) << "not reached: " << station->Name();
    }
    for (const std::string& error : farm.Logs().Errors())
        ADD_FAILURE() << error;
}

// The fences and the gate close the farm: pushed for ten seconds at a time towards the gate at
// the path's end, its corners and every other side, the character stays inside.
TEST(ShippedFarm, TheCharacterCannotWalkOffTheFarm) {
    ShippedFarm farm;
    farm.Input().Frames(1);
    const glm::vec2 pushes[] = {{0, -1}, {0.25f, -1}, {-0.25f, -1}, {0.7f, -0.7f}, {-0.7f, -0.7f},
                                {-1, 0}, {1, 0},      {0, 1},       {0.7f, 0.7f},  {-0.7f, 0.7f}};
    auto& joystick = *farm.Scene().FindComponent<Platform::Joystick>();
    for (const glm::vec2& push : pushes) {
        SCOPED_TRACE(testing::Message() << "push " << push.x << ", " << push.y);
        // From the start by the gate each time, one steady push.
        ASSERT_TRUE(farm.Steer({0, 0, 0}, [] { return false; }));
        farm.Input().GrabJoystick(joystick, push);
        float lowestZ = 1e9f, widestX = 0, highestZ = -1e9f;
        for (int frame = 0; frame < 600; ++frame) {
            farm.Input().Frames(1);
            glm::vec3 at = farm.Character().GetTransform().Position();
            lowestZ = std::min(lowestZ, at.z);
            highestZ = std::max(highestZ, at.z);
            widestX = std::max(widestX, std::abs(at.x));
        }
        farm.Input().ReleaseJoystick();
        // Inside the fences: x within +-10 m (room for the bought beds), z between the front
        // (-3 m) and the back (18 m).
        EXPECT_GT(lowestZ, -3.0f);
        EXPECT_LT(highestZ, 18.0f);
        EXPECT_LT(widestX, 10.0f);
        if (push.y < -0.5f) {
            EXPECT_LT(lowestZ, -2.0f) << "walked up to the front fence";
        }
    }
    for (const std::string& error : farm.Logs().Errors())
        ADD_FAILURE() << error;
}

TEST(ShippedFarm, EachBoxCatchesItsHarvestDroppedHalfASecondApart) {
    ShippedFarm farm;
    farm.Input().Frames(1);
    for (const char* name : {"AppleSlot", "OrangeSlot", "StrawberrySlot"}) {
        SCOPED_TRACE(name);
        auto* slot = farm.Scene().Find(name)->GetComponent<::PlantSlot>();
        FruitBox& box = *slot->FruitBox();
        // What the plant's minigame hands the box on a harvest of three.
        box.SpawnFruit(slot->CurrentView()->Minigame()->GetFruitTemplate(), 3);
        std::vector<std::size_t> counts;
        for (int i = 0; i < 3; ++i) {
            counts.push_back(box.InBoxFruits.size());
            farm.Input().Frames(30);  // 0.5 s
        }
        EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 3}));
        farm.Input().Frames(180);
        // They come to rest inside the crate, in front of the slot.
        glm::vec3 centre = box.GetTransform().Position();
        for (auto& fruit : box.InBoxFruits) {
            glm::vec3 at = fruit->GetTransform().Position() - centre;
            EXPECT_LT(std::abs(at.x), 0.54f);
            EXPECT_LT(std::abs(at.z), 0.39f);
            EXPECT_GT(at.y, 0.0f);
            EXPECT_LT(at.y, 0.6f);
        }
    }
    for (const std::string& error : farm.Logs().Errors())
        ADD_FAILURE() << error;
}

/// A component's fields in one of the farm's templates (assets/farm/game/templates), found on
/// the template's object at `path`.
Platform::Json TemplateComponent(const std::string& name, const std::string& path, const std::string& type) {
    Platform::Json object =
        Platform::ParseJson(Platform::Files::ReadAllText(OrchardlyTest::FarmFixture::SourcePath(
            "assets/farm/game/templates/" + name + ".template.json")))["root"];
    std::size_t start = path.find('/');
    while (start != std::string::npos) {
        std::size_t slash = path.find('/', start + 1);
        std::string child =
            path.substr(start + 1, slash == std::string::npos ? std::string::npos : slash - start - 1);
        Platform::Json next;
        for (const Platform::Json& candidate : object.value("children", Platform::Json::array()))
            if (candidate.value("name", "") == child) next = candidate;
        object = next;
        start = slash;
    }
    for (const Platform::Json& component : object.value("components", Platform::Json::array()))
        if (component.value("_type", "") == type) return component;
    ADD_FAILURE() << name << ": " << path << " has no " << type;
    return {};
}

/// The asset file name a renderer's first material comes from, without its folder.
std::string MaterialFile(const Platform::SceneObject* part) {
    if (!part) return "(no part)";
    auto* renderer = part->GetComponent<Platform::MeshRenderer>();
    if (!renderer) return "(no renderer)";
    std::string file = renderer->SharedMaterial() ? renderer->SharedMaterial()->SourceFile() : "";
    return file.substr(file.find_last_of('/') + 1);
}

// The stations and the push minigame's guard are the model library's: each station drives the
// named parts of its model (the lever it pulls, the views its camera goes to, the dish it tests
// on), and the parts wear the library's materials.
TEST(ShippedFarm, StationsAndTheGuardAreTheModelLibrarysModels) {
    ShippedFarm farm;
    farm.Input().Frames(1);
    struct Link {
        const char* templateName;  // the station's template in the farm
        const char* object;        // the object in it that holds the component
        const char* component;
        const char* field;
        const char* path;  // where the field points: a part of the copied model
    };
    const Link links[] = {
        {"FarmSlicingMachine", "FarmSlicingMachine", "SlicingMachine", "lever",
         "FarmSlicingMachine/Model/Lever"},
        {"FarmSlicingMachine", "FarmSlicingMachine", "SlicingMachine", "spawnFruitPosition",
         "FarmSlicingMachine/Model/Funnel/Intake"},
        {"FarmSlicingMachine", "FarmSlicingMachine", "SlicingMachine", "startPosition",
         "FarmSlicingMachine/Model/IntakeView"},
        {"FarmSlicingMachine", "FarmSlicingMachine", "SlicingMachine", "slicingPosition",
         "FarmSlicingMachine/Model/Slicing"},
        {"FarmExperimentTable", "FarmExperimentTable", "Experemental", "point",
         "FarmExperimentTable/Model/TableView"},
        {"FarmExperimentTable", "FarmExperimentTable", "Experemental", "win",
         "FarmExperimentTable/Model/Specimen/Win"},
        {"FarmExperimentTable", "FarmExperimentTable/Pipette", "Pipette", "water",
         "FarmExperimentTable/Pipette/Body/Water"},
        {"FarmMixingPot", "FarmMixingPot", "PotMinigame", "mixer", "FarmMixingPot/Model/Stick"},
        {"FarmMixingPot", "FarmMixingPot", "PotMinigame", "water", "FarmMixingPot/Model/Water"},
        {"FarmMixingPot", "FarmMixingPot", "PotMinigame", "position", "FarmMixingPot/Model/PotView"},
        {"FarmPushMinigame", "FarmPushMinigame/Saw", "Saw", "_meshRenderer",
         "FarmPushMinigame/Saw/Model/Blade:MeshRenderer"},
        {"FarmPushMinigame", "FarmPushMinigame/Guard", "GuardMotion", "_strike",
         "FarmPushMinigame/Guard/Model/Body/ArmRight:Animation"},
    };
    for (const Link& link : links) {
        SCOPED_TRACE(std::string(link.object) + "." + link.field);
        EXPECT_EQ(TemplateComponent(link.templateName, link.object, link.component).value(link.field, ""),
                  link.path);
    }
    // Each template copies its model: the library's look, not a stand-in of the station's own.
    for (const auto& [name, model] :
         {std::pair{"FarmSlicingMachine", "SlicingMachine"}, {"FarmExperimentTable", "ExperimentTable"}}) {
        Platform::Json root =
            Platform::ParseJson(Platform::Files::ReadAllText(OrchardlyTest::FarmFixture::SourcePath(
                std::string("assets/farm/game/templates/") + name + ".template.json")))["root"];
        bool copied = false;
        for (const Platform::Json& child : root["children"])
            copied = copied || (child.value("template", "") == model && child.value("name", "") == "Model");
        EXPECT_TRUE(copied) << name;
    }
    EXPECT_EQ(farm.Scene().Find("SlicingMachine")->FindChild("Hopper"), nullptr);  // the grey box's part
    const Platform::SceneObject& slicer = *farm.Scene().Find("SlicingMachine");
    const Platform::SceneObject& table = *farm.Scene().Find("ExperimentTable");
    EXPECT_EQ(MaterialFile(slicer.FindChild("Model/Body")), "MachineBody.asset.json");  // the teal body
    EXPECT_NE(slicer.FindChild("Model/Funnel/Hopper"), nullptr);
    for (const char* prop : {"Model/Book", "Model/Rack", "Model/Holder"})
        EXPECT_NE(table.FindChild(prop), nullptr) << prop;
    // The guard of the orange tree's minigame: the library's, in his red coat.
    Platform::SceneObject* guard = nullptr;
    for (Platform::SceneObject* root : farm.Scene().RootObjects())
        for (auto* motion : root->GetComponentsInChildren<Internal::Scripts::MiniGames::GuardMotion>(true))
            guard = &motion->Owner();
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(MaterialFile(guard->FindChild("Model/Body/Torso")), "GuardCoat.asset.json");
    // He sits on the ground: the stump's foot level with the grass under him.
    EXPECT_NEAR(guard->FindChild("Model/Stump")->GetTransform().Position().y, 0.22f, 0.01f);
    for (const std::string& error : farm.Logs().Errors())
        ADD_FAILURE() << error;
}

TEST(ShippedFarm, FruitAndRecipesAreTheShippedOnes) {
    ShippedFarm farm;
    // The farm's book (the one its pot consults).
    const Internal::Scripts::Features::Recipes::RecipesBook* book = nullptr;
    for (auto* candidate : farm.Assets().All<Internal::Scripts::Features::Recipes::RecipesBook>())
        if (candidate->SourceFile().ends_with("farm/game/data/recipes_book.asset.json")) book = candidate;
    ASSERT_NE(book, nullptr);
    ASSERT_FALSE(book->Items.empty());
    const auto& first = book->Items.front()->RequiredFruits;
    ASSERT_EQ(first.size(), 2u);
    // {sliced orange, apple}: the orange is sliceable by the Slicing refiner, the apple plain.
    EXPECT_TRUE(first[0]->RefiningMethod().ShouldRefine());
    EXPECT_FALSE(first[1]->RefiningMethod().ShouldRefine());
    // Their looks are the model library's, named from the asset files.
    EXPECT_EQ(first[0]->DefaultView().Name(), "OrangeView");
    EXPECT_TRUE(first[0]->DefaultView());
    EXPECT_EQ(first[0]->RefiningMethod().RefinedView().Name(), "OrangeSlicedView");
    EXPECT_EQ(first[1]->DefaultView().Name(), "AppleView");
}

}  // namespace
