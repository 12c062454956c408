// The shop's rows scroll: a finger dragged on the list moves them within their extent, the list
// settles on a whole row, and only the rows inside it show (and take taps).

#include <gtest/gtest.h>

#include <vector>

#include "game/shop/shop_scroll_list.hpp"
#include "platform/input/pointer_input.hpp"
#include "platform/ui/screen.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/ui_builder.hpp"

using Orchardly::Game::Shop::ShopScrollList;

namespace {

constexpr float kRowHeight = 260.0f;
constexpr float kSpacing = 280.0f;

class ShopScrollListTest : public ::testing::Test {
protected:
    ShopScrollListTest() {
        Platform::Scene& scene = context.GetScene();
        Platform::Screen::Of(scene).SetSize(1080, 1920);
        KestrelTest::UiBuilder ui(scene);
        Platform::Canvas& canvas = ui.MakeCanvas();
        viewport = &ui.MakeRect(canvas, "Rows", {0, 0}, {880, 270});
        content = &ui.MakeRect(*viewport, "Content", {0, 0}, {0, 0});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        for (int i = 0; i < 3; ++i) {
            Platform::RectTransform& row =
                ui.MakeRect(*content, "Row" + std::to_string(i), {0, -kSpacing * i}, {880, kRowHeight});
            row.SetAnchors({0.5f, 1}, {0.5f, 1});
            row.SetPivot({0.5f, 1});
            rows.push_back(&row);
            buttons.push_back(&ui.MakeButton(row, "Buy", {300, 0}, {200, 200}));
        }
        list = &viewport->Owner().AddComponent<ShopScrollList>();
        list->SetContent(content);
        list->SetStep(kSpacing);
        context.Step();
    }
    ~ShopScrollListTest() override { EXPECT_TRUE(context.Logs().Errors().empty()); }

    Platform::PointerInput& Fingers() { return Platform::PointerInput::Of(context.GetScene()); }
    /// A finger on the list's left part (clear of the buttons), dragged up by `up` pixels.
    void Drag(float up, bool release = true) {
        glm::vec2 at = viewport->ScreenCenter() + glm::vec2(-300.0f, 0.0f);
        Fingers().Press(2, at);
        context.Step();
        for (int i = 1; i <= 4; ++i) {
            Fingers().Move(2, at + glm::vec2(0.0f, up * i / 4.0f));
            context.Step();
        }
        if (release) Fingers().Release(2, at + glm::vec2(0.0f, up));
        context.Step();
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (auto* row : rows)
            shown.push_back(row->Owner().ActiveSelf());
        return shown;
    }

    KestrelTest::SceneContext context;
    Platform::RectTransform* viewport = nullptr;
    Platform::RectTransform* content = nullptr;
    std::vector<Platform::RectTransform*> rows;
    std::vector<Platform::Button*> buttons;
    ShopScrollList* list = nullptr;
};

TEST_F(ShopScrollListTest, ShowsOnlyTheRowsInsideAndReachesTheRestByADrag) {
    // Three rows, 820 units from the first's top to the last's bottom, in a list 270 high.
    EXPECT_FLOAT_EQ(list->MaxOffset(), 2 * kSpacing + kRowHeight - 270.0f);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));

    // While the finger holds, the rows follow it; the one mostly inside shows.
    Drag(300.0f, false);
    EXPECT_FLOAT_EQ(list->Offset(), 300.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300.0f);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    // Let go, it settles on the second row.
    Fingers().Release(2, viewport->ScreenCenter() + glm::vec2(-300.0f, 300.0f));
    context.Step();
    EXPECT_FLOAT_EQ(list->Offset(), kSpacing);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));

    // Far past the end: the last row, whole, at the bottom of the list.
    Drag(2000.0f);
    EXPECT_FLOAT_EQ(list->Offset(), list->MaxOffset());
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    // And back past the start.
    Drag(-3000.0f);
    EXPECT_FLOAT_EQ(list->Offset(), 0.0f);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(ShopScrollListTest, TheShownRowsButtonsTakeTapsTheHiddenOnesDont) {
    int clicks[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        buttons[i]->AddListener([&clicks, i] { ++clicks[i]; });
    auto tap = [&](int i) {
        Fingers().Tap(3, buttons[i]->GetComponent<Platform::RectTransform>()->ScreenCenter());
        context.Step();
    };
    tap(0);
    tap(1);
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[1], 0);
    EXPECT_FLOAT_EQ(list->Offset(), 0.0f);  // a tap on a button scrolls nothing
    Drag(kSpacing);
    tap(1);
    EXPECT_EQ(clicks[1], 1);
}

TEST_F(ShopScrollListTest, RowsThatAllFitDontScroll) {
    context.GetScene().Destroy(rows[1]->Owner());
    context.GetScene().Destroy(rows[2]->Owner());
    context.Step();
    EXPECT_FLOAT_EQ(list->MaxOffset(), 0.0f);
    Drag(400.0f);
    EXPECT_FLOAT_EQ(list->Offset(), 0.0f);
    EXPECT_TRUE(rows[0]->Owner().ActiveSelf());
}

}  // namespace
