/*
 * Drives the one-line tween helpers for materials, renderers, UI elements and scale punches
 * through a real scene, and checks the values after a known number of 0.02 s frames. The helpers
 * start a tween at once; stepping the context moves it, and Tweens::Kill ends what still plays on
 * a target and returns how many tweens that was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/async/task.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/tween/material_tweens.hpp"
#include "platform/tween/node_tweens.hpp"
#include "platform/tween/property_tween.hpp"
#include "platform/tween/shake_tweens.hpp"
#include "platform/tween/ui_tweens.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_group.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/ui_builder.hpp"

using namespace Platform;
using KestrelTest::SceneContext;
using KestrelTest::UiBuilder;

namespace {

class ShortcutTest : public ::testing::Test {
protected:
    Scene& scene() { return context.GetScene(); }
    SceneContext context;  // 0.02 s frames
};

}  // namespace

TEST_F(ShortcutTest, MaterialAlphaColourAndNamedParameters) {
    Material liquid("Liquid");
    liquid.SetColor(Color{0.2f, 0.4f, 0.6f, 1.0f});
    Tweens::Fade(scene(), liquid, 0.0f, 0.33);
    Tweens::FloatTo(scene(), liquid, "_Depth", 0.28f, 0.5);
    Tweens::ColorTo(scene(), liquid, "_Tint", Color{1, 0, 0, 1}, 1.0).SetEase(Ease::Linear);
    // 0.5 s: the fade and _Depth are over, and the linear _Tint is half way, so its green has gone
    // from 1 to 0.5.
    context.Step(25);
    EXPECT_EQ(liquid.Alpha(), 0.0f);
    EXPECT_EQ(liquid.Color(), (Color{0.2f, 0.4f, 0.6f, 0.0f}));  // the colour stays
    EXPECT_EQ(liquid.GetFloat("_Depth"), 0.28f);
    EXPECT_NEAR(liquid.GetColor("_Tint").g, 0.5f, 1e-5);  // from the parameter's white
    Tweens::ColorTo(scene(), liquid, Color{0, 1, 0, 1}, 0.1);
    // This makes 50 frames, enough for the one-second _Tint as well, so the Kill below finds
    // nothing playing.
    context.Step(25);
    EXPECT_EQ(liquid.Color(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(Tweens::Kill(scene(), liquid), 0);  // all done
}

TEST_F(ShortcutTest, RendererFadeCoversEveryOwnMaterialAsOne) {
    Material skin("Skin");
    Material cloth("Cloth");
    auto& character = scene().CreateObject("character").AddComponent<MeshRenderer>();
    character.SetSharedMaterials({&skin, &cloth});
    Tween fade = Tweens::Fade(character, 0.0f, 0.33);
    // 0.34 s, the first frame past the fade's 0.33 s.
    context.Step(17);
    EXPECT_TRUE(fade.IsComplete());
    for (Material* material : character.Materials())
        EXPECT_EQ(material->Alpha(), 0.0f);
    EXPECT_EQ(skin.Alpha(), 1.0f);  // the shared assets are untouched

    Tween back = Tweens::Fade(character, 1.0f, 0.33);
    context.Step(5);
    // One tween drives both materials, so killing it through one of them counts as 1 and stops the
    // other too.
    EXPECT_EQ(Tweens::Kill(scene(), character.Material()), 1);  // the whole fade goes
    EXPECT_TRUE(back.IsKilled());
}

TEST_F(ShortcutTest, DestroyedRendererEndsItsMaterialTweensQuietly) {
    auto& fruit = scene().CreateObject("fruit").AddComponent<MeshRenderer>();
    Tween fade = Tweens::Fade(scene(), fruit.Material(), 0.0f, 1.0);
    context.Step(5);
    scene().Destroy(fruit.Owner());
    // 1.2 s, well past the tween's end, so a late write to the destroyed renderer's material would
    // have had time to show up as an error.
    context.Step(60);
    EXPECT_TRUE(fade.IsKilled());
    EXPECT_TRUE(context.Logs().Errors().empty());
}

TEST_F(ShortcutTest, UiFadesFillsAndAnchoredSweeps) {
    UiBuilder ui(scene());
    auto& canvas = ui.MakeCanvas();
    UiGroup& panel = ui.MakePanel(canvas, "panel");
    panel.SetAlpha(0.0f);
    auto& bar = ui.MakeRect(canvas, "bar", {0, 0}, {40, 1200});
    auto& marker = ui.MakeRect(bar, "marker", {0, 0}, {40, 100});
    auto& fill = bar.Owner().AddComponent<Image>();
    auto& hint = ui.MakeRect(canvas, "hint", {0, 300}, {400, 100}).Owner().AddComponent<TextLabel>();

    Tweens::Fade(panel, 1.0f, 0.33);
    Tweens::Fade(hint, 0.0f, 0.33);
    Tweens::Fill(fill, 0.75f, 0.5);
    Tweens::AnchorPosY(marker, 1100.0f, 1.0).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Tweens::Scale(hint.GetTransform(), 1.1f, 0.33).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // 0.5 s: the fades and the fill are done, and the linear sweep is half way to 1100, at 550.
    context.Step(25);
    EXPECT_EQ(panel.Alpha(), 1.0f);
    EXPECT_EQ(hint.Alpha(), 0.0f);
    EXPECT_EQ(fill.FillAmount(), 0.75f);
    EXPECT_NEAR(marker.AnchoredPosition().y, 550.0f, 1e-2);
    context.Step(50);  // 1.5 s: on the way back down
    EXPECT_NEAR(marker.AnchoredPosition().y, 550.0f, 1e-2);
    EXPECT_EQ(marker.AnchoredPosition().x, 0.0f);
    // The count is 1 because the other tweens target other elements, even those on the same
    // canvas.
    EXPECT_EQ(Tweens::Kill(marker), 1);  // stops the sweep where it stands
    context.Step(10);
    EXPECT_NEAR(marker.AnchoredPosition().y, 550.0f, 1e-2);
}

TEST_F(ShortcutTest, WarningImagePunchesItsScale) {
    UiBuilder ui(scene());
    auto& canvas = ui.MakeCanvas();
    auto& warning = ui.MakeRect(canvas, "warning", {0, 0}, {200, 200}).Owner().AddComponent<Image>();
    Tweens::Fade(warning, 1.0f, 0.33);
    Tween punch = Tweens::PunchScale(warning.GetTransform(), glm::vec3(0.1f), 1.0, 10, 1.0f);
    // One frame is enough to show that the punch first goes outwards; the 49 after it complete the
    // second.
    context.Step(1);
    EXPECT_GT(warning.GetTransform().LocalScale().x, 1.0f);
    context.Step(49);
    EXPECT_TRUE(punch.IsComplete());
    // Compared exactly: a punch must leave no rounding error behind in the scale.
    EXPECT_EQ(warning.GetTransform().LocalScale(), glm::vec3(1.0f));
}
