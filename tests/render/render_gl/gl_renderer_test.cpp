#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include "game/looks/game_looks.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_looks.hpp"
#include "platform/render_gl/detail/gl.hpp"
#include "platform/render_gl/font_atlas.hpp"
#include "platform/render_gl/gl_renderer.hpp"
#include "platform/render_gl/offscreen_target.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text_label.hpp"
#include "tests/render/render_gl/gl_test_context.hpp"
#include "tests/support/ui_builder.hpp"

using namespace Platform;

namespace {

constexpr int kSize = 96;

/// A scene with a camera at (0, 0, -5) looking along +Z, drawn in-process.
class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gl.Ready()) GTEST_SKIP() << "No surfaceless OpenGL ES 3 context on this machine";
        renderer = std::make_unique<GlRenderer>(
            FontAtlas::FromFile(std::string(KESTREL_SOURCE_DIR) + "/assets/fonts/DejaVuSans.ttf"));
        renderer->Settings().shadowStrength = 0.0f;
        target = std::make_unique<OffscreenTarget>(glm::ivec2(kSize), 0);
        Screen::Of(scene).SetSize(kSize, kSize);
        SceneObject& camera = scene.CreateObject("Camera");
        camera.GetTransform().SetPosition({0, 0, -5});
        camera.AddComponent<Camera>();
    }
    void TearDown() override {
        scene.Teardown();
        target.reset();
        renderer.reset();
    }

    MeshRenderer& Box(const std::string& name, glm::vec3 at, float size, Color color,
                      Transform* parent = nullptr, const char* shader = Material::kStandardShader) {
        SceneObject& object = scene.CreateObject(name, parent);
        object.GetTransform().SetPosition(at);
        auto& box = object.AddComponent<MeshRenderer>();
        MeshShape shape;
        shape.kind = MeshKind::Box;
        shape.size = glm::vec3(size);
        box.SetShape(shape);
        box.Material().SetShader(shader);
        box.Material().SetColor(color);
        return box;
    }

    /// A wide flat green receiver, its top at about `at`'s height.
    MeshRenderer& Ground(glm::vec3 at) {
        SceneObject& ground = scene.CreateObject("Ground");
        ground.GetTransform().SetPosition(at);
        auto& plane = ground.AddComponent<MeshRenderer>();
        MeshShape flat;
        flat.kind = MeshKind::Box;
        flat.size = {30.0f, 0.01f, 30.0f};
        plane.SetShape(flat);
        plane.Material().SetColor({0.5f, 0.8f, 0.4f, 1.0f});
        return plane;
    }

    /// The picture drawn now: RGBA, the top row first.
    std::vector<std::uint8_t> Picture() {
        target->Bind();
        renderer->Render(scene, glm::ivec2(kSize));
        return target->ReadPixels();
    }
    static glm::ivec3 At(const std::vector<std::uint8_t>& picture, int x, int y) {
        const std::uint8_t* p =
            picture.data() + (static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4;
        return {p[0], p[1], p[2]};
    }
    /// RGB of the picture's pixel (x, y from the top left), drawn now.
    glm::ivec3 Draw(int x = kSize / 2, int y = kSize / 2) { return At(Picture(), x, y); }

    static int LargestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        int largest = a.size() == b.size() ? 0 : 255;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            largest = std::max(largest, std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i])));
        return largest;
    }
    static std::uint64_t StaticBatchFrames() { return 30; }
    static void ExpectNear(glm::ivec3 a, glm::ivec3 b, int tolerance) {
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::abs(a[c] - b[c]), tolerance) << "channel " << c << ": " << a[c] << " vs " << b[c];
    }

    KestrelTest::GlTestContext gl;
    LogCapture logs;
    Scene scene;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<OffscreenTarget> target;
};

}  // namespace

// A faded character is a ghost of itself: its arm behind its body doesn't show through.
TEST_F(GlRendererTest, AFadingObjectIsDrawnWholeWithoutItsInsidesShowing) {
    SceneObject& ghost = scene.CreateObject("Ghost");
    MeshRenderer& front = Box("Body", {0, 0, 0}, 1.0f, {0.9f, 0.2f, 0.2f, 0.5f}, &ghost.GetTransform());
    glm::ivec3 alone = Draw();
    MeshRenderer& behind = Box("Arm", {0, 0, 1.5f}, 1.5f, {0.1f, 0.2f, 0.9f, 0.5f}, &ghost.GetTransform());
    ExpectNear(Draw(), alone, 2);
    EXPECT_EQ(renderer->World().transparent, 2);
    // The arm still shows where the body doesn't cover it, and an opaque body covers it too.
    glm::ivec3 rim = Draw(kSize / 2, kSize / 2 - 14);
    EXPECT_GT(rim.z, rim.x);
    front.Material().SetAlpha(1.0f);
    behind.Material().SetAlpha(1.0f);
    glm::ivec3 opaque = Draw();
    EXPECT_LT(opaque.z, alone.z - 30);  // no pale sky mixed in
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(GlRendererTest, RegisteredShaderEffectsDrawTheirMaterialsWithTheirOwnUniforms) {
    ShaderEffect level;
    level.vertexSource =
        "void main() { gl_Position = u_viewProjection * u_model * vec4(a_position, 1.0); }\n";
    level.fragmentSource =
        "uniform float u_level;\nvoid main() { o_color = vec4(u_level, 1.0, 0.0, u_color.a); }\n";
    level.uniforms = [](const Renderer&, const Material& material, const glm::mat4&,
                        EffectUniforms& uniforms) {
        uniforms.SetFloat("u_level", material.GetFloat("_Level"));
    };
    MeshRenderer& box = Box("Box", {0, 0, 0}, 1.0f, {0.5f, 0.5f, 0.5f, 1.0f}, nullptr, "Level");
    box.Material().SetFloat("_Level", 0.6f);
    glm::ivec3 plain = Draw();  // nobody registered "Level": the plain lit surface
    EXPECT_LT(plain.y, 200);
    renderer->Looks().AddShaderEffect("Level", level);
    ExpectNear(Draw(), {153, 255, 0}, 1);
    EXPECT_EQ(renderer->World().effects, 1);
    box.Material().SetFloat("_Level", 0.2f);
    ExpectNear(Draw(), {51, 255, 0}, 1);
    EXPECT_TRUE(logs.Errors().empty());

    // One that doesn't build is said once, and its renderers are drawn as plain surfaces.
    ShaderEffect broken = level;
    broken.fragmentSource = "void main() { o_color = not glsl; }\n";
    renderer->Looks().AddShaderEffect("Level", broken);
    ExpectNear(Draw(), plain, 2);
    Draw();
    ASSERT_EQ(logs.Errors().size(), 1u);
    EXPECT_TRUE(logs.HasError("Shader 'Level' (fragment)"));
    EXPECT_TRUE(logs.HasError("its renderers are drawn as plain surfaces"));
}

TEST_F(GlRendererTest, PoseHooksMoveWhatTheyPoseAndNothingElse) {
    Box("Hopper", {0, 0, 0}, 1.0f, {0.9f, 0.2f, 0.2f, 1.0f});
    glm::ivec3 standing = Draw();
    renderer->Looks().AddPoseHook(
        [](const Renderer& r) { return r.Owner().Name() == "Hopper" ? glm::mat4(1.0f) : glm::mat4(0.0f); });
    ExpectNear(Draw(), standing, 0);
    renderer->Looks().AddPoseHook([](const Renderer&) {
        glm::mat4 up(1.0f);
        up[3] = glm::vec4(0, 10, 0, 1);
        return up;
    });
    glm::ivec3 sky = Draw();
    EXPECT_GT(sky.z, standing.z + 60);  // only the pale sky is left there
    EXPECT_TRUE(logs.Errors().empty());
}

// A label whose text doesn't fit is cut at its box: nothing of it lands beside the box.
TEST_F(GlRendererTest, TextThatDoesNotFitItsBoxIsCutThere) {
    KestrelTest::UiBuilder ui(scene);
    Canvas& canvas = ui.MakeCanvas();
    RectTransform& box = ui.MakeRect(canvas, "Label", {0, 0}, {400, 400});  // 20 x 20 pixels, centred
    auto before = Picture();
    auto& label = box.Owner().AddComponent<TextLabel>();
    label.SetText("WWWWWWWWWWWW");
    label.SetFontSize(300);
    label.SetColor({0.1f, 0.1f, 0.1f, 1.0f});
    auto after = Picture();
    int inside = 0, outside = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            bool changed = At(before, x, y) != At(after, x, y);
            bool inBox =
                x >= kSize / 2 - 11 && x <= kSize / 2 + 11 && y >= kSize / 2 - 11 && y <= kSize / 2 + 11;
            (inBox ? inside : outside) += changed ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
    EXPECT_TRUE(logs.Errors().empty());
}

// The showcase's own looks build and draw on this GL: its liquid and its hop.
TEST_F(GlRendererTest, TheShowcaseLiquidBuildsAndItsStandInHops) {
    Orchardly::Game::RegisterGameLooks(renderer->Looks());
    MeshRenderer& liquid = Box("Liquid", {0, -0.5f, 0}, 1.0f, {0.36f, 0.72f, 0.85f, 1.0f}, nullptr, "Liquid");
    liquid.Material().SetFloat("_Depth", 0.2f);
    glm::ivec3 surface = Draw(kSize / 2, kSize / 2 + 2);
    EXPECT_EQ(renderer->World().effects, 1);
    EXPECT_GT(surface.z, surface.x);  // bluish, lit
    EXPECT_TRUE(logs.Errors().empty());

    SceneObject& walker = scene.CreateObject("Walker");
    auto& animator = walker.AddComponent<Animator>();
    MeshRenderer& body = Box("Body", {2, 0, 0}, 0.5f, {1, 1, 1, 1}, &walker.GetTransform());
    EXPECT_EQ(Orchardly::Game::RunHop(body), 0.0f);
    animator.SetBool("Run", true);
    float highest = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {
        scene.Frame(0.02);
        float hop = Orchardly::Game::RunHop(body);
        EXPECT_GE(hop, 0.0f);
        EXPECT_LE(hop, 0.08f);
        highest = std::max(highest, hop);
    }
    EXPECT_GT(highest, 0.05f);
    EXPECT_EQ(Orchardly::Game::RunHop(liquid), 0.0f);  // nothing above it runs
}

// Scenery that stands still is merged into few draws and looks as it did drawn one by one; a
// merged box that moves leaves its batch at once and is seen where it went.
TEST_F(GlRendererTest, SettledSceneryIsMergedAndDrawsAsTheSeparateMeshesDid) {
    renderer->Settings().shadowStrength = 0.7f;
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 4; ++i) {
        boxes.push_back(&Box("Box" + std::to_string(i), {0.1f + 0.75f * static_cast<float>(i), -0.4f, 0},
                             0.5f, {0.8f, 0.5f, 0.2f, 1.0f}));
    }
    Box("Other", {-1.0f, 0.6f, 0}, 0.5f, {0.2f, 0.4f, 0.9f, 1.0f});
    boxes[1]->GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});  // mirrored: its faces turn back
    auto separate = Picture();
    EXPECT_EQ(renderer->World().staticBatches, 0);
    int draws = renderer->World().drawCalls;
    for (std::uint64_t frame = 0; frame < StaticBatchFrames(); ++frame)
        Picture();
    auto merged = Picture();
    EXPECT_EQ(renderer->World().staticBatches, 1);  // the four boxes; the blue one is alone
    EXPECT_EQ(renderer->World().drawCalls, draws - 3);
    EXPECT_EQ(renderer->World().opaque, 5);
    EXPECT_LE(LargestDifference(separate, merged), 2);

    // The moved box: drawn at its new place at once, as a renderer that never merged draws it.
    boxes[3]->GetTransform().SetPosition({-1.6f, -0.6f, 0});
    auto moved = Picture();
    EXPECT_EQ(renderer->World().drawCalls, draws - 2);  // three boxes merged, one on its own
    EXPECT_GT(LargestDifference(merged, moved), 60);
    GlRenderer fresh(FontAtlas::FromFile(std::string(KESTREL_SOURCE_DIR) + "/assets/fonts/DejaVuSans.ttf"),
                     renderer->Settings());
    target->Bind();
    fresh.Render(scene, glm::ivec2(kSize));
    EXPECT_LE(LargestDifference(target->ReadPixels(), moved), 2);
    EXPECT_EQ(fresh.World().staticBatches, 0);

    // A recoloured one leaves too; one that goes is no longer drawn.
    boxes[0]->Material().SetColor({0.1f, 0.9f, 0.1f, 1.0f});
    boxes[2]->Owner().SetActive(false);
    auto changed = Picture();
    target->Bind();
    fresh.Render(scene, glm::ivec2(kSize));
    EXPECT_LE(LargestDifference(target->ReadPixels(), changed), 2);
    EXPECT_TRUE(logs.Errors().empty());
}

// Every kind of UI element has a program of its own: each combination builds and draws.
TEST_F(GlRendererTest, EveryKindOfImageBuildsAndDraws) {
    KestrelTest::UiBuilder ui(scene);
    Canvas& canvas = ui.MakeCanvas();
    Sprite sprite("Circle");
    auto before = Picture();
    for (int kind = 0; kind < 8; ++kind) {
        RectTransform& rect = ui.MakeRect(canvas, "Image" + std::to_string(kind),
                                          {-700.0f + 200.0f * static_cast<float>(kind), 0}, {180, 180});
        Image* image = nullptr;
        if (kind & 1) {
            auto& rounded = rect.Owner().AddComponent<RoundedImage>();
            rounded.SetCornerRadius(30);
            image = &rounded;
        } else {
            image = &rect.Owner().AddComponent<Image>();
        }
        image->SetColor({0.9f, 0.1f, 0.1f, 1.0f});
        if (kind & 2) image->SetSprite(&sprite);
        if (kind & 4) {
            image->SetFillMethod(FillMethod::Radial360);
            image->SetFillAmount(0.6f);
        }
    }
    auto after = Picture();
    EXPECT_EQ(renderer->UiElementCount(), 8);
    EXPECT_GT(LargestDifference(before, after), 100);
    EXPECT_TRUE(logs.Errors().empty());
}

// Lit per face (the default) a sphere shows its facets; smoothly lit its neighbouring pixels
// differ less. Both shadings build.
TEST_F(GlRendererTest, FlatAndSmoothShadingBothDraw) {
    SceneObject& ball = scene.CreateObject("Ball");
    auto& sphere = ball.AddComponent<MeshRenderer>();
    MeshShape shape;
    shape.kind = MeshKind::Sphere;
    shape.radius = 1.5f;
    shape.segments = 8;
    sphere.SetShape(shape);
    sphere.Material().SetColor({0.8f, 0.8f, 0.8f, 1.0f});
    auto steps = [&](const std::vector<std::uint8_t>& picture) {
        int largest = 0;
        for (int x = kSize / 2 - 20; x < kSize / 2 + 20; ++x)
            largest =
                std::max(largest, std::abs(At(picture, x + 1, kSize / 2).x - At(picture, x, kSize / 2).x));
        return largest;
    };
    int faceted = steps(Picture());
    renderer->Settings().flatShading = false;
    int smooth = steps(Picture());
    EXPECT_GT(faceted, smooth);
    EXPECT_TRUE(logs.Errors().empty());
}

// What lies wholly outside the view is not drawn, but its shadow still falls where it is seen.
TEST_F(GlRendererTest, WhatIsOutOfViewIsLeftOutButStillCastsItsShadow) {
    renderer->Settings().shadowStrength = 0.7f;
    Ground({0, -1.5f, 4});
    auto open = Picture();
    int draws = renderer->World().drawCalls;
    Box("High", {0, 7, 3}, 2.0f, {0.9f, 0.2f, 0.2f, 1.0f});  // above the top of the view
    auto shaded = Picture();
    EXPECT_EQ(renderer->World().culled, 1);
    EXPECT_EQ(renderer->World().drawCalls, draws + 1);  // the ground again, under its shadow
    EXPECT_EQ(renderer->World().opaque, 2);
    EXPECT_EQ(renderer->World().shadowBlobs, 1);
    EXPECT_GT(LargestDifference(open, shaded), 4);  // its shadow on the ground
    EXPECT_TRUE(logs.Errors().empty());
}

// On a flat receiver a blob shadow is laid on afterwards, only where it falls: the ground darkens
// under and beside a box standing on it and nowhere else, as dark as a receiver that works its
// shadows out at every pixel (a fading one) makes it.
TEST_F(GlRendererTest, AShadowOnTheGroundDarkensOnlyWhereItFallsAsDarkAsAtEveryPixel) {
    renderer->Settings().shadowStrength = 0.7f;
    MeshRenderer& plane = Ground({0, -1.5f, 4});
    auto open = Picture();
    int draws = renderer->World().drawCalls;
    Box("Crate", {0, 0.2f, 2.0f}, 1.0f, {0.9f, 0.2f, 0.2f, 1.0f});  // floating: its shadow spreads
    auto shaded = Picture();
    EXPECT_EQ(renderer->World().drawCalls, draws + 2);  // the crate, the ground under its shadow
    int darkened = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            glm::ivec3 before = At(open, x, y), after = At(shaded, x, y);
            bool green = after.y > after.x && after.y > after.z;
            if (green && after.y < before.y - 8) ++darkened;
        }
    }
    EXPECT_GT(darkened, 20);
    for (glm::ivec2 far :
         {glm::ivec2(1, kSize - 2), glm::ivec2(kSize - 2, kSize - 2), glm::ivec2(1, kSize / 2 + 4)})
        ExpectNear(At(shaded, far.x, far.y), At(open, far.x, far.y), 0);

    plane.Material().SetColor({0.5f, 0.8f, 0.4f, 0.99f});  // fading: shadows at every pixel
    auto fading = Picture();
    EXPECT_EQ(renderer->World().transparent, 1);
    EXPECT_LE(LargestDifference(fading, shaded), 5);
    EXPECT_TRUE(logs.Errors().empty());
}

// A shadow on the ground is drawn only where the eye can see it: one that lies wholly behind
// the camera costs no draw, and one reaching from behind the eye into the view darkens the ground
// it covers as a receiver that works its shadows out at every pixel does, and nothing else.
TEST_F(GlRendererTest, AShadowBehindTheEyeDrawsNothingAndOneAcrossTheNearPlaneOnlyWhatItCovers) {
    renderer->Settings().shadowStrength = 0.7f;
    MeshRenderer& plane = Ground({0, -1.5f, 0});
    auto open = Picture();
    int draws = renderer->World().drawCalls;

    // Behind the camera (at z -5, looking along +z), its shadow too: nothing to draw.
    SceneObject& behind = Box("Behind", {0, 0.2f, -9.0f}, 1.0f, {0.9f, 0.2f, 0.2f, 1.0f}).Owner();
    auto unseen = Picture();
    EXPECT_EQ(renderer->World().shadowBlobs, 0);  // out of view, it takes no shadow's place
    EXPECT_EQ(renderer->World().culled, 1);
    EXPECT_EQ(renderer->World().drawCalls, draws);
    EXPECT_EQ(LargestDifference(open, unseen), 0);

    // High over the eye, above the view: its wide shadow lies partly behind the eye and reaches
    // the ground seen at the bottom of the picture.
    behind.GetTransform().SetPosition({0, 3.0f, -4.0f});
    behind.GetTransform().SetLocalScale(glm::vec3(2.0f));
    auto shaded = Picture();
    EXPECT_EQ(renderer->World().culled, 1);
    EXPECT_EQ(renderer->World().drawCalls, draws + 1);  // the ground again, under the shadow
    int darkened = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (At(shaded, x, y).y < At(open, x, y).y - 8) ++darkened;
    EXPECT_GT(darkened, 20);
    ExpectNear(At(shaded, kSize / 2, kSize / 2), At(open, kSize / 2, kSize / 2), 0);  // the horizon

    plane.Material().SetColor({0.5f, 0.8f, 0.4f, 0.99f});  // fading: shadows at every pixel
    auto fading = Picture();
    EXPECT_EQ(renderer->World().transparent, 1);
    EXPECT_LE(LargestDifference(fading, shaded), 5);
    EXPECT_TRUE(logs.Errors().empty());
}

// A shadowed surface that fills much of the picture is drawn in pieces, each with the shadows
// seen there only, and looks as the same surface drawn whole with every shadow at every pixel
// (an effect calling the shared shading).
TEST_F(GlRendererTest, ASurfaceNearTheEyeDrawnInPiecesLooksAsDrawnWhole) {
    renderer->Settings().shadowStrength = 0.7f;
    ShaderEffect whole;
    whole.vertexSource =
        "out vec3 v_world;\nout vec3 v_normal;\n"
        "void main() {\n"
        "    vec4 world = u_model * vec4(a_position, 1.0);\n"
        "    v_world = world.xyz;\n"
        "    v_normal = u_normalMatrix * a_normal;\n"
        "    gl_Position = u_viewProjection * world;\n"
        "}\n";
    whole.fragmentSource =
        "in vec3 v_world;\nin vec3 v_normal;\n"
        "void main() {\n"
        "    vec3 n = normalize(v_normal);\n"
        "    if (dot(n, u_cameraPosition - v_world) < 0.0) n = -n;\n"
        "    o_color = vec4(Shade(u_color.rgb, v_world, n), u_color.a);\n"
        "}\n";
    renderer->Looks().AddShaderEffect("Whole", whole);
    // Each of its own object, so each casts a shadow of its own.
    auto holder = [&](const char* name) { return &scene.CreateObject(name).GetTransform(); };
    MeshRenderer& wall = Box("Wall", {0, -1.0f, -2.0f}, 3.0f, {0.8f, 0.7f, 0.6f, 1.0f}, holder("WallHolder"));
    auto open = Picture();
    int draws = renderer->World().drawCalls;
    // Two small boxes just in front of the wall, high up: their shadows fall on its face.
    Box("Left", {-0.6f, 0.9f, -3.7f}, 0.3f, {0.2f, 0.2f, 0.9f, 1.0f}, holder("LeftHolder"));
    Box("Right", {0.6f, 0.9f, -3.7f}, 0.3f, {0.2f, 0.2f, 0.9f, 1.0f}, holder("RightHolder"));
    auto pieces = Picture();
    EXPECT_EQ(renderer->World().shadowBlobs, 3);
    EXPECT_GT(renderer->World().drawCalls, draws + 3);  // the wall in several pieces, the boxes
    int darkened = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (At(pieces, x, y).x < At(open, x, y).x - 8) ++darkened;
    EXPECT_GT(darkened, 30);

    wall.Material().SetShader("Whole");
    auto drawnWhole = Picture();
    EXPECT_EQ(renderer->World().effects, 1);
    EXPECT_LE(LargestDifference(pieces, drawnWhole), 2);
    EXPECT_TRUE(logs.Errors().empty());
}

// Where a large opaque image covers the picture whole the world isn't drawn: the picture is the
// same, pixel for pixel, as the world drawn under it. A fading image, one with a picture, a
// small one or one cut radially hides nothing.
TEST_F(GlRendererTest, TheWorldIsNotDrawnWhereAnOpaqueImageCoversItWhole) {
    Box("Box", {0, 0, 0}, 2.0f, {0.2f, 0.6f, 0.9f, 1.0f});
    KestrelTest::UiBuilder ui(scene);
    Canvas& canvas = ui.MakeCanvas();
    // The reference layout is 1080 x 1920 on a 96 x 96 screen: a card over the middle.
    RectTransform& rect = ui.MakeRect(canvas, "Card", {0, 0}, {700, 900});
    auto& card = rect.Owner().AddComponent<RoundedImage>();
    card.SetCornerRadius(60);
    card.SetColor({0.9f, 0.85f, 0.7f, 0.5f});
    auto seeThrough = Picture();
    EXPECT_EQ(renderer->World().hiddenByUi, 0);

    card.SetColor({0.9f, 0.85f, 0.7f, 1.0f});
    auto covered = Picture();
    EXPECT_EQ(renderer->World().hiddenByUi, 1);
    glm::ivec3 middle = At(covered, kSize / 2, kSize / 2);
    ExpectNear(middle, {230, 217, 179}, 1);  // the card's colour, whatever lay behind
    // Around the card the world as before.
    for (glm::ivec2 outside : {glm::ivec2(1, 1), glm::ivec2(kSize - 2, kSize / 2), glm::ivec2(kSize / 2, 1)})
        ExpectNear(At(covered, outside.x, outside.y), At(seeThrough, outside.x, outside.y), 0);

    Sprite sprite("Circle");
    card.SetSprite(&sprite);
    Picture();
    EXPECT_EQ(renderer->World().hiddenByUi, 0);
    card.SetSprite(nullptr);
    card.SetFillMethod(FillMethod::Radial360);
    card.SetFillAmount(0.5f);
    Picture();
    EXPECT_EQ(renderer->World().hiddenByUi, 0);
    card.SetFillAmount(1.0f);
    rect.SetSizeDelta({60, 60});
    Picture();
    EXPECT_EQ(renderer->World().hiddenByUi, 0);
    EXPECT_TRUE(logs.Errors().empty());
}

// A window shows this at once, before the first frame builds its programs: the whole picture
// in the sky's colour, and no program made for it.
TEST_F(GlRendererTest, TheBlankSkyFillsThePictureAndBuildsNoProgram) {
    auto programs = [] {
        int count = 0;
        for (GLuint id = 1; id < 256; ++id)
            count += glIsProgram(id) ? 1 : 0;
        return count;
    };
    int before = programs();
    renderer->Settings().skyHorizon = {0.2f, 0.6f, 1.0f, 1.0f};
    target->Bind();
    renderer->DrawBlankSky(glm::ivec2(kSize));
    std::vector<std::uint8_t> picture = target->ReadPixels();
    for (int y = 0; y < kSize; y += 5)
        for (int x = 0; x < kSize; x += 5)
            ExpectNear(At(picture, x, y), {51, 153, 255}, 1);
    EXPECT_EQ(programs(), before);
    // The first frame builds them afterwards, as before.
    Box("Box", {0, 0, 0}, 1.0f, {1, 0, 0, 1});
    Picture();
    EXPECT_GT(programs(), before);
}

// The first picture with the game's title: the sky's colour all round, the letters across
// the middle, and still no program built for it.
TEST_F(GlRendererTest, TheSplashShowsTheTitleOnTheSkyAndBuildsNoProgram) {
    auto programs = [] {
        int count = 0;
        for (GLuint id = 1; id < 256; ++id)
            count += glIsProgram(id) ? 1 : 0;
        return count;
    };
    int before = programs();
    renderer->Settings().skyHorizon = {0.2f, 0.6f, 1.0f, 1.0f};
    target->Bind();
    renderer->DrawSplash(glm::ivec2(kSize), "Orchardly");
    std::vector<std::uint8_t> picture = target->ReadPixels();
    const glm::ivec3 sky{51, 153, 255};
    int inked = 0, solid = 0;
    glm::ivec2 low(kSize), high(0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            glm::ivec3 c = At(picture, x, y);
            bool isSky = glm::all(glm::lessThanEqual(glm::abs(c - sky), glm::ivec3(1)));
            if (y < kSize / 3 || y >= kSize * 2 / 3) {
                EXPECT_TRUE(isSky) << "at " << x << ", " << y;
            } else if (!isSky) {
                EXPECT_LT(c.b, sky.b) << "the letters are darker than the sky, at " << x << ", " << y;
                ++inked;
                solid += c.b < 153 ? 1 : 0;  // nearer the letters' green than the sky
                low = glm::min(low, glm::ivec2(x, y));
                high = glm::max(high, glm::ivec2(x, y));
            }
        }
    EXPECT_GT(inked, kSize * 2);  // nine letters a seventh of the picture high
    // Letters, not the boxes around them: most of the title's rectangle is sky.
    glm::ivec2 box = high - low + 1;
    EXPECT_GT(solid, 0);
    EXPECT_LT(solid, box.x * box.y / 2);
    EXPECT_EQ(programs(), before);
    // With no title it is the blank sky.
    renderer->DrawSplash(glm::ivec2(kSize), "");
    picture = target->ReadPixels();
    for (int y = 0; y < kSize; y += 3)
        for (int x = 0; x < kSize; x += 3)
            ExpectNear(At(picture, x, y), sky, 1);
}

// Smoothed edges: where a tilted box meets the sky the filter leaves pixels between the two
// colours; inside the box and in the open sky the picture is as drawn without it.
TEST_F(GlRendererTest, SmoothedEdgesBlendOnlyAtTheEdges) {
    renderer->Settings().skyTop = renderer->Settings().skyHorizon = {0.0f, 0.0f, 1.0f, 1.0f};
    MeshRenderer& box = Box("Box", {0, 0, 0}, 1.6f, {1, 0, 0, 1});
    box.GetTransform().SetEulerAngles({0.0f, 0.0f, 20.0f});
    std::vector<std::uint8_t> sharp = Picture();
    renderer->Settings().smoothEdges = true;
    std::vector<std::uint8_t> smooth = Picture();
    auto between = [](glm::ivec3 c) { return c.r > 10 && c.b > 10; };  // red and blue mixed
    int sharpMixed = 0, smoothMixed = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            sharpMixed += between(At(sharp, x, y)) ? 1 : 0;
            smoothMixed += between(At(smooth, x, y)) ? 1 : 0;
        }
    EXPECT_EQ(sharpMixed, 0);
    EXPECT_GT(smoothMixed, kSize);  // along the box's four edges
    EXPECT_EQ(At(smooth, kSize / 2, kSize / 2), At(sharp, kSize / 2, kSize / 2));
    EXPECT_EQ(At(smooth, 2, 2), At(sharp, 2, 2));
    EXPECT_TRUE(logs.Errors().empty());
}

// The world multisampled in the renderer's own framebuffer and resolved into a plain one (as a
// window without multisampling is drawn) is the picture a multisampled target gets.
TEST_F(GlRendererTest, TheWorldMultisampledInItsOwnFramebufferIsTheMultisampledPicture) {
    MeshRenderer& box = Box("Box", {0, 0, 0}, 1.6f, {1, 0, 0, 1});
    box.GetTransform().SetEulerAngles({0.0f, 0.0f, 20.0f});
    OffscreenTarget multisampled(glm::ivec2(kSize), 4);
    multisampled.Bind();
    renderer->Render(scene, glm::ivec2(kSize));
    std::vector<std::uint8_t> expected = multisampled.ReadPixels();
    std::vector<std::uint8_t> plain = Picture();
    renderer->Settings().worldSamples = 4;
    std::vector<std::uint8_t> resolved = Picture();
    int edges = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            ExpectNear(At(resolved, x, y), At(expected, x, y), 1);
            edges += At(plain, x, y) != At(expected, x, y) ? 1 : 0;
        }
    EXPECT_GT(edges, kSize / 2);  // the plain picture's edges are not smoothed
    EXPECT_TRUE(logs.Errors().empty());
}
