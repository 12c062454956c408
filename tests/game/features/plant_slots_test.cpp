/*
 * Runs the plant beds of a small test scene through their whole cycle: harvest, fruit dropping
 * into the box, regrowth, and planting a seedling in an empty slot. A harvest starts the plant's
 * TestMinigame, whose report sends fruit to the box and puts the plant into its cooldown. The box
 * then hands fruit to the character and drives the coin popups and the picture on its button. Some
 * tests play through joystick and taps, others call the box, slot or plant directly to pin down
 * one rule, and they advance the scene's clock themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "backbone/economics/rewards/currency_reward.hpp"
#include "game/economy/user_reward_asset.hpp"
#include "game/features/plant_slots/coin_popups.hpp"
#include "game/features/plant_slots/fruit_box.hpp"
#include "game/features/plant_slots/plant_slot.hpp"
#include "game/features/plant_slots/plant_view.hpp"
#include "game/items/seedlings/seedling_view.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text_label.hpp"
#include "tests/game/support/farm_fixture.hpp"
#include "tests/game/support/test_minigame.hpp"

using namespace OrchardlyTest;
using Internal::Scripts::Items::Plants::PlantView;
using Internal::Scripts::Items::Seedlings::SeedlingView;
using Internal::Scripts::PlantSlots::FruitBox;

namespace {

// Holds the farm and the three stations the tests use. The helpers build on each other: Harvest
// walks and taps, AwaitReport follows it, and TimerText reads the button that appears when the
// character is near the plant.
class PlantSlotsTest : public ::testing::Test {
protected:
    PlantSlotsTest()
        : appleSlot(Get<PlantSlot>("AppleSlot")),
          emptySlot(Get<PlantSlot>("EmptySlot")),
          appleBox(Get<FruitBox>("AppleBox")) {}

    // The path goes into the failure message. ASSERT_NE can't be used here, because it returns
    // without a value and this function has to return a reference.
    template <class T>
    T& Get(const char* path) {
        Platform::SceneObject* object = farm.GetScene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<T>();
    }

    // Looked up on each call, so it follows whatever plant the slot holds now. The slot must have
    // one.
    PlantView& Plant() { return *appleSlot.CurrentView(); }
    TestMinigame& Minigame() { return *Plant().Owner().GetComponentInChildren<TestMinigame>(); }

    /// Steers the joystick towards a point, as a player watching the screen would, until the
    /// character stands within `reach` of it (on the ground plane).
    void WalkTo(const glm::vec3& goal, float reach = 0.9f) {
        auto& input = farm.Input();
        // Gives up quietly after 600 rounds; a walk that never arrives shows only in the checks
        // that follow it.
        for (int frame = 0; frame < 600; ++frame) {
            glm::vec3 delta = goal - farm.GetCharacter().GetTransform().Position();
            delta.y = 0.0f;
            // Leaving before the normalize below also keeps a zero-length delta out of it, as long
            // as reach is above zero.
            if (glm::length(delta) < reach) break;
            const glm::vec3 direction = glm::normalize(delta);
            // The aim is worked out anew each round, so a character pushed aside is steered back.
            // World x and z become the joystick's two axes.
            input.PushJoystick("Joystick", {direction.x, direction.z}, 1);
        }
        input.Frames(2);  // the button appears and floats over its station
    }

    // A failed assertion ends only this helper, not the calling test, whose later checks still
    // run.
    void Harvest() {
        WalkTo(Plant().GetTransform().Position());
        ASSERT_TRUE(farm.Input().TapButton("TimerInteractionButton"));
    }

    /// Steps until the minigame has reported and the plant regrows.
    void AwaitReport() {
        // Cooldown is the sign that the report has come in. The step limit turns a minigame that
        // never reports into a failure, not a hang.
        for (int frame = 0; frame < 200 && !Plant().IsCooldown(); ++frame)
            farm.Context().Step();
        ASSERT_TRUE(Plant().IsCooldown());
    }

    // Needs the character at the plant, because LastUi is null once they have walked off.
    const std::string& TimerText() {
        return Plant().LastUi()->Owner().GetComponentInChildren<Platform::TextLabel>(true)->Text();
    }

    // Must stay declared before the references: members are initialised in this order, and Get
    // searches the farm's scene to bind them.
    FarmFixture farm{"tests/game/fixtures/plants.scene.json"};
    PlantSlot& appleSlot;
    PlantSlot& emptySlot;
    FruitBox& appleBox;
};

}  // namespace

// Watches the box step by step after a real harvest, so the times are those at which fruits
// actually enter it.
TEST_F(PlantSlotsTest, AHarvestDropsTheReportedFruitsHalfASecondApartAndTheOldestIsTakenFirst) {
    ASSERT_NE(appleSlot.CurrentView(), nullptr);
    EXPECT_EQ(Plant().CurrentSlot(), &appleSlot);
    Harvest();
    EXPECT_EQ(Minigame().starts, 1);
    // Record when each fruit lands in the box.
    std::vector<double> drops;
    auto& time = farm.GetScene().GetTime();
    for (int frame = 0; frame < 150 && drops.size() < 3; ++frame) {
        farm.Context().Step();
        // Notes one time for each fruit that is new since the last step. Two landing in the same
        // step would get equal times and fail the spacing check.
        while (drops.size() < appleBox.InBoxFruits.size())
            drops.push_back(time.TimeSinceStart());
    }
    ASSERT_EQ(drops.size(), 3u);
    // Only differences count, so the time the minigame takes before the first drop doesn't matter.
    // The third is measured from the first as well, which would reveal a growing delay.
    EXPECT_NEAR(drops[1] - drops[0], 0.5, 1e-6);
    EXPECT_NEAR(drops[2] - drops[0], 1.0, 1e-6);
    for (const auto& fruit : appleBox.InBoxFruits) {
        ASSERT_NE(fruit.Get(), nullptr);
        EXPECT_EQ(&fruit->Owner().GetTransform().Parent()->Owner(), &appleBox.Owner());
        // The fruits share one landing point, (4, 0.6, 4) in the world, with 0.01 of play across
        // the ground and none in height beyond float rounding.
        const glm::vec3 offset = fruit->GetTransform().Position() - glm::vec3(4.0f, 0.6f, 4.0f);
        EXPECT_LE(std::abs(offset.x), 0.01f);
        EXPECT_LE(std::abs(offset.z), 0.01f);
        EXPECT_FLOAT_EQ(offset.y, 0.0f);
    }
    // The streamed message is evaluated only when the check fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(farm.Logs().Errors().empty()) << farm.Logs().Errors().front();
}

// Every fruit that lands shows the coins it pays over its crate; each rises to the balance and
// goes, and a reward that pays no coins shows nothing.
TEST_F(PlantSlotsTest, EachFruitLandingShowsItsCoinsRisingFromTheCrateToTheBalanceAndGoing) {
    using Internal::Scripts::PlantSlots::CoinPopups;
    Platform::Scene& scene = farm.GetScene();
    Platform::Transform& canvas = scene.Find("Canvas")->GetTransform();
    Platform::SceneObject& balance = scene.CreateObject("Balance", &canvas);
    auto& target = balance.AddComponent<Platform::RectTransform>();
    target.SetPosition({100.0f, 1800.0f, 0.0f});
    Platform::SceneObject& layer = scene.CreateObject("CoinPopups", &canvas);
    layer.AddComponent<Platform::RectTransform>();
    // This object is the pattern the popups are made from; it has to be hidden itself after the
    // first step.
    Platform::SceneObject& coin = scene.CreateObject("Coin", &layer.GetTransform());
    coin.AddComponent<Platform::RectTransform>();
    coin.AddComponent<Platform::TextLabel>();
    Orchardly::Game::Economy::UserRewardAsset reward;
    reward.SetReward(
        std::make_shared<Tavrin::Kestrel::Backbone::Users::Rewards::CurrencyReward>(nullptr, 5u));
    auto& popups = layer.AddComponent<CoinPopups>();
    popups.SetReward(&reward);
    popups.SetPopup(&coin);
    popups.SetTarget(&target);
    farm.Context().Step();
    EXPECT_EQ(popups.Amount(), 5u);
    EXPECT_FALSE(coin.ActiveSelf()) << "the original never shows";

    Harvest();
    // Stops in the very step the first popup appears, so its position can be compared with its
    // starting point before it has risen.
    for (int frame = 0; frame < 250 && popups.Popups().empty(); ++frame)
        farm.Context().Step();
    ASSERT_FALSE(popups.Popups().empty());
    EXPECT_EQ(appleBox.InBoxFruits.size(), 1u) << "the first popup comes with the first fruit";
    Platform::SceneObject& first = *popups.Popups().front();
    EXPECT_EQ(first.GetComponent<Platform::TextLabel>()->Text(), "+5");
    // The popup lives on the canvas and the crate in the world, so the point above the crate is
    // projected to the screen before comparing.
    const glm::vec3 crate = Platform::Camera::Main(scene)->WorldToScreenPoint(
        appleBox.GetTransform().Position() + glm::vec3(0.0f, CoinPopups::kAboveCrate, 0.0f));
    const glm::vec3 start = first.GetTransform().Position();
    EXPECT_NEAR(start.x, crate.x, 1.0f);
    EXPECT_NEAR(start.y, crate.y, 1.0f);
    // A Ref turns false once its object is destroyed, which the plain reference can't tell.
    const Platform::Ref<Platform::SceneObject> firstLeft(&first);
    farm.Context().RunFor(CoinPopups::kRiseSeconds / 2.0);
    ASSERT_TRUE(firstLeft);
    const glm::vec3 halfway = first.GetTransform().Position();
    EXPECT_LT(glm::distance(halfway, target.Position()), glm::distance(start, target.Position()))
        << "it rises towards the balance";
    // Fruits land 0.5 s apart, so exactly two popups at half a rise means that half lies between
    // 0.5 s and 1 s. A kRiseSeconds outside about 1 to 2 s breaks this check.
    EXPECT_EQ(popups.Popups().size(), 2u) << "the second fruit has landed with its own";
    farm.Context().RunFor(CoinPopups::kRiseSeconds);
    EXPECT_FALSE(firstLeft) << "gone once it reached the balance";
    // Now 2.5 rises after the first popup. The third started 1 s after it and needs one rise, so
    // it is gone as well.
    farm.Context().RunFor(CoinPopups::kRiseSeconds);
    EXPECT_TRUE(popups.Popups().empty());
    EXPECT_EQ(appleBox.InBoxFruits.size(), 3u);

    // No coins, no popup.
    reward.SetReward(nullptr);
    // Called directly, with the same reward asset now emptied. The popups must go by what the
    // asset holds at this moment, not by the 5 coins it held before.
    popups.ShowOver(appleBox);
    EXPECT_TRUE(popups.Popups().empty());
    EXPECT_TRUE(farm.Logs().Errors().empty()) << farm.Logs().Errors().front();
}

// Takes a fruit between two drops, to show that removing the oldest doesn't disturb those still to
// come.
TEST_F(PlantSlotsTest, TheFruitTakenWhileDropsGoOnIsTheFirstDropped) {
    appleBox.SpawnFruit(Minigame().GetFruitTemplate(), 3);
    // The first fruit is in the box as soon as SpawnFruit returns. The copy is kept because taking
    // the fruit removes it from the list.
    const auto first = appleBox.InBoxFruits.at(0);
    // Drops come at 0, 0.5 and 1 s. At 0.7 s two are in, taking one leaves one, and by 1.2 s the
    // third has landed, which makes two again.
    farm.Context().RunFor(0.7);
    ASSERT_EQ(appleBox.InBoxFruits.size(), 2u);
    appleBox.Interact(&farm.GetCharacter());
    EXPECT_EQ(farm.Hand().Current.Value().Get(), &first->Owner());
    farm.Context().RunFor(0.5);
    EXPECT_EQ(appleBox.InBoxFruits.size(), 2u);
    // A full hand is refused, though fruits wait.
    EXPECT_FALSE(appleBox.CanInteractWith(&farm.GetCharacter()));
}

// Follows one countdown from its full length to zero and checks the label, the button and the
// minigame at both ends.
TEST_F(PlantSlotsTest, AfterAHarvestTheButtonCountsDownFromTheDurationAndTheMinigameIsResetAtZero) {
    Harvest();
    AwaitReport();
    auto* button = Plant().LastUi();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->LeftDuration(), Platform::TimeSpanFromSeconds(70));
    EXPECT_FALSE(button->IsInteractable.Value());
    farm.Context().Step();
    // The label rounds down to whole seconds: one step into the 70 s a little over 69 s are left,
    // shown as 01:09.
    EXPECT_EQ(TimerText(), "01:09");
    // Compared as a difference, so resets made before this point don't matter.
    const int resetsBefore = Minigame().resets;
    farm.Context().RunFor(69.9);
    EXPECT_TRUE(Plant().IsCooldown());
    // Less than 0.1 s is left, so the label already reads zero while the plant is still regrowing.
    EXPECT_EQ(TimerText(), "00:00");
    farm.Context().RunFor(0.1);
    EXPECT_FALSE(Plant().IsCooldown());
    EXPECT_TRUE(button->IsInteractable.Value());
    EXPECT_EQ(Minigame().resets, resetsBefore + 1);
    EXPECT_TRUE(farm.Logs().Errors().empty()) << farm.Logs().Errors().front();
}

// The regrowth must go on while nobody is near and no button exists to show it.
TEST_F(PlantSlotsTest, LeavingDuringRegrowthAndComingBackShowsTheTimeLeft) {
    Harvest();
    AwaitReport();
    WalkTo({0.0f, 0.0f, -2.0f}, 0.5f);
    EXPECT_EQ(Plant().LastUi(), nullptr);
    farm.Context().RunFor(30.0);
    WalkTo(Plant().GetTransform().Position());
    EXPECT_FALSE(farm.Input().TapButton("TimerInteractionButton")) << "no taps during regrowth";
    EXPECT_EQ(Minigame().starts, 1);
    const float left = Plant().Timer();
    // 70 s less the 30 s spent away leaves 40 s, and the walks there and back take off a little
    // more.
    EXPECT_LT(left, 40.0f);
    // The expected text comes from the plant's own timer through the button's formatter, since the
    // exact time left depends on the walk.
    EXPECT_EQ(TimerText(), Internal::Scripts::UI::TimerInteractionButton::FormatLeft(
                               Platform::TimeSpanFromMilliseconds(std::round(left * 1000.0f))));
}

// The tree stands bare while it regrows, the harvest's way and the kept farm's alike, and its
// fruit swells back to its own size once the countdown ends.
TEST_F(PlantSlotsTest, ARegrowingPlantHidesItsFruitUntilItIsReady) {
    struct Case {
        const char* what;
        bool harvested;  // else the kept farm's restore
    };
    // Both cases run on the same plant, so the second also needs the first to have given the fruit
    // back in full.
    for (const Case c : {Case{"harvested", true}, Case{"restored regrowing", false}}) {
        SCOPED_TRACE(c.what);
        Platform::SceneObject* fruit1 = Plant().Owner().FindChild("Crown/Fruit1");
        Platform::SceneObject* fruit2 = Plant().Owner().FindChild("Crown/Fruit2");
        ASSERT_NE(fruit1, nullptr);
        ASSERT_NE(fruit2, nullptr);
        EXPECT_TRUE(fruit1->ActiveSelf() && fruit2->ActiveSelf());
        EXPECT_TRUE(Plant().ShowsFruit());
        if (c.harvested) {
            Harvest();
            AwaitReport();
        } else {
            // Starts the same 70 s without a harvest, so the timings below hold for both cases.
            Plant().ResumeRegrowth(70.0f);
        }
        EXPECT_FALSE(Plant().ShowsFruit());
        farm.Context().RunFor(69.9);
        EXPECT_TRUE(Plant().IsCooldown());
        EXPECT_FALSE(fruit1->ActiveSelf());
        EXPECT_FALSE(fruit2->ActiveSelf());
        farm.Context().RunFor(0.1);
        ASSERT_FALSE(Plant().IsCooldown());
        EXPECT_TRUE(fruit1->ActiveSelf() && fruit2->ActiveSelf());
        EXPECT_LT(fruit1->GetTransform().LocalScale().x, 0.9f);  // still growing
        farm.Context().RunFor(1.0);
        // The two fruits have different sizes of their own, 0.9 and 1.0, so growing both to one
        // common size would fail here.
        EXPECT_NEAR(fruit1->GetTransform().LocalScale().x, 0.9f, 1e-4f);
        EXPECT_NEAR(fruit2->GetTransform().LocalScale().y, 1.0f, 1e-4f);
        EXPECT_TRUE(Plant().ShowsFruit());
    }
    // A restore that finds the countdown over leaves the fruit on.
    Plant().ResumeRegrowth(0.0f);
    farm.Context().Step();
    EXPECT_TRUE(Plant().Owner().FindChild("Crown/Fruit1")->ActiveSelf());
    EXPECT_TRUE(farm.Logs().Errors().empty()) << farm.Logs().Errors().front();
}

// Goes through a slot's states: empty without a seedling, offered one, occupied, and empty again
// after its plant is destroyed.
TEST_F(PlantSlotsTest, AnEmptySlotTakesACarriedSeedlingOnceAndAgainWhenItsPlantIsGone) {
    EXPECT_EQ(emptySlot.CurrentView(), nullptr);
    WalkTo(emptySlot.GetTransform().Position());
    emptySlot.UpdateInteractable();
    // The button exists but is hidden, which is a different state from having no button at all.
    ASSERT_NE(emptySlot.LastUi(), nullptr);
    EXPECT_FALSE(emptySlot.LastUi()->Owner().ActiveSelf()) << "no seedling, no button";

    auto& seedlingObject = farm.Templates().Get("TestSeedling").Instantiate(farm.GetScene());
    auto* seedling = seedlingObject.GetComponent<SeedlingView>();
    // The seedling carries the plant it will become, so this is set before it goes into the hand.
    seedling->AssignPlantInstance(farm.Templates().Get("TestPlant"));
    farm.Hand().Take(seedlingObject);
    // Gives the button a frame to react to the changed hand.
    farm.Input().Frames(1);
    ASSERT_TRUE(emptySlot.LastUi()->Owner().ActiveSelf());
    ASSERT_TRUE(farm.Input().Tap(*emptySlot.LastUi()->Owner().GetComponent<Platform::Button>()));

    farm.Input().Frames(1);
    EXPECT_FALSE(farm.Hand().HasCurrent()) << "the seedling is used up";
    ASSERT_NE(emptySlot.CurrentView(), nullptr);
    EXPECT_EQ(emptySlot.CurrentView()->CurrentSlot(), &emptySlot);
    EXPECT_TRUE(farm.GetScene().Find("EmptySlot/Pot")->ActiveSelf());
    EXPECT_EQ(&emptySlot.CurrentView()->GetTransform().Parent()->Owner(),
              farm.GetScene().Find("EmptySlot/Plants"));
    EXPECT_FALSE(emptySlot.LastUi()->Owner().ActiveSelf()) << "an occupied slot hides its button";

    // The new plant is ready to harvest; once it is gone the slot waits for a seedling again.
    EXPECT_FALSE(emptySlot.CurrentView()->IsCooldown());
    // No frame runs between this and the last check, so the slot has to notice by itself that its
    // plant is gone.
    farm.GetScene().Destroy(emptySlot.CurrentView()->Owner());
    auto& second = farm.Templates().Get("TestSeedling").Instantiate(farm.GetScene());
    second.GetComponent<SeedlingView>()->AssignPlantInstance(farm.Templates().Get("TestPlant"));
    farm.Hand().Take(second);
    EXPECT_TRUE(emptySlot.CanInteractWith(&farm.GetCharacter()));
    EXPECT_TRUE(farm.Logs().Errors().empty()) << farm.Logs().Errors().front();
}

// The whole round as a player does it, with real taps for both the harvest and the box.
TEST_F(PlantSlotsTest, APlayerHarvestsCarriesAFruitAwayFromTheBox) {
    Harvest();
    // The last fruit lands 1 s after the first, so 2.5 s is enough if the first lands within 1.5 s
    // of the tap.
    farm.Context().RunFor(2.5);
    ASSERT_EQ(appleBox.InBoxFruits.size(), 3u);
    WalkTo(appleBox.GetTransform().Position());
    ASSERT_NE(appleBox.LastUi(), nullptr);
    ASSERT_TRUE(farm.Input().Tap(*appleBox.LastUi()->Owner().GetComponent<Platform::Button>()));
    EXPECT_TRUE(farm.Hand().HasFruitInHand());
    EXPECT_EQ(appleBox.InBoxFruits.size(), 2u);
    farm.Input().Frames(1);
    EXPECT_FALSE(appleBox.LastUi()->Owner().ActiveSelf()) << "a full hand takes no more";
    WalkTo({0.0f, 0.0f, -3.0f}, 0.3f);
    EXPECT_TRUE(farm.Hand().HasFruitInHand());
    EXPECT_TRUE(farm.Logs().Errors().empty()) << farm.Logs().Errors().front();
}

// The crate's button shows the fruit it hands out next: the oldest one's own picture, the next
// one's once that is gone, and the station's own icon for a kind without a picture.
TEST_F(PlantSlotsTest, TheCratesButtonShowsThePictureOfTheFruitItHandsOutNext) {
    using Internal::Scripts::Fruit::FruitCreator;
    using Internal::Scripts::Fruit::FruitView;
    Platform::Scene& scene = farm.GetScene();
    Platform::Sprite hand("Hand"), appleSprite("Apple"), orangeSprite("Orange");
    FruitCreator apple, orange, plain;
    apple.SetViewSprite(&appleSprite);
    orange.SetViewSprite(&orangeSprite);
    appleBox.SetInteractionIcon(&hand);
    // Puts fruits into the box without a harvest. The order of kinds is the order of handing out,
    // with the front as the oldest.
    auto fill = [&](std::initializer_list<FruitCreator*> kinds) {
        appleBox.InBoxFruits.clear();
        for (FruitCreator* kind : kinds) {
            auto& object = scene.CreateObject("Fruit", &appleBox.GetTransform());
            Platform::Scene::BuildScope build(scene);
            auto& view = object.AddComponent<FruitView>();
            view.SetTargetCreator(kind);
            appleBox.InBoxFruits.emplace_back(&view);
        }
    };
    fill({&apple, &orange, &plain});
    WalkTo(appleBox.GetTransform().Position());
    ASSERT_NE(appleBox.LastUi(), nullptr);
    // The same image is kept and read again after each change, so the button must update it in
    // place.
    const Platform::Image* icon = appleBox.LastUi()->Icon.Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(appleBox.LastUi()->Owner().ActiveSelf());
    EXPECT_EQ(icon->Sprite(), &appleSprite);

    struct Step {
        const Platform::Sprite* shown;
        const char* what;
    };
    for (Step step :
         {Step{&orangeSprite, "the next fruit's kind"}, Step{&hand, "a kind without a picture"}}) {
        // Destroying and erasing the front imitates a fruit that was taken: apple goes first, then
        // orange, which leaves the kind without a picture.
        scene.Destroy(appleBox.InBoxFruits.front()->Owner());
        appleBox.InBoxFruits.erase(appleBox.InBoxFruits.begin());
        farm.Input().Frames(1);
        EXPECT_EQ(icon->Sprite(), step.shown) << step.what;
    }
    // A fruit destroyed in the box is skipped, as taking skips it.
    fill({&apple, &orange});
    // Unlike above, the dead entry stays at the front of the list, so the lookup has to step over
    // it to the orange.
    scene.Destroy(appleBox.InBoxFruits.front()->Owner());
    farm.Input().Frames(1);
    EXPECT_EQ(appleBox.NextFruitIcon(), &orangeSprite);
    EXPECT_EQ(icon->Sprite(), &orangeSprite);
    EXPECT_TRUE(farm.Logs().Errors().empty()) << farm.Logs().Errors().front();
}
