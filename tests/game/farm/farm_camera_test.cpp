// What the shipped farm's follow camera shows: the play framed under the HUD at the start, and
// none of the minigames' staged rigs from anywhere the farmer can stand, on any screen shape.

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "game/characters/camera_movement.hpp"
#include "game/characters/character.hpp"
#include "game/features/plant_slots/plant_slot.hpp"
#include "game/features/plant_slots/plant_view.hpp"
#include "game/minigames/minigame_base.hpp"
#include "game/register_types.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/core/bounds.hpp"
#include "platform/core/files.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "platform/scene_data/template_library.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen.hpp"
#include "tests/game/support/farm_fixture.hpp"
#include "tests/game/support/shipped_game.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// The shipped farm as the program loads it (the profile first), on a screen of the given size.
class FarmOnScreen {
public:
    FarmOnScreen(int width, int height) : _game(_data.Path(), kFrame, {width, height}) { Context().Step(2); }

    Platform::Scene& Scene() { return _game.Scene(); }
    KestrelTest::SceneContext& Context() { return _game.Context(); }
    Platform::TemplateLibrary& Templates() { return _game.Templates(); }
    Platform::Camera& Camera() { return *Platform::Camera::Main(Scene()); }
    Platform::Transform& Farmer() {
        return Scene().FindComponent<Internal::Scripts::Characters::Character>()->GetTransform();
    }

    /// Puts the farmer at a spot and the follow camera where it settles over him.
    void StandAt(const glm::vec3& spot) {
        Farmer().SetPosition(spot);
        auto* follow = Camera().GetComponent<::CameraMovement>();
        Camera().GetTransform().SetPosition(follow->GetCameraPointWithDefaultOffset(Farmer()));
    }

private:
    KestrelTest::TempFolder _data;
    OrchardlyTest::ShippedGame _game;
};

std::array<glm::vec3, 8> Corners(const Platform::Bounds& box) {
    glm::vec3 lo = box.Min(), hi = box.Max();
    return {glm::vec3{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z},
            {lo.x, lo.y, hi.z},          {hi.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}};
}

bool InStagedRig(const Platform::Transform& node, const Platform::SceneObject& top) {
    for (const Platform::Transform* at = &node; at && &at->Owner() != &top; at = at->Parent())
        if (at->Owner().GetComponent<Internal::Scripts::MiniGames::MinigameBase>()) return true;
    return false;
}

/// The box around everything an object draws on the farm (its inactive parts too, if asked),
/// leaving out a plant's staged rig unless the object is the rig.
Platform::Bounds DrawnBounds(const Platform::SceneObject& object, bool includeInactive) {
    Platform::Bounds all;
    bool first = true;
    for (auto* renderer : object.GetComponentsInChildren<Platform::Renderer>(includeInactive)) {
        if (InStagedRig(renderer->GetTransform(), object)) continue;
        if (first)
            all = renderer->Bounds();
        else
            all.Encapsulate(renderer->Bounds());
        first = false;
    }
    return all;
}

/// Whether one side of the camera's view volume leaves the whole box out (clip space:
/// -w <= x, y, z <= w inside).
bool OutsideView(const Platform::Camera& camera, const Platform::Bounds& box) {
    glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    std::array<glm::vec4, 8> clip;
    std::array<glm::vec3, 8> corners = Corners(box);
    for (int i = 0; i < 8; ++i)
        clip[i] = viewProjection * glm::vec4(corners[i], 1.0f);
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f})
            if (std::all_of(clip.begin(), clip.end(),
                            [&](const glm::vec4& c) { return sign * c[axis] > c.w; }))
                return true;
    return false;
}

struct ScreenBox {
    float left, right, bottom, top;  // pixels, y up
};

ScreenBox OnScreen(const Platform::Camera& camera, const Platform::Bounds& box) {
    ScreenBox out{1e9f, -1e9f, 1e9f, -1e9f};
    for (const glm::vec3& corner : Corners(box)) {
        glm::vec3 p = camera.WorldToScreenPoint(corner);
        out.left = std::min(out.left, p.x);
        out.right = std::max(out.right, p.x);
        out.bottom = std::min(out.bottom, p.y);
        out.top = std::max(out.top, p.y);
    }
    return out;
}

/// The lowest edge of the HUD along the top of the farm's screen, in pixels from the bottom.
float HudBandBottom(Platform::Scene& scene) {
    float bottom = 1e9f;
    int found = 0;
    for (const char* path : {"Canvas/CoinBalance", "Canvas/TutorialOverlay/Hint", "Canvas/NicknameTag",
                             "Canvas/SettingsGear", "Canvas/ShopOverlay/Cart"}) {
        Platform::SceneObject* element = scene.Find(path);
        if (!element || !element->ActiveInHierarchy()) continue;
        auto* rect = element->GetComponent<Platform::RectTransform>();
        if (!rect) continue;
        for (const glm::vec3& corner : rect->WorldCorners())
            bottom = std::min(bottom, corner.y);
        ++found;
    }
    EXPECT_GE(found, 2) << "the balance and the hint head the farm's screen";
    return bottom;
}

TEST(FarmCamera, AtTheStartOfAPortraitScreenTheStationsStandBelowTheHudAndTheFarmerLow) {
    FarmOnScreen farm(1080, 1920);
    Platform::Camera& camera = farm.Camera();
    const float hud = HudBandBottom(farm.Scene());
    ASSERT_LT(hud, 1920.0f * 0.9f);
    ASSERT_GT(hud, 1920.0f * 0.5f);
    // The stations and the two trees the tutorial walks to first: whole on the screen, none
    // under the HUD or cut by an edge.
    for (const char* name : {"SlicingMachine", "Pot", "ExperimentTable", "AppleSlot", "OrangeSlot",
                             "AppleBox", "OrangeBox", "StrawberrySlot", "EmptySlot"}) {
        Platform::SceneObject* station = farm.Scene().Find(name);
        ASSERT_NE(station, nullptr) << name;
        ScreenBox box = OnScreen(camera, DrawnBounds(*station, false));
        EXPECT_LT(box.top, hud) << name << " reaches under the HUD";
        EXPECT_GT(box.bottom, 0.0f) << name;
        EXPECT_GT(box.left, 0.0f) << name << " is cut by the left edge";
        EXPECT_LT(box.right, 1080.0f) << name << " is cut by the right edge";
    }
    // The farmer stands in the lower part of the screen, looking up the farm to the stations.
    ScreenBox farmer = OnScreen(camera, DrawnBounds(farm.Farmer().Owner(), false));
    EXPECT_LT(farmer.top, 1920.0f * 0.4f);
    EXPECT_GT(farmer.bottom, 1920.0f * 0.1f);
    ScreenBox pot = OnScreen(camera, DrawnBounds(*farm.Scene().Find("Pot"), false));
    EXPECT_GT(pot.bottom, farmer.top);
}

struct Shape {
    int width, height;
};

TEST(FarmCamera, NoStagedRigIsInViewFromAnywhereOnTheFarmOnAnyScreenShape) {
    for (Shape shape : {Shape{1080, 1920}, Shape{1080, 2400}, Shape{1920, 1080}, Shape{2400, 1080}}) {
        FarmOnScreen farm(shape.width, shape.height);
        // The golden pear tree's rig too, as the experiment's seedling plants it.
        Platform::SceneObject* bed = farm.Scene().Find("EmptySlot/Bed/PlantPoint");
        const Platform::SceneObject* pear = farm.Templates().Find("GoldenPearTreePlant");
        ASSERT_NE(bed, nullptr);
        ASSERT_NE(pear, nullptr);
        farm.Scene().Instantiate(*pear, &bed->GetTransform());
        // And in each bed the shop sells, whose rigs stand at spots of their own.
        for (const char* name : {"ExtraSlot1", "ExtraSlot2", "ExtraSlot3", "ExtraSlot4"}) {
            auto* slot = farm.Scene().Find(name)->GetComponent<::PlantSlot>();
            ASSERT_NE(slot, nullptr) << name;
            slot->ReplacePlant(
                farm.Templates().Get<Internal::Scripts::Items::Plants::PlantView>("GoldenPearTreePlant"));
        }
        farm.Context().Step();
        std::vector<const Platform::SceneObject*> rigs;
        for (Platform::SceneObject* root : farm.Scene().RootObjects())
            for (auto* minigame :
                 root->GetComponentsInChildren<Internal::Scripts::MiniGames::MinigameBase>(true))
                rigs.push_back(&minigame->Owner());
        ASSERT_EQ(rigs.size(), 8u);
        // The fenced ground the farmer can walk, corners and middle (the bought beds' columns
        // too).
        for (float x : {-9.4f, -5.4f, 0.0f, 5.4f, 9.4f})
            for (float z : {-2.4f, 0.0f, 5.0f, 10.0f, 17.4f}) {
                farm.StandAt({x, 0.0f, z});
                for (const Platform::SceneObject* rig : rigs)
                    EXPECT_TRUE(OutsideView(farm.Camera(), DrawnBounds(*rig, true)))
                        << rig->GetTransform().Parent()->Owner().Name() << "'s rig is in view on a "
                        << shape.width << "x" << shape.height << " screen with the farmer at " << x << ", "
                        << z;
            }
    }
}

}  // namespace
