/*
 * Drives the showcase components by simulated frames and checks what they leave on transforms,
 * labels, images, materials and particles. A test either builds its objects in code or loads them
 * from inline JSON, where components refer to one another by text such as "Panel:Image". Input
 * goes in through the input script or direct calls, then time is stepped, then results are read,
 * since a component's effect may show only once a frame has run. The expected numbers follow from
 * the durations, speeds and limits given in the scene text or the test body.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/epsilon.hpp>

#include "app/showcase/countdown_timer.hpp"
#include "app/showcase/liquid_stirrer.hpp"
#include "app/showcase/material_fade.hpp"
#include "app/showcase/register_showcase_types.hpp"
#include "app/showcase/stand_in_mover.hpp"
#include "app/showcase/tap_counter.hpp"
#include "app/showcase/world_anchor.hpp"
#include "platform/animation/animator.hpp"
#include "platform/input/input_script.hpp"
#include "platform/input/pointer_input.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_label.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/ui_builder.hpp"

using namespace Platform;
using namespace Showcase;
using KestrelTest::SceneContext;
using KestrelTest::UiBuilder;

namespace {

// Members are built in the order declared, and each later one needs an earlier one: the scene
// comes from the context, the builder and the input script take the scene, and the canvas comes
// from the builder. Moving one up would bind it to something not yet built.
class ShowcaseTest : public ::testing::Test {
protected:
    // Runs after the members exist but before the test body, so the types are known by the time
    // Load meets their "_type" names.
    ShowcaseTest() { RegisterShowcaseTypes(); }
    SceneContext context;
    Scene& scene = context.GetScene();
    UiBuilder ui{scene};
    Canvas& canvas = ui.MakeCanvas();
    InputScript input{scene};

    void Load(const std::string& text) { SceneLoader().Load(scene, "test.scene.json", text); }
};

}  // namespace

TEST_F(ShowcaseTest, TheStandInWalksWithTheStickFacesItsWayAndStaysOnTheGround) {
    Joystick& stick = ui.MakeJoystick(canvas, "Joystick", {0, -600}, {400, 400});
    SceneObject& standIn = scene.CreateObject("StandIn");
    auto& animator = standIn.AddComponent<Animator>();
    auto& mover = standIn.AddComponent<StandInMover>();
    mover.SetJoystick(&stick);
    // x may run from -1 to 1 and z from -1 to 5; only the upper x limit is reached in this test.
    mover.SetArea({-1, -1}, {1, 5});

    input.GrabJoystick("Joystick", {1, 0});
    input.Frames(10);  // 0.2 s at 2.5 units a second
    EXPECT_NEAR(standIn.GetTransform().Position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(standIn.GetTransform().Position().z, 0.0f, 1e-5f);
    EXPECT_TRUE(animator.GetBool("Run"));
    input.Frames(40);  // would reach x = 2.5: the ground ends at 1
    EXPECT_FLOAT_EQ(standIn.GetTransform().Position().x, 1.0f);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(standIn.GetTransform().Forward(), glm::vec3(1, 0, 0), 1e-3f)));

    // 60 frames of 0.02 s are 1.2 s, and 1.2 * 2.5 = 3 units along z, short of the limit of 5, so
    // this leg measures speed and not clamping.
    input.MoveJoystick({0, 1});
    input.Frames(60);
    EXPECT_NEAR(standIn.GetTransform().Position().z, 3.0f, 1e-3f);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(standIn.GetTransform().Forward(), glm::vec3(0, 0, 1), 1e-3f)));
    input.ReleaseJoystick();
    input.Frames(1);
    EXPECT_FALSE(animator.GetBool("Run"));
    glm::vec3 rest = standIn.GetTransform().Position();
    stick.Owner().SetActive(false);  // a hidden stick moves nothing
    input.Frames(5);
    EXPECT_EQ(standIn.GetTransform().Position(), rest);
}

TEST_F(ShowcaseTest, TheTimerCountsDownInMinutesAndSecondsAndFillsItsBar) {
    // Parts of a second round up: 69.01 reads as 70 s and 0.2 as 1 s, so a running timer doesn't
    // show 00:00 early. Minutes don't roll over into hours, so 3600 gives 60:00. Negative, NaN and
    // infinite input give 00:00.
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {{70, "01:10"}, {69.01, "01:10"}, {69, "01:09"},  {0.2, "00:01"},     {0, "00:00"},
                 {-5, "00:00"}, {3600, "60:00"},  {NAN, "00:00"}, {INFINITY, "00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(CountdownTimer::Format(c.seconds), c.text) << c.seconds;

    Load(R"({"objects": [{"name": "Panel", "components": [
        {"_type": "RectTransform"}, {"_type": "TextLabel"}, {"_type": "Image"},
        {"_type": "CountdownTimer", "_label": "Panel:TextLabel", "_bar": "Panel:Image", "_duration": 2}]}]})");
    auto* label = scene.Find("Panel")->GetComponent<TextLabel>();
    auto* bar = scene.Find("Panel")->GetComponent<Image>();
    // No frame has run yet: loading alone must put the full duration on the label and empty the
    // bar.
    EXPECT_EQ(label->Text(), "00:02");
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
    // 1.5 s are left, which round up to 00:02, while the bar shows the share elapsed: 0.5 / 2 =
    // 0.25.
    context.RunFor(0.5);
    EXPECT_EQ(label->Text(), "00:02");
    EXPECT_NEAR(bar->FillAmount(), 0.25f, 1e-4f);
    context.RunFor(1.0);
    EXPECT_EQ(label->Text(), "00:01");
    context.RunFor(0.6);  // ran out at 2 s: starts over
    EXPECT_EQ(label->Text(), "00:02");
    // 2.1 s have passed in total. The 0.1 s beyond the end carries into the new run, so the bar
    // stands at 0.1 / 2 = 0.05 and not at 0.
    EXPECT_NEAR(bar->FillAmount(), 0.05f, 1e-3f);
}

TEST_F(ShowcaseTest, AnAuthoredButtonCountsTapsOnItsLabelAndBurstsItsEffect) {
    // The rate is 0, so particles can come only from bursts and their number can be checked
    // exactly. The button reaches the counter by target and action name, and the counter reaches
    // its label and effect by reference text.
    Load(R"({"objects": [
      {"name": "Sparkles", "components": [{"_type": "ParticleEffect", "_burst": 10, "_rate": 0, "_duration": 0.2}]},
      {"name": "UI", "components": [{"_type": "RectTransform"}, {"_type": "Canvas"}], "children": [
        {"name": "Counter", "components": [{"_type": "RectTransform"}, {"_type": "TextLabel"}]},
        {"name": "Tap", "components": [
          {"_type": "RectTransform", "_sizeDelta": {"x": 200, "y": 200}},
          {"_type": "TapCounter", "_label": "UI/Counter:TextLabel", "_prefix": "Apples: ", "_burst": "Sparkles:ParticleEffect"},
          {"_type": "Button", "_onClick": [{"target": "UI/Tap:TapCounter", "action": "Count"}]}]}]}]})");
    auto* label = scene.Find("UI/Counter")->GetComponent<TextLabel>();
    auto* burst = scene.Find("Sparkles")->GetComponent<ParticleEffect>();
    auto* counter = scene.Find("UI/Tap")->GetComponent<TapCounter>();
    EXPECT_EQ(label->Text(), "Apples: 0");
    EXPECT_FALSE(burst->IsPlaying());
    context.Step();
    EXPECT_TRUE(input.TapButton("Tap"));
    EXPECT_TRUE(input.TapButton("Tap"));
    EXPECT_EQ(counter->Taps(), 2);
    EXPECT_EQ(label->Text(), "Apples: 2");
    context.Step();
    EXPECT_TRUE(burst->IsPlaying());
    // Two taps of 10 particles add up, so the second burst must not replace the first. This is an
    // ASSERT because the next line reads index 10, which one burst alone would not have.
    ASSERT_EQ(burst->Particles().size(), 20u);  // a burst for each tap, flying their own ways
    EXPECT_NE(burst->Particles()[0].velocity, burst->Particles()[10].velocity);
    // Long enough for the 20 earlier particles to be gone, so the last count holds the new burst
    // alone.
    context.RunFor(2.0);
    EXPECT_TRUE(input.TapButton("Tap"));  // a finished burst starts again
    context.Step();
    EXPECT_EQ(burst->Particles().size(), 10u);
}

TEST_F(ShowcaseTest, FadingChangesOnlyTheTargetsOwnMaterialsOverItsDuration) {
    // Body and Head lie under the fade's target and Crate lies outside it. The crate is there to
    // show that the fade stops at the target's own branch of the scene.
    Load(R"({"objects": [
      {"name": "StandIn", "components": [{"_type": "MaterialFade", "_target": "StandIn", "_fadedAlpha": 0.2, "_duration": 0.4}],
       "children": [
        {"name": "Body", "components": [{"_type": "SkinnedMeshRenderer", "_mesh": {"kind": 4}}]},
        {"name": "Head", "components": [{"_type": "MeshRenderer", "_mesh": {"kind": 2}}]}]},
      {"name": "Crate", "components": [{"_type": "MeshRenderer", "_mesh": {"kind": 1}}]}]})");
    auto* fade = scene.Find("StandIn")->GetComponent<MaterialFade>();
    auto* body = scene.Find("StandIn/Body")->GetComponent<Renderer>();
    auto* head = scene.Find("StandIn/Head")->GetComponent<Renderer>();
    auto* crate = scene.Find("Crate")->GetComponent<Renderer>();
    context.Step(5);
    EXPECT_FALSE(body->HasOwnMaterials());  // nothing to do while opaque
    fade->Toggle();
    // 0.2 of 0.4 s covers half of the 0.8 between alpha 1 and 0.2, which gives 1 - 0.4 = 0.6.
    context.RunFor(0.2);  // half way: 1 - 0.4 of the way down
    EXPECT_NEAR(body->Material().Alpha(), 0.6f, 1e-3f);
    // 0.5 s in total is past the duration, so alpha must rest at the faded value and not run below
    // it.
    context.RunFor(0.3);
    EXPECT_FLOAT_EQ(body->Material().Alpha(), 0.2f);
    EXPECT_FLOAT_EQ(head->Material().Alpha(), 0.2f);
    EXPECT_FALSE(crate->HasOwnMaterials());
    fade->Toggle();
    // 0.1 of 0.4 s raises alpha by 0.2, from 0.2 to 0.4. After the next toggle the same time takes
    // it back to 0.2, so a turn must carry on from the current alpha; starting again from 1 would
    // end at 0.8.
    context.RunFor(0.1);
    fade->Toggle();  // turned round halfway back
    context.RunFor(0.1);
    EXPECT_NEAR(head->Material().Alpha(), 0.2f, 1e-3f);
    EXPECT_TRUE(fade->IsFaded());
}

TEST_F(ShowcaseTest, AFloatingButtonStaysOverItsTargetAsTheCameraSeesIt) {
    // The zero offset puts the anchor exactly on the crate, so the button's centre can be compared
    // with the crate's own projected position.
    Load(R"({"objects": [
      {"name": "Camera", "components": [{"_type": "Camera"}]},
      {"name": "Crate", "position": {"x": 0, "y": 0, "z": 10}},
      {"name": "UI", "components": [{"_type": "RectTransform"}, {"_type": "Canvas"}], "children": [
        {"name": "Button", "components": [{"_type": "RectTransform"},
          {"_type": "WorldAnchor", "_target": "Crate", "_offset": {"x": 0, "y": 0, "z": 0}}]}]}]})");
    auto* rect = scene.Find("UI/Button")->GetComponent<RectTransform>();
    Transform& crate = scene.Find("Crate")->GetTransform();
    context.Step();
    // The crate lies straight ahead of the camera, so it projects to the middle of a 1080x1920
    // screen.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(rect->ScreenCenter(), glm::vec2(540, 960), 1e-2f)));
    crate.SetPosition({2, 1, 10});
    context.Step();
    glm::vec3 expected = Camera::Main(scene)->WorldToScreenPoint({2, 1, 10});
    EXPECT_TRUE(glm::all(glm::epsilonEqual(rect->ScreenCenter(), glm::vec2(expected), 1e-2f)));
    // A point on the camera's axis projects to the screen's centre even from behind, so depth has
    // to be checked as well; otherwise the button would float in mid-screen over nothing.
    crate.SetPosition({0, 0, -5});  // behind the camera: off the screen
    context.Step();
    EXPECT_LT(rect->ScreenCenter().x, 0.0f);
    EXPECT_LT(rect->ScreenCenter().y, 0.0f);
}

TEST_F(ShowcaseTest, StirringSinksTurnsAndTintsTheLiquid) {
    Load(R"({"objects": [
      {"name": "Liquid", "components": [{"_type": "MeshRenderer", "_mesh": {"kind": 3}}]},
      {"name": "Bubbles", "components": [{"_type": "ParticleEffect", "_startColor": {"r": 1, "g": 1, "b": 1, "a": 0.5}}]},
      {"name": "UI", "components": [{"_type": "RectTransform"}, {"_type": "Canvas"}], "children": [
        {"name": "Slider", "components": [{"_type": "RectTransform"}, {"_type": "Slider", "_value": 0.5},
          {"_type": "LiquidStirrer", "_slider": "UI/Slider:Slider", "_surface": "Liquid:MeshRenderer",
           "_bubbles": "Bubbles:ParticleEffect", "_maxDepth": 0.2, "_turnsPerSecond": 2,
           "_calmColor": {"r": 0, "g": 0, "b": 1, "a": 1}, "_stirredColor": {"r": 1, "g": 0, "b": 0, "a": 1}}]}]}]})");
    auto* liquid = scene.Find("Liquid")->GetComponent<Renderer>();
    auto* slider = scene.Find("UI/Slider")->GetComponent<Slider>();
    context.RunFor(1.0);
    Material& material = liquid->Material();
    // The slider's 0.5 scales the depth, 0.5 * 0.2 = 0.1, and the speed, 0.5 * 2 = 1 turn a
    // second. Rotation is counted in turns and runs negative. The colour is halfway from calm blue
    // to stirred red.
    EXPECT_FLOAT_EQ(material.GetFloat("_Depth"), 0.1f);
    EXPECT_NEAR(material.GetFloat("_RotationValue"), -1.0f, 1e-4f);  // a turn a second at half speed
    EXPECT_EQ(material.Color(), (Color{0.5f, 0.0f, 0.5f, 1.0f}));
    // Midway between the bubbles' authored white and the liquid's colour: red (1 + 0.5) / 2 =
    // 0.75, green (1 + 0) / 2 = 0.5. Alpha keeps its authored 0.5 although the liquid's is 1.
    EXPECT_EQ(scene.Find("Bubbles")->GetComponent<ParticleEffect>()->StartColor(),
              (Color{0.75f, 0.5f, 0.75f, 0.5f}));
    slider->SetValue(0.0f);
    context.RunFor(1.0);
    EXPECT_FLOAT_EQ(material.GetFloat("_Depth"), 0.0f);
    // The angle has to be summed frame by frame. Worked out as total time times current speed, it
    // would jump back to 0 here.
    EXPECT_NEAR(material.GetFloat("_RotationValue"), -1.0f, 1e-4f);  // calm: it stops where it was
    // The stirrer wrote to the renderer's own material, so no shared one has appeared.
    EXPECT_FALSE(liquid->SharedMaterial());
}
