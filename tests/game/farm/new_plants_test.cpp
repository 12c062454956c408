// The cherry tree, the lemon tree and the blueberry bush of the shipped farm: planted in the
// empty bed, harvested through their minigames as a player does, the lemon sliced and mixed,
// and kept by the farm across a restart.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "game/characters/character.hpp"
#include "game/characters/character_current_item.hpp"
#include "game/features/plant_slots/fruit_box.hpp"
#include "game/features/plant_slots/plant_slot.hpp"
#include "game/features/plant_slots/plant_view.hpp"
#include "game/features/recipes/recipes_book.hpp"
#include "game/features/slicing_machine.hpp"
#include "game/items/fruit/fruit_creator.hpp"
#include "game/items/fruit/fruit_view.hpp"
#include "game/items/plants/plant_creator.hpp"
#include "game/items/seedlings/seedling_view.hpp"
#include "game/minigames/cut/cut_minigame_manger.hpp"
#include "game/minigames/cut/cut_minigame_ui.hpp"
#include "game/minigames/push/push_minigame.hpp"
#include "game/minigames/push/push_minigame_ui.hpp"
#include "game/minigames/station_hint.hpp"
#include "game/ui/interaction_button.hpp"
#include "platform/input/input_script.hpp"
#include "platform/localization/locale.hpp"
#include "platform/localization/localization_settings.hpp"
#include "platform/localization/localized_label.hpp"
#include "platform/localization/string_table.hpp"
#include "platform/random/random.hpp"
#include "platform/scene_data/template_library.hpp"
#include "platform/time/wall_clock.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/text_label.hpp"
#include "tests/game/support/shipped_game.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using Internal::Scripts::Characters::Character;
using Internal::Scripts::Features::Recipes::RecipesBook;
using Internal::Scripts::Fruit::FruitView;
using Internal::Scripts::Items::Plants::PlantView;
using Internal::Scripts::Items::Seedlings::SeedlingView;
using Internal::Scripts::PlantSlots::FruitBox;

// Used both for the game and for the input script, so dividing seconds by it gives a number of
// input frames.
constexpr double kFrame = 1.0 / 60.0;

// One row for each plant, driving the harvest test and the restart test. A further plant is tried
// by both as soon as it has a row here.
struct NewPlant {
    const char* plant;  // the plant template
    const char* fruit;  // the fruit template its minigame drops
    // The name of the node the fruit shows as its current view, as opposed to the name of its
    // template.
    const char* fruitView;
    bool cut;            // the cut minigame, else the push minigame
    const char* result;  // what the minigame says at its end, before the count
};

// The bytes \xc2\xa0 are a no-break space in UTF-8. The number of fruits won is appended to the
// result text, so three cherries must read "Cherries", that space and "+3".
const NewPlant kNewPlants[] = {
    {"CherryTreePlant", "CherryFruit", "CherryView", true, "Cherries\xc2\xa0+"},
    {"LemonTreePlant", "LemonFruit", "LemonView", true, "Lemons\xc2\xa0+"},
    {"BlueberryBushPlant", "BlueberryFruit", "BlueberryView", false, "Blueberries\xc2\xa0+"},
};

/// One start of the shipped game on the profile in `data`; destroying it quits, which saves.
class Farm {
public:
    // The input script needs the scene, so it is created once _game is up. The first frame then
    // runs through it.
    explicit Farm(const std::string& data) : _game(data, kFrame) {
        _input = std::make_unique<Platform::InputScript>(Scene(), kFrame);
        _input->Frames(1);
    }
    ~Farm() { Scene().ApplicationQuit(); }

    Platform::Scene& Scene() { return _game.Scene(); }
    Platform::InputScript& Input() { return *_input; }
    std::vector<std::string> Errors() { return _game.Context().Logs().Errors(); }
    Platform::TemplateLibrary& Templates() { return _game.Templates(); }
    Platform::AssetDatabase& Assets() { return _game.Assets(); }
    Character& Player() { return *Scene().FindComponent<Character>(); }
    Internal::Scripts::Characters::CharacterCurrentItem& Hand() { return *Player().CurrentItem(); }
    PlantSlot& Slot(const char* name) { return *Scene().Find(name)->GetComponent<PlantSlot>(); }

    /// The plant grown from a seedling planted in the empty bed, as the table's seedling is.
    PlantView& Plant(const char* plant) {
        // The golden pear's seedling serves as the carrier for any plant: the template assigned to
        // it decides what grows. The bed named EmptySlot must still be free, and the name must be
        // known to the library.
        SeedlingView& seedling = Templates().Get<SeedlingView>("GoldenPearSeedling").Instantiate(Scene());
        seedling.AssignPlantInstance(Platform::TemplateRef<>(plant, Templates().Find(plant)));
        Hand().Take(seedling.Owner());
        // EXPECT rather than ASSERT because the method returns a value, and googletest's fatal
        // assertions work only in functions that return void.
        EXPECT_TRUE(Slot("EmptySlot").CanInteractWith(&Player()));
        Slot("EmptySlot").Interact(&Player());
        // One frame goes by between the planting and the reading of the new view.
        Input().Frames(1);
        return *Slot("EmptySlot").CurrentView();
    }

    // The fruit is placed in the scene and nowhere else; the caller puts it into the hand or
    // passes it to a recipe check.
    FruitView& MakeFruit(const char* fruit) { return Templates().Get<FruitView>(fruit).Instantiate(Scene()); }

    Platform::Button* ButtonOver(const Platform::SceneObject& station) {
        return OrchardlyTest::ButtonOver(Scene(), station);
    }

    /// Walks with the joystick up the path, then across to `goal`, until its button shows.
    Platform::Button* WalkTo(const Platform::SceneObject& station) {
        // Two legs: first to x = 0 at 1.2 short of the station in z, then straight to it. A
        // station at (4, 0, 6) is approached by way of (0, 0, 4.8). Either leg ends early once the
        // button shows. The result is null if it does not show, which the slicing test uses as the
        // answer for fruit the machine refuses.
        glm::vec3 goal = station.GetTransform().Position();
        Steer({0, 0, goal.z - 1.2f}, station);
        Steer(goal, station);
        return ButtonOver(station);
    }

    /// Taps `button` until `done` holds (a minigame's Touch, when `tap` says so).
    template <class Tap, class Done>
    bool Play(Tap tap, Done done, double seconds) {
        // Bounded by a number of turns: 40 seconds make about 2400. `done` is asked before every
        // tap, so nothing is tapped once the goal is reached. A null from `tap` means wait, and
        // the turn just lets a frame pass.
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame) && !done(); ++frame) {
            if (Platform::Button* button = tap()) Input().Tap(*button);
            Input().Frames(1);
        }
        // Asked once more, so that a goal reached in the last turn still counts as success.
        return done();
    }

private:
    void Steer(glm::vec3 goal, const Platform::SceneObject& station) {
        auto& joystick = *Scene().FindComponent<Platform::Joystick>();
        bool held = false;
        // Ends when the button shows, when the player is within 0.3 of the goal, or after 1200
        // frames, which is 20 seconds. A blocked path therefore cannot hang the test; the caller
        // notices it by the missing button.
        for (int frame = 0; frame < 1200 && !ButtonOver(station); ++frame) {
            glm::vec3 offset = goal - Player().GetTransform().Position();
            // The distance is measured on the ground, so a station whose origin lies higher than
            // the player's can still be reached.
            offset.y = 0;
            // Has to come before the normalising below, which has no direction to give for a
            // vector of length zero.
            if (glm::length(offset) < 0.3f) break;
            // The ground's x and z become the joystick's x and y. The direction is worked out anew
            // each frame, so the player keeps turning towards the goal.
            glm::vec2 axes = glm::normalize(glm::vec2(offset.x, offset.z));
            // The first push grabs the stick and the following ones move it, as with a finger held
            // down.
            if (held) {
                Input().MoveJoystick(axes);
            } else {
                Input().GrabJoystick(joystick, axes);
                held = true;
            }
            Input().Frames(1);
        }
        // The stick is released only if it was grabbed. When the button shows from the start or
        // the player already stands at the goal, the loop ends before touching it.
        if (held) Input().ReleaseJoystick();
        Input().Frames(1);
    }

    // Declared ahead of the input script, which uses its scene. Members are destroyed in reverse
    // order, so the script goes first.
    OrchardlyTest::ShippedGame _game;
    std::unique_ptr<Platform::InputScript> _input;
};

/// The shipped farm's recipe of the lemon and `other` (a fruit template), from the book its pot
/// consults.
const Internal::Scripts::Features::Recipes::Recipe* LemonRecipe(Farm& farm, const char* other) {
    const FruitView* lemon = farm.Templates().Get<FruitView>("LemonFruit").Get();
    const FruitView* with = farm.Templates().Get<FruitView>(other).Get();
    for (const auto* book : farm.Assets().All<RecipesBook>()) {
        // Other recipe books may be among the assets, so the farm's own is picked by the end of
        // its path, which does not depend on the folder the assets are loaded from.
        if (!book->SourceFile().ends_with("farm/game/data/recipes_book.asset.json")) continue;
        for (const auto* recipe : book->Items) {
            const auto& kinds = recipe->RequiredFruits;
            // A match needs exactly two fruits, the lemon and the partner, in either order. They
            // are compared by creator pointer, which works because the recipes and the templates
            // belong to the same start of the game.
            if (kinds.size() == 2 &&
                ((kinds[0] == lemon->GetFruitCreator() && kinds[1] == with->GetFruitCreator()) ||
                 (kinds[1] == lemon->GetFruitCreator() && kinds[0] == with->GetFruitCreator())))
                return recipe;
        }
    }
    return nullptr;
}

}  // namespace

// Follows the harvest from end to end: plant, walk over, tap the button, win the minigame, then
// check that the number it announces is the number of fruits that arrive in the crate.
TEST(NewPlants, EachPlantedInTheEmptyBedIsHarvestedThroughItsMinigameIntoTheBedsCrate) {
    for (const NewPlant& c : kNewPlants) {
        SCOPED_TRACE(c.plant);
        // A fixed seed makes any random draws in the minigames the same each time the test runs,
        // so the scripted play meets the same game.
        Platform::Random::SetSeed(5);
        // A new profile for each plant; with a shared one, the bed would already hold the plant
        // saved by the row before.
        KestrelTest::TempFolder data;
        Farm farm(data.Path());
        PlantView& plant = farm.Plant(c.plant);
        EXPECT_EQ(plant.Owner().Name(), c.plant);
        ASSERT_NE(plant.Minigame(), nullptr);
        FruitBox& crate = *farm.Slot("EmptySlot").FruitBox();
        ASSERT_TRUE(crate.InBoxFruits.empty());

        Platform::Button* button = farm.WalkTo(plant.Owner());
        ASSERT_NE(button, nullptr) << "no harvest button by the plant";
        ASSERT_TRUE(farm.Input().Tap(*button));
        farm.Input().Frames(1);
        ASSERT_TRUE(plant.Minigame()->IsPlaying());
        int won = 0;
        if (c.cut) {
            auto* game =
                dynamic_cast<Internal::Scripts::MiniGames::CutMinigame::CutMinigameManger*>(plant.Minigame());
            ASSERT_NE(game, nullptr) << "not the cut minigame";
            auto& panel = *farm.Scene().FindComponent<::CutMinigameUi>(true);
            // A cut while the marker is in the green.
            ASSERT_TRUE(farm.Play(
                [&]() -> Platform::Button* {
                    // A smaller offset from the top than winTopOffset counts as the green. Outside
                    // it the null makes Play let a frame pass without tapping.
                    return panel.GetPointTopOffset() < game->winTopOffset ? panel.Touch.Get() : nullptr;
                },
                [&] { return plant.IsCooldown(); }, 40.0));
            // Read once the plant has gone into its cooldown, the sign that the minigame is over.
            // The next line expects one fruit for each stage played, so a single missed cut would
            // fail the test.
            won = game->CurrentStageManager()->CurrentFruitCount();
            EXPECT_EQ(won, static_cast<int>(game->CurrentStageManager()->PlayedStages()));
        } else {
            auto* game = dynamic_cast<Internal::Scripts::MiniGames::PushMinigame*>(plant.Minigame());
            ASSERT_NE(game, nullptr) << "not the push minigame";
            auto& panel = *farm.Scene().FindComponent<::PushMinigameUi>(true);
            auto* saw = game->GetSaw();
            // A saw stroke reversed at each end, while the guard sleeps.
            ASSERT_TRUE(farm.Play(
                [&]() -> Platform::Button* {
                    // The saw stands at an end when it is at or below startPosition with moveUp
                    // set, or at or above finishPosition with moveUp clear. A tap is given only
                    // there, with the saw active and the guard asleep; in any other frame the play
                    // waits.
                    const float h = saw->GetTransform().LocalPosition().y;
                    const bool stands =
                        saw->isActive && (saw->moveUp ? h <= saw->startPosition : h >= saw->finishPosition);
                    return stands && !game->IsWakeUp() ? panel.Touch.Get() : nullptr;
                },
                [&] { return plant.IsCooldown(); }, 120.0));
            // Unlike in the cut minigame, the number is not tied to the stages here. At least one
            // fruit is enough, and the checks below go by whatever was won.
            won = game->CurrentStageManager()->CurrentFruitCount();
            EXPECT_GE(won, 1);
        }
        const std::string panel = c.cut ? "Canvas/CutMinigamePanel" : "Canvas/PushMinigamePanel";
        Platform::SceneObject* result = farm.Scene().Find(panel + "/Result/Text");
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetComponent<Platform::TextLabel>()->Text(), c.result + std::to_string(won));
        // The fruits arrive over time, so the wait grows with their number: half a second each and
        // thirty frames more. Three fruits give about 90 + 30 = 120 frames.
        farm.Input().Frames(static_cast<int>(0.5 * won / kFrame) + 30);
        ASSERT_EQ(static_cast<int>(crate.InBoxFruits.size()), won);
        // The template's creator is the reference for the kind. Both come from this same start, so
        // the pointers can be compared directly.
        const auto* kind = farm.Templates().Get<FruitView>(c.fruit).Get()->GetFruitCreator();
        for (const auto& fruit : crate.InBoxFruits) {
            EXPECT_EQ(fruit->GetFruitCreator(), kind);
            ASSERT_NE(fruit->CurrentView(), nullptr);
            EXPECT_EQ(fruit->CurrentView()->Name(), c.fruitView);
        }
        // The crate's button shows the fruit's own icon.
        EXPECT_NE(kind->ViewSprite(), nullptr);
        // Reports every logged error as a failure of its own, rather than stopping at the first.
        for (const std::string& error : farm.Errors())
            ADD_FAILURE() << error;
    }
}

// The orange runs through the same steps as the lemon, so a fault of the machine as a whole can be
// told from one of the lemon's data. Cherry and blueberry have null entries, which select the
// branch for refused fruit.
TEST(NewPlants, TheLemonSlicesInTheMachineInItsOwnLookAndTheOtherNewFruitDoNot) {
    struct Case {
        const char* fruit;
        const char* sliced;   // the refined look; none: the machine offers no button
        const char* through;  // the slices that pass the blade
        const char* line;     // what the machine says meanwhile
    };
    const Case cases[] = {
        {"LemonFruit", "LemonSlicedView", "SlicedLemon", "The machine slices your lemon"},
        {"OrangeFruit", "OrangeSlicedView", "SlicedOrange", "The machine slices your orange"},
        {"CherryFruit", nullptr, nullptr, nullptr},
        {"BlueberryFruit", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fruit);
        KestrelTest::TempFolder data;
        Farm farm(data.Path());
        FruitView& fruit = farm.MakeFruit(c.fruit);
        farm.Hand().Take(fruit.Owner());
        Platform::SceneObject& machine = *farm.Scene().Find("SlicingMachine");
        Platform::Button* button = farm.WalkTo(machine);
        if (!c.sliced) {
            // No button alone could also mean that the player did not get there, so the machine is
            // asked directly as well whether it would accept what the hand holds.
            EXPECT_EQ(button, nullptr);
            EXPECT_FALSE(machine.GetComponent<::SlicingMachine>()->CanInteractWith(&farm.Player()));
            continue;
        }
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(farm.Input().Tap(*button));
        farm.Input().Frames(1);
        auto* hint = farm.Scene().FindComponent<Internal::Scripts::MiniGames::StationHint>(true);
        ASSERT_NE(hint, nullptr);
        ASSERT_TRUE(hint->Showing());
        auto* label = hint->Owner().GetComponentInChildren<Platform::LocalizedLabel>(true);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Target()->Text(), c.line);
        std::string through;
        FruitView* carried = nullptr;
        ASSERT_TRUE(farm.Play(
            [&]() -> Platform::Button* {
                // Play's tap callback is used here just to look: it returns no button and notes,
                // frame by frame, the name of what is passing the blade. The name is copied at
                // that moment because the slices need not exist any more when the loop ends.
                if (auto* slices = machine.GetComponent<::SlicingMachine>()->SlicingFruit())
                    through = slices->Name();
                return nullptr;
            },
            [&] { return farm.Hand().TryGetFruit(carried) && carried->isRefine; }, 15.0));
        EXPECT_EQ(through, c.through);
        // The machine must give back the very fruit it took, refined, and not a new one made in
        // its place.
        EXPECT_EQ(carried, &fruit);
        ASSERT_NE(carried->CurrentView(), nullptr);
        EXPECT_EQ(carried->CurrentView()->Name(), c.sliced);
        for (const std::string& error : farm.Errors())
            ADD_FAILURE() << error;
    }
}

// The pot judges a mix by its book's recipe: a lemon recipe of the shipped farm matches the
// sliced lemon and its partner in either order, and nothing else.
TEST(NewPlants, ALemonMixGivesItsRecipesVerdict) {
    KestrelTest::TempFolder data;
    Farm farm(data.Path());
    for (const char* partner : {"StrawberryFruit", "AppleFruit"}) {
        SCOPED_TRACE(partner);
        const auto* recipe = LemonRecipe(farm, partner);
        ASSERT_NE(recipe, nullptr) << "no recipe of the lemon and " << partner;
        // The book as the pot tests it, that recipe first.
        RecipesBook book;
        // The book holds this single recipe, so a win cannot come from any other. The cast is
        // needed because Items takes non-const pointers; LemonRecipe hands out a const one.
        book.Items = {const_cast<Internal::Scripts::Features::Recipes::Recipe*>(recipe)};
        // Four fruits for five mixes: the sliced lemon the recipe wants, a whole one that has the
        // right kind but is not sliced, the partner, and an orange that is sliced but of the wrong
        // kind.
        FruitView& sliced = farm.MakeFruit("LemonFruit");
        sliced.SetRefinedView();
        FruitView& whole = farm.MakeFruit("LemonFruit");
        FruitView& other = farm.MakeFruit(partner);
        FruitView& orange = farm.MakeFruit("OrangeFruit");
        orange.SetRefinedView();
        struct Case {
            const char* what;
            FruitView& first;
            FruitView& last;
            bool win;
        };
        // Each losing row departs from the winning mix in one respect: the lemon is whole, another
        // fruit takes its place, or the partner is missing. The last row passes the same sliced
        // lemon as both fruits.
        const Case cases[] = {
            {"sliced lemon first", sliced, other, true},  {"sliced lemon last", other, sliced, true},
            {"whole lemon", whole, other, false},         {"sliced orange instead", orange, other, false},
            {"two sliced lemons", sliced, sliced, false},
        };
        for (const Case& c : cases)
            EXPECT_EQ(book.CheckRecipe(c.first, c.last), c.win) << c.what;
    }
    for (const std::string& error : farm.Errors())
        ADD_FAILURE() << error;
}

TEST(NewPlants, APlantedNewPlantItsCrateAndACarriedSlicedLemonSurviveARestart) {
    constexpr std::int64_t kStart = 1'800'000'000'000;
    for (const NewPlant& c : kNewPlants) {
        SCOPED_TRACE(c.plant);
        // The clock stands still from here to the second start, so no time away enters into what
        // is restored.
        Platform::WallClock::Set(kStart);
        KestrelTest::TempFolder data;
        // Kept as text outside the block because the creators themselves go with the first game.
        std::string plantKind, fruitKind;
        {
            Farm farm(data.Path());
            // Planting comes before the lemon because Plant uses the hand for the seedling; the
            // lemon taken afterwards is what the quit finds there.
            PlantView& plant = farm.Plant(c.plant);
            plantKind = plant.Creator()->Id().ToString();
            // Drops the fruits into the crate directly, using the template the plant's own
            // minigame would drop, so no harvest has to be played and the plant stays out of its
            // cooldown.
            farm.Slot("EmptySlot").FruitBox()->SpawnFruit(plant.Minigame()->GetFruitTemplate(), 2);
            FruitView& lemon = farm.MakeFruit("LemonFruit");
            lemon.SetRefinedView();
            farm.Hand().Take(lemon.Owner());
            // 90 frames are 1.5 seconds, time for both fruits to land. The line below reads the
            // crate's front and needs at least one in it.
            farm.Input().Frames(90);
            fruitKind =
                farm.Slot("EmptySlot").FruitBox()->InBoxFruits.front()->GetFruitCreator()->Id().ToString();
            EXPECT_TRUE(farm.Errors().empty()) << farm.Errors().front();
        }
        Farm farm(data.Path());
        PlantView* plant = farm.Slot("EmptySlot").CurrentView();
        ASSERT_NE(plant, nullptr);
        EXPECT_EQ(plant->Owner().Name(), c.plant);
        // The name and the id are both checked: the first shows which template was placed, the
        // second that its creator is the one recorded before the quit.
        EXPECT_EQ(plant->Creator()->Id().ToString(), plantKind);
        EXPECT_FALSE(plant->IsCooldown());
        ASSERT_NE(plant->Minigame(), nullptr);
        const auto& crate = farm.Slot("EmptySlot").FruitBox()->InBoxFruits;
        ASSERT_EQ(crate.size(), 2u);
        for (const auto& fruit : crate)
            EXPECT_EQ(fruit->GetFruitCreator()->Id().ToString(), fruitKind);
        FruitView* carried = nullptr;
        ASSERT_TRUE(farm.Hand().TryGetFruit(carried));
        EXPECT_TRUE(carried->isRefine);
        EXPECT_EQ(carried->CurrentView()->Name(), "LemonSlicedView");
        EXPECT_TRUE(farm.Errors().empty()) << farm.Errors().front();
    }
    // There is no fixture here to do it, so the clock is put back to 0 at the end of the test
    // itself.
    Platform::WallClock::Set(0);
}

// The new plants' names and lines are in every shipped locale, each key once.
TEST(NewPlants, TheirTextsAreInEveryLocale) {
    KestrelTest::TempFolder data;
    Farm farm(data.Path());
    std::vector<const Platform::StringTable*> tables;
    // The tables are those loaded by the running game, narrowed by path to the plants' texts.
    // There must be as many of them as there are locales.
    for (const Platform::StringTable* table : Platform::StringTable::Loaded())
        if (table->SourceFile().find("/tables/plants.") != std::string::npos) tables.push_back(table);
    auto* settings = Platform::LocalizationSettings::Active();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(tables.size(), settings->AvailableLocales().size());
    const char* keys[] = {"minigame.result.cherry", "minigame.result.lemon", "minigame.result.blueberry",
                          "slicer.hint.lemon",      "plant.cherry_tree",     "plant.lemon_tree",
                          "plant.blueberry_bush"};
    for (Platform::Locale* locale : settings->AvailableLocales())
        for (const char* key : keys) {
            // Find gives null for a key the locale does not have. An entry that is there but blank
            // counts as missing too.
            const std::string* text = Platform::StringTable::Find(locale, key);
            EXPECT_TRUE(text && !text->empty()) << key << " in " << locale->Identifier().Code();
        }
    // Equal numbers of entries catch what the list of keys above does not name: a text added to
    // one locale's table and forgotten in another's.
    for (const Platform::StringTable* table : tables)
        EXPECT_EQ(table->Entries().size(), tables.front()->Entries().size()) << table->SourceFile();
    for (const std::string& error : farm.Errors())
        ADD_FAILURE() << error;
}
