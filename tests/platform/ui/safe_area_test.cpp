#include <gtest/gtest.h>

#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/ui_builder.hpp"

using namespace Platform;

namespace {

class SafeAreaTest : public ::testing::Test {
protected:
    KestrelTest::SceneContext context;
    Scene& scene = context.GetScene();
    KestrelTest::UiBuilder ui{scene};
    Canvas& canvas = ui.MakeCanvas();

    RectTransform& Pinned(const std::string& name, glm::vec2 anchor) {
        RectTransform& rect = ui.MakeRect(canvas, name, {0, 0}, {200, 100});
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(anchor);
        return rect;
    }
};

}  // namespace

// The top panel keeps clear of a notch; what is pinned elsewhere, or stretched, stays put.
TEST_F(SafeAreaTest, ElementsPinnedToAnEdgeKeepClearOfItsInset) {
    Screen::Of(scene).SetSize(1080, 1920);  // the design size: one pixel per unit
    RectTransform& top = Pinned("Top", {0.5f, 1.0f});
    RectTransform& bottom = Pinned("Bottom", {0.5f, 0.0f});
    RectTransform& left = Pinned("Left", {0.0f, 0.5f});
    RectTransform& corner = Pinned("Corner", {1.0f, 1.0f});
    RectTransform& centre = Pinned("Centre", {0.5f, 0.5f});
    RectTransform& backdrop = ui.MakeFill(canvas, "Backdrop");
    RectTransform& icon = ui.MakeRect(top, "Icon", {10, -20}, {50, 50});
    struct Place {
        RectTransform* rect;
        glm::vec3 before;
    };
    std::vector<Place> places;
    for (RectTransform* rect : {&top, &bottom, &left, &corner, &centre, &backdrop, &icon})
        places.push_back({rect, rect->Position()});

    Screen::Of(scene).SetSafeArea({90, 40, 30, 20});
    const glm::vec3 moved[] = {{0, -90, 0}, {0, 40, 0}, {30, 0, 0}, {-20, -90, 0},
                               {0, 0, 0},   {0, 0, 0},  {0, -90, 0}};
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(places[i].rect->Owner().Name());
        EXPECT_EQ(places[i].rect->Position(), places[i].before + moved[i]);
    }
    EXPECT_EQ(top.AnchoredPosition(), glm::vec2(0.0f));  // the authored layout is unchanged
    EXPECT_EQ(backdrop.Size(), glm::vec2(1080, 1920));

    // In screen pixels the inset scales with the canvas; taking it away restores the layout.
    Screen::Of(scene).SetSize(540, 960);
    EXPECT_NEAR(top.Position().y, 960.0f - 45.0f, 1e-3f);
    Screen::Of(scene).SetSafeArea({-5, 0, 0, 0});  // nothing is covered by a negative inset
    EXPECT_EQ(Screen::Of(scene).SafeArea(), SafeAreaInsets{});
    EXPECT_NEAR(top.Position().y, 960.0f, 1e-3f);
    EXPECT_TRUE(context.Logs().Errors().empty());
}
