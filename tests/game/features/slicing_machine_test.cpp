/*
 * Plays the slicing machine in a running farm scene, from the button being offered to the fruit
 * coming back. The character walks to the station with or without a fruit in hand, and a tap on
 * the shared interaction button starts the timed scene. During it the machine holds the fruit, the
 * camera and the joystick, and the tests check that each is given back, and when. Times are
 * measured from the tap.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/features/slicing_machine.hpp"
#include "game/items/fruit/fruit_view.hpp"
#include "platform/render/material.hpp"
#include "platform/render/skinned_mesh_renderer.hpp"
#include "tests/game/features/event_recorder.hpp"
#include "tests/game/features/stations_fixture.hpp"

using namespace OrchardlyTest;
using Internal::Scripts::Fruit::FruitView;

namespace {

constexpr glm::vec2 kTowardsSlicer{-1.0f, 0.0f};

// The scene's length by its beats: the lever's pull runs alongside the blade.
double SceneSecondsByBeats() {
    using Beats = SlicingMachine::Beats;
    // The two run side by side, so the longer one counts and not their sum. With a blade of 2 s
    // and a lever of 0.5 + 1 s, for example, this gives 2 s, not 3.5.
    const double blade = std::max(Beats::kSlicing, Beats::kLeverDown + Beats::kLeverUp);
    return Beats::kIntakeMove + Beats::kIntakePause + Beats::kToBlade + blade + Beats::kToFinish +
           Beats::kFinishPause + Beats::kBack;
}

}  // namespace

TEST(SlicingMachineTest, TheButtonShowsOnlyForAnUnrefinedFruitOfTheMachinesType) {
    StationsFixture farm;
    farm.Walk(kTowardsSlicer);
    EXPECT_FALSE(farm.ButtonShown("CommonInteractionButton")) << "empty hand";

    struct Case {
        const char* fruit;
        bool refined;
        bool shown;
    };
    // Each wrong case fails for one reason: the second orange is already refined, and the apple is
    // raw but of another type.
    for (const Case& c :
         {Case{"Orange", false, true}, Case{"Orange", true, false}, Case{"Apple", false, false}}) {
        Platform::SceneObject& fruit = farm.MakeFruit(c.fruit);
        fruit.GetComponent<FruitView>()->isRefine = c.refined;
        farm.Give(fruit);
        // One frame lets the button follow what the hand now holds.
        farm.Context().Step();
        EXPECT_EQ(farm.ButtonShown("CommonInteractionButton"), c.shown)
            << c.fruit << " refined " << c.refined;
        // The fruit goes and a frame passes before the next one is given, so no case starts with
        // the last one's fruit in hand.
        farm.GetScene().Destroy(fruit);
        farm.Context().Step();
    }
    EXPECT_TRUE(farm.Logs().Errors().empty());
}

TEST(SlicingMachineTest, SlicingHandsBackTheSameFruitRefinedAndTheCameraWhereItWas) {
    StationsFixture farm;
    // Recording starts before the tap, so an event raised too early would be counted too.
    EventRecorder sliced(farm.GetScene(), farm.Assets(), EventGuids::kOrangeSliced);
    Platform::SceneObject& orange = farm.MakeFruit("Orange");
    farm.Give(orange);
    farm.Walk(kTowardsSlicer);
    farm.Context().RunFor(1.0);  // the follow camera settles
    ASSERT_TRUE(farm.ButtonShown("CommonInteractionButton"));
    const glm::vec3 cameraBefore = farm.MainCamera().GetTransform().Position();
    const glm::quat cameraTurnBefore = farm.MainCamera().GetTransform().Rotation();

    ASSERT_TRUE(farm.Input().TapButton("CommonInteractionButton"));
    const double tapped = farm.Now();
    EXPECT_FALSE(farm.Hand().HasCurrent());
    EXPECT_FALSE(farm.CameraFollow().Enabled());
    EXPECT_FALSE(farm.GetScene().Find("Canvas/Joystick")->ActiveSelf());

    farm.Context().RunFor(6.2);  // the slices have fallen apart, the camera looks at them
    EXPECT_EQ(sliced.Count(), 0u) << "the fruit isn't handed back yet";
    Platform::SceneObject* slices = farm.Slicer().SlicingFruit();
    ASSERT_NE(slices, nullptr);
    EXPECT_LT(slices->GetTransform().LocalPosition().z, -0.16f);
    // The slices on show are a separate object. The orange itself waits under the spawn point,
    // which is why the very same object can be handed back later.
    EXPECT_EQ(orange.GetTransform().Parent(),
              &farm.GetScene().Find("SlicerStation/SpawnFruit")->GetTransform());

    // Stops in the frame that switches the follow on, before it can move the camera and blur the
    // comparison below.
    farm.StepUntil([&] { return farm.CameraFollow().Enabled(); }, 12.0);
    const double took = farm.Now() - tapped;
    // The fixed figure pins the length itself, and the next check ties it to the beats table.
    // Changing a beat that alters the total therefore means changing this number too.
    EXPECT_NEAR(took, 9.0, 0.03);
    EXPECT_NEAR(took, SceneSecondsByBeats(), 0.03) << "the beats table is the scene";
    // The follow was switched back on in this frame and hasn't moved the camera yet.
    const glm::vec3 cameraAfter = farm.MainCamera().GetTransform().Position();
    EXPECT_NEAR(glm::distance(cameraAfter, cameraBefore), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1. Its
    // absolute value is compared.
    EXPECT_NEAR(std::abs(glm::dot(farm.MainCamera().GetTransform().Rotation(), cameraTurnBefore)), 1.0f,
                1e-5f);

    ASSERT_TRUE(farm.Hand().HasCurrent());
    EXPECT_EQ(farm.Hand().Current.Value().Get(), &orange);
    ASSERT_EQ(sliced.Count(), 1u) << "raised once, as the sliced fruit is handed back";
    // The fruit is back in hand about a second before the camera follows again, at 8 s against 9
    // s.
    EXPECT_NEAR(sliced.Times()[0] - tapped, 8.0, 0.05);
    FruitView* fruit = nullptr;
    ASSERT_TRUE(farm.Hand().TryGetFruit(fruit));
    EXPECT_TRUE(fruit->isRefine);
    ASSERT_NE(fruit->CurrentView(), nullptr);
    EXPECT_EQ(fruit->CurrentView()->Name(), "OrangeCut");
    EXPECT_TRUE(farm.GetScene().Find("Canvas/Joystick")->ActiveSelf());

    farm.Context().RunFor(0.5);
    EXPECT_EQ(farm.Slicer().SlicingFruit(), nullptr) << "the slices fade and go";
    auto* body = farm.GetCharacter().Owner().GetComponentInChildren<Platform::SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->Material().Alpha(), 1.0f) << "the character is fully back";
    EXPECT_FALSE(farm.ButtonShown("CommonInteractionButton")) << "a refined fruit gets no second slice";
    EXPECT_TRUE(farm.Logs().Errors().empty());
}
