/*
 * Checks two interaction buttons made from their shipped templates inside the farm scene: the
 * timer's countdown and its change between icon and label, and the pot's row of fruit icons. The
 * label format is tested apart, without a scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/items/fruit/fruit_view.hpp"
#include "game/ui/pot_interaction_button.hpp"
#include "game/ui/timer_interaction_button.hpp"
#include "platform/ui/sprite.hpp"
#include "tests/game/support/farm_fixture.hpp"

using namespace OrchardlyTest;
using Internal::Scripts::Fruit::FruitCreator;
using Internal::Scripts::Fruit::FruitView;
using Internal::Scripts::UI::PotInteractionButton;
using Internal::Scripts::UI::TimerInteractionButton;

TEST(TimerInteractionButtonTest, ShowsMinutesAndTruncatedSecondsOfTheAbsoluteTimeLeft) {
    struct Case {
        double seconds;
        const char* label;
    };
    // Seconds are cut, not rounded, so 59.999 gives 00:59. The sign is dropped, so -65.9 reads
    // like 65.9. Whole hours drop out as well: 3725 s is 1 h 2 min 5 s and shows 02:05.
    for (Case c : {Case{65.9, "01:05"}, Case{0.4, "00:00"}, Case{-65.9, "01:05"}, Case{59.999, "00:59"},
                   Case{3725.0, "02:05"}})
        EXPECT_EQ(TimerInteractionButton::FormatLeft(Platform::TimeSpanFromSeconds(c.seconds)), c.label)
            << c.seconds;
}

TEST(TimerInteractionButtonTest, CountsDownByWholeMillisecondsAndSwapsIconAndLabel) {
    FarmFixture farm;
    auto& scene = farm.GetScene();
    auto& button = farm.Templates()
                       .Get<TimerInteractionButton>("TimerInteractionButton")
                       .Instantiate(scene, &farm.ButtonsContainer());
    auto* label = scene.Find("Canvas/InteractionButtons/TimerInteractionButton/Timer");
    auto* icon = scene.Find("Canvas/InteractionButtons/TimerInteractionButton/Icon");
    ASSERT_TRUE(label && icon);
    // The first frame settles the idle look: the icon shows and the label is hidden.
    farm.Context().Step();
    EXPECT_TRUE(icon->ActiveSelf());
    EXPECT_FALSE(label->ActiveSelf());

    button.SetTimeLeft(Platform::TimeSpanFromSeconds(65.92));
    // Blocked at once, before any frame has passed.
    EXPECT_FALSE(button.IsInteractable.Value());
    // The frame of 19.6 ms is rounded to 20 ms, so 65.92 s becomes exactly 65.9 s and can be
    // compared without a tolerance.
    scene.Frame(0.0196);  // counts as 20 ms
    EXPECT_EQ(button.LeftDuration(), Platform::TimeSpanFromSeconds(65.9));
    EXPECT_EQ(label->GetComponent<Platform::TextLabel>()->Text(), "01:05");
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_TRUE(label->ActiveSelf());

    button.ResetButton();
    farm.Context().Step();
    // Resetting ends the countdown but keeps the time it had reached: the extra step takes nothing
    // off, and only the look goes back to the icon.
    EXPECT_EQ(button.LeftDuration(), Platform::TimeSpanFromSeconds(65.9));
    EXPECT_TRUE(icon->ActiveSelf());
    EXPECT_FALSE(label->ActiveSelf());
}

TEST(PotInteractionButtonTest, SyncIconsShowsOneIconPerFruitHoweverOftenItIsCalled) {
    FarmFixture farm;
    auto& scene = farm.GetScene();
    Platform::Sprite appleSprite("Apple"), orangeSprite("Orange");
    FruitCreator apple, orange;
    apple.SetViewSprite(&appleSprite);
    orange.SetViewSprite(&orangeSprite);
    std::vector<FruitView*> fruits;
    // Apple appears twice, so an implementation that kept one icon per kind of fruit would fail.
    for (FruitCreator* kind : {&apple, &orange, &apple}) {
        auto& object = scene.CreateObject("Fruit");
        // The scope spans adding the view and setting its creator, so the view has its fruit
        // before the scope ends.
        Platform::Scene::BuildScope build(scene);
        auto& view = object.AddComponent<FruitView>();
        view.SetTargetCreator(kind);
        fruits.push_back(&view);
    }
    auto& button = farm.Templates()
                       .Get<PotInteractionButton>("PotInteractionButton")
                       .Instantiate(scene, &farm.ButtonsContainer());
    // An empty list is valid and leaves no icons.
    button.SyncIcons({});
    EXPECT_TRUE(button.CurrentIcons().empty());
    button.SyncIcons(fruits);
    // The same list a second time must not add to the icons already there.
    button.SyncIcons(fruits);
    auto icons = button.CurrentIcons();
    ASSERT_EQ(icons.size(), 3u);
    // Counts the children too, which would reveal icons left in the scene but no longer listed.
    EXPECT_EQ(button.GetTransform().ChildCount(), 3u);
    // The icons keep the order of the fruits, the repeated apple included.
    const Platform::Sprite* expected[] = {&appleSprite, &orangeSprite, &appleSprite};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        EXPECT_EQ(icons[i]->GetComponent<Platform::Image>()->Sprite(), expected[i]);
        EXPECT_EQ(icons[i]->GetTransform().Parent(), &button.GetTransform());
    }
    EXPECT_TRUE(farm.Logs().Errors().empty());
}
