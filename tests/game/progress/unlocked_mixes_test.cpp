// The shipped recipe book: every mix counts once the farm's level has unlocked it.

#include <string>

#include <gtest/gtest.h>

#include "game/features/recipes/recipes_book.hpp"
#include "game/items/fruit/fruit_view.hpp"
#include "platform/scene_data/template_library.hpp"
#include "tests/game/support/progress_game.hpp"
#include "tests/support/temp_folder.hpp"

using namespace OrchardlyTest;
using Internal::Scripts::Features::Recipes::RecipesBook;
using Internal::Scripts::Fruit::FruitView;

// One farm climbs from level 1 to 6, and at each level the whole table of mixes is asked again, so
// every mix is checked both before and after its unlock. Experience only grows during the run,
// which is why the levels must be visited in rising order.
TEST(UnlockedMixes, AMixCountsFromItsLevelOnAndTheFirstFromTheStart) {
    KestrelTest::TempFolder data;
    ProgressGame run(data.Path());
    auto* book = run.Assets().First<RecipesBook>();
    ASSERT_NE(book, nullptr);
    // Returns a reference to the view spawned in the scene, so the flag is set on that one
    // instance. Without the explicit return type the lambda would try to hand back a copy.
    auto fruit = [&](const char* name, bool sliced = false) -> FruitView& {
        FruitView& view = run.Templates().Get<FruitView>(name).Instantiate(run.Scene());
        view.isRefine = sliced;
        return view;
    };
    FruitView& apple = fruit("AppleFruit");
    FruitView& slicedOrange = fruit("OrangeFruit", true);
    FruitView& slicedLemon = fruit("LemonFruit", true);
    FruitView& strawberry = fruit("StrawberryFruit");
    struct Case {
        const char* mix;
        FruitView* f1;
        FruitView* f2;
        unsigned from;  // the level from which it counts
    };
    const Case cases[] = {
        {"sliced orange + apple", &slicedOrange, &apple, 1},
        {"strawberry + apple", &strawberry, &apple, 3},
        {"sliced lemon + apple", &apple, &slicedLemon, 4},
        {"sliced lemon + strawberry", &slicedLemon, &strawberry, 5},
        {"strawberry + orange", &strawberry, &slicedOrange, 6},
    };
    FarmLevels& levels = *run.Assets().First<FarmLevels>();
    // Strawberry with apple, from 3, must be refused at levels 1 and 2 and accepted from 3 to 6.
    for (unsigned level = 1; level <= 6; ++level) {
        // Just enough experience for `level`.
        const std::uint32_t have = levels.ExperienceOf(run.User());
        // Level 1 has no threshold, so the table starts with level 2: level 3 reads index 1.
        const std::uint32_t need = level == 1 ? 0 : levels.Thresholds()[level - 2];
        // Pays only the missing part, as earlier rounds' experience stays. The comparison also
        // keeps the unsigned subtraction from wrapping.
        if (need > have) run.Pay(run.Experience(), need - have);
        ASSERT_EQ(levels.LevelOf(levels.ExperienceOf(run.User())), level);
        for (const Case& c : cases)
            EXPECT_EQ(book->CheckRecipe(*c.f1, *c.f2), level >= c.from) << c.mix << " at level " << level;
    }
    // Asked at level 6, where sliced lemon with apple already counts (from 4), so the level can't
    // be what refuses it.
    EXPECT_FALSE(book->CheckRecipe(fruit("LemonFruit"), apple)) << "a lemon counts only sliced";
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}
