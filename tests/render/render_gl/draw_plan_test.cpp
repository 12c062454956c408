#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render_gl/detail/draw_list.hpp"
#include "platform/render_gl/detail/draw_plan.hpp"
#include "platform/render_gl/detail/shader_sources.hpp"
#include "platform/render_gl/detail/shadow_decals.hpp"
#include "platform/render_gl/render_settings.hpp"

using namespace Platform;
using Form = ShaderSources::BlobForm;

namespace {

/// The farm's camera over the field: the eye 10 m up, 12 m back, looking down at the middle.
struct PlanFrame {
    RenderSettings settings;
    FrameContext frame;
    ShadowDecals decals;

    PlanFrame() {
        frame.settings = &settings;
        frame.eye = {0, 10, 12};
        frame.viewport = {720, 1280};
        glm::mat4 projection = glm::perspective(glm::radians(60.0f), 720.0f / 1280.0f, 0.1f, 200.0f);
        frame.viewProjection = projection * glm::lookAt(frame.eye, glm::vec3(0, 0, -2), glm::vec3(0, 1, 0));
        frame.decals = &decals;
    }
    void Cast(glm::vec3 bottomCentre, float radius) {
        frame.shadows.push_back({bottomCentre, {radius, radius}, 1});
    }
};

DrawItem Item(glm::vec3 min, glm::vec3 max) {
    DrawItem item;
    item.bounds = Bounds::FromMinMax(min, max);
    return item;
}

}  // namespace

// The draw each kind of surface gets, as the renderer has always drawn them: a flat receiver
// drawn opaque takes its shadows as decals, a fading one or an effect on it works them out in
// the flat form (in screen tiles when wide and many shadows are about), other receivers in the
// full form, a large one near the eye in pieces; what no shadow reaches has no shadow loop, what
// lies wholly nearer than the haze has no haze.
TEST(DrawPlan, EachSurfaceGetsItsModeProgramAndShadows) {
    struct Case {
        const char* what;
        glm::vec3 min, max;
        bool opaque, effect;
        int shadows;  // casters standing on the ground in the middle of the field
        DrawMode mode;
        Form blobs;
        bool haze;
        bool hazelessRows;
        std::size_t taken;
    };
    const Case cases[] = {
        {"the ground",
         {-40, -0.02f, -40},
         {40, 0, 40},
         true,
         false,
         6,
         DrawMode::kDecals,
         Form::kNone,
         true,
         true,
         6},
        {"a path near the eye",
         {-1, 0, 1},
         {1, 0.01f, 3},
         true,
         false,
         6,
         DrawMode::kDecals,
         Form::kNone,
         false,
         false,
         0},
        {"the ground fading",
         {-40, -0.02f, -40},
         {40, 0, 40},
         false,
         false,
         6,
         DrawMode::kSurfaceTiles,
         Form::kFlat,
         true,
         false,
         6},
        {"a bed fading",
         {-1.5f, -0.02f, -1.5f},
         {1.5f, 0, 1.5f},
         false,
         false,
         6,
         DrawMode::kScreenTiles,
         Form::kFlat,
         false,
         false,
         6},
        {"a bed fading, few shadows about",
         {-1.5f, -0.02f, -1.5f},
         {1.5f, 0, 1.5f},
         false,
         false,
         4,
         DrawMode::kWhole,
         Form::kFlat,
         false,
         false,
         4},
        {"a flat effect",
         {-40, -0.02f, -40},
         {40, 0, 40},
         true,
         true,
         3,
         DrawMode::kWhole,
         Form::kFlat,
         true,
         false,
         3},
        {"a crate out of the shadows' reach",
         {1.5f, 0, 1.5f},
         {2.5f, 1, 2.5f},
         true,
         false,
         1,
         DrawMode::kWhole,
         Form::kNone,
         false,
         false,
         0},
        {"a box far off, no shadow near",
         {-3, 0, -30},
         {-2, 1, -29},
         true,
         false,
         6,
         DrawMode::kWhole,
         Form::kNone,
         true,
         false,
         0},
        // Shadows of what stands on the floor it stands on don't darken it.
        {"a machine filling the view",
         {-4, 0, -2},
         {4, 6, 2},
         true,
         false,
         6,
         DrawMode::kSurfaceTiles,
         Form::kFull,
         false,
         false,
         3},
        {"an effect on the machine",
         {-4, 0, -2},
         {4, 6, 2},
         true,
         true,
         6,
         DrawMode::kWhole,
         Form::kFull,
         true,
         false,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlanFrame view;
        if (!c.opaque) view.frame.decals = nullptr;
        for (int i = 0; i < c.shadows; ++i)
            view.Cast({static_cast<float>(i % 3) - 1.0f, 0.3f * static_cast<float>(i / 3), 0.0f}, 0.4f);
        DrawPlan plan;
        PlanDraw(view.frame, Item(c.min, c.max), 36, c.effect, plan);
        EXPECT_EQ(plan.mode, c.mode);
        EXPECT_EQ(plan.blobs, c.blobs);
        EXPECT_EQ(plan.haze, c.haze);
        EXPECT_EQ(plan.hazelessRows > 0, c.hazelessRows);
        EXPECT_EQ(plan.shadows.blobs.size(), c.taken);
    }
}

TEST(DrawPlan, AMeshTooBigToDrawAgainIsDrawnWhole) {
    PlanFrame view;
    for (int i = 0; i < 6; ++i)
        view.Cast({static_cast<float>(i) - 3.0f, 0.2f, 0.0f}, 0.4f);
    DrawPlan plan;
    PlanDraw(view.frame, Item({-4, 0, -2}, {4, 6, 2}), 6003, false, plan);  // the machine
    EXPECT_EQ(plan.mode, DrawMode::kWhole);
    view.frame.decals = nullptr;
    PlanDraw(view.frame, Item({-1.5f, -0.02f, -1.5f}, {1.5f, 0, 1.5f}), 606, false, plan);  // a bed, fading
    EXPECT_EQ(plan.mode, DrawMode::kWhole);
    EXPECT_EQ(plan.blobs, Form::kFlat);
}

TEST(DrawPlan, EverySurfaceProgramHasItsOwnNumber) {
    std::set<int> numbers;
    for (bool flatFaces : {false, true})
        for (Form form : {Form::kNone, Form::kFlat, Form::kFull})
            for (bool haze : {false, true}) {
                int number = SurfaceProgramIndex(flatFaces, form, haze);
                EXPECT_GE(number, 0);
                EXPECT_LT(number, kSurfacePrograms);
                numbers.insert(number);
            }
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(kSurfacePrograms));
}

// The shaders read the shadows' numbers from the same table as the C++: each define reads back
// as the very float, and no program spells one out on its own.
TEST(DrawPlan, TheShadersTakeTheShadowNumbersFromTheTable) {
    namespace Shadow = ShaderSources::Shadow;
    std::istringstream lines(ShaderSources::ShadowDefines());
    std::string define, name, value;
    int count = 0;
    std::set<float> values;
    while (lines >> define >> name >> value) {
        EXPECT_EQ(define, "#define");
        values.insert(std::strtof(value.c_str(), nullptr));
        ++count;
    }
    EXPECT_EQ(count, 9);
    for (float expected :
         {static_cast<float>(Shadow::kMaxBlobs), Shadow::kSpread, Shadow::kLean, Shadow::kFade, Shadow::kBand,
          Shadow::kSoftFrom, Shadow::kAmbientTaken, Shadow::kSunTaken, Shadow::kLowestSun})
        EXPECT_EQ(values.count(expected), 1u) << expected;
    std::string surface = ShaderSources::SurfaceFragment(true, Form::kFull, true);
    EXPECT_NE(surface.find("#define SHADOW_MAX_BLOBS 32\n"), std::string::npos);
    EXPECT_NE(surface.find("u_blobs[SHADOW_MAX_BLOBS]"), std::string::npos);
    for (const std::string& source : {surface, std::string(ShaderSources::DecalFragment()),
                                      ShaderSources::EffectFragment("void main() {}")}) {
        std::string body = source.substr(source.rfind("#define SHADOW_"));
        for (const char* literal : {"0.25", "0.45", "0.85", "0.06", "[32]", "0.2,"})
            EXPECT_EQ(body.find(literal), std::string::npos) << literal;
    }
}
