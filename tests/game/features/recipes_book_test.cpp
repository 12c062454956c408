/*
 * Checks how a recipe book decides whether two fruits make up a recipe. The tests on the fixture's
 * own book fill its items in code, while the tests that need a book's authored options load it
 * from JSON documents together with the fruits and recipes it names. Either way the fruits are
 * views created in the farm fixture's scene and handed to CheckRecipe as a pair. The fixture's log
 * tells a plain mismatch, which stays quiet, from a book that can't answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/features/recipes/recipes_book.hpp"
#include "game/items/fruit/fruit_view.hpp"
#include "game/items/fruit/refining_method/common_refining.hpp"
#include "game/register_types.hpp"
#include "platform/assets/asset_database.hpp"
#include "tests/game/support/farm_fixture.hpp"

using namespace OrchardlyTest;
using Internal::Scripts::Features::Recipes::Recipe;
using Internal::Scripts::Features::Recipes::RecipesBook;
using Internal::Scripts::Fruit::FruitCreator;
using Internal::Scripts::Fruit::FruitRefineType;
using Internal::Scripts::Fruit::FruitView;

namespace {

class RecipesBookTest : public ::testing::Test {
protected:
    RecipesBookTest() {
        // Only this kind gets a refining method, since the sliceable fruits in these tests are all
        // made from it.
        a.SetRefiningMethod(std::make_shared<Internal::Scripts::Fruit::RefiningMethod::CommonRefining>());
    }

    // A fruit of `kind`; sliceable ones are meant for slicing and may come refined.
    FruitView& Fruit(FruitCreator& kind, bool sliceable = false, bool refined = false) {
        auto& scene = farm.GetScene();
        auto& object = scene.CreateObject("Fruit");
        // The scope stays open until the function returns, so the kind and both refining flags are
        // set before it closes.
        Platform::Scene::BuildScope build(scene);
        auto& view = object.AddComponent<FruitView>();
        view.SetTargetCreator(&kind);
        // A fruit that isn't sliceable keeps the component's default refine type, so its refined
        // flag is left false in these tests.
        if (sliceable) view.FruitRefineType = FruitRefineType::Slicing;
        view.isRefine = refined;
        return view;
    }

    // Each call replaces the recipe's list and the book's items, so nothing carries over from the
    // case before. The list is taken by value: moving it into the recipe leaves the caller's copy
    // whole for comparing afterwards.
    bool Check(std::vector<FruitCreator*> required, FruitView& f1, FruitView& f2) {
        recipe.RequiredFruits = std::move(required);
        book.Items = {&recipe};
        return book.CheckRecipe(f1, f2);
    }

    FarmFixture farm;
    // Members are destroyed in reverse order, so the book goes before the recipe it points to, and
    // the recipe before the kinds it lists.
    FruitCreator a, b, c;
    Recipe recipe;
    RecipesBook book;
};

}  // namespace

// The order of the fruits doesn't matter, but one entry serves only one fruit: {A, B} refuses A,
// A, while {A, A} takes it. Entries left over don't hurt, as {A, B, C} accepts A, C, but both
// fruits must find an entry, so {A} refuses A, A. A sliceable fruit counts only once it is
// refined.
TEST_F(RecipesBookTest, MatchesTheTwoFruitsAgainstTheFirstRecipe) {
    struct Case {
        const char* name;
        std::vector<FruitCreator*> required;
        FruitView* f1;
        FruitView* f2;
        bool matches;
    };
    FruitView& fa = Fruit(a);
    // A second view of the same kind, so that a pair of equal fruits is two objects and not one
    // passed twice.
    FruitView& fa2 = Fruit(a);
    FruitView& fb = Fruit(b);
    FruitView& fc = Fruit(c);
    FruitView& rawSliceable = Fruit(a, true, false);
    FruitView& slicedA = Fruit(a, true, true);
    const Case cases[] = {
        {"{A, B}: A, B", {&a, &b}, &fa, &fb, true},
        {"{A, B}: B, A", {&a, &b}, &fb, &fa, true},
        {"{A, B}: A, A", {&a, &b}, &fa, &fa2, false},
        {"{A, A}: A, A", {&a, &a}, &fa, &fa2, true},
        {"{A, A}: A, B", {&a, &a}, &fa, &fb, false},
        {"{A, B}: unsliced A, B", {&a, &b}, &rawSliceable, &fb, false},
        {"{A, B}: B, unsliced A", {&a, &b}, &fb, &rawSliceable, false},
        {"{A, B}: sliced A, B", {&a, &b}, &slicedA, &fb, true},
        {"{A, B, C}: A, C", {&a, &b, &c}, &fa, &fc, true},
        {"{}: A, B", {}, &fa, &fb, false},
        {"{A}: A, A", {&a}, &fa, &fa2, false},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Check(each.required, *each.f1, *each.f2), each.matches) << each.name;
        // Check rewrites the list for every case, so a CheckRecipe that crossed entries off the
        // recipe itself would still answer correctly here. Only this comparison would show it.
        EXPECT_EQ(recipe.RequiredFruits, each.required) << each.name << ": the recipe is left as it was";
    }
    // A mismatch is an ordinary answer, even for a recipe with an empty list, and logs no error.
    EXPECT_TRUE(farm.Logs().Errors().empty());
}

TEST_F(RecipesBookTest, OnlyTheFirstRecipeCounts) {
    Recipe other;
    other.RequiredFruits = {&a, &b};
    recipe.RequiredFruits = {&c, &c};
    // The recipe that would match A, B stands second, so a false answer shows that the search
    // ended at the first.
    book.Items = {&recipe, &other};
    EXPECT_FALSE(book.CheckRecipe(Fruit(a), Fruit(b)));
}

// A book authored to test every recipe: any recipe that matches counts, the first or a later one.
TEST_F(RecipesBookTest, ABookOfEveryRecipeMatchesAnyOfThem) {
    // The documents name their classes in "_type", so the game's types are registered before
    // loading.
    Orchardly::Game::RegisterGameTypes();
    Platform::AssetDatabase assets;
    assets.LoadDocuments(
        {{"a.asset.json", R"({"_type":"FruitCreator","_id":{"_guid":"a"}})"},
         {"b.asset.json", R"({"_type":"FruitCreator","_id":{"_guid":"b"}})"},
         {"c.asset.json", R"({"_type":"FruitCreator","_id":{"_guid":"c"}})"},
         {"cc.asset.json", R"({"_type":"Recipe","_id":{"_guid":"cc"},"RequiredFruits":["c","c"]})"},
         {"ab.asset.json", R"({"_type":"Recipe","_id":{"_guid":"ab"},"RequiredFruits":["a","b"]})"},
         {"book.asset.json", R"({"_type":"RecipesBook","_id":{"_guid":"book"},"Items":["cc","ab"],)"
                             R"("_everyRecipe":true})"}});
    auto& every = *assets.First<RecipesBook>();
    // The kinds come from the database, because the loaded recipes refer to those and not to the
    // fixture's a, b and c.
    FruitView& fa = Fruit(*assets.Find<FruitCreator>("a"));
    FruitView& fb = Fruit(*assets.Find<FruitCreator>("b"));
    FruitView& fc = Fruit(*assets.Find<FruitCreator>("c"));
    FruitView& fc2 = Fruit(*assets.Find<FruitCreator>("c"));
    EXPECT_TRUE(every.CheckRecipe(fc, fc2)) << "the first recipe";
    EXPECT_TRUE(every.CheckRecipe(fb, fa)) << "a later recipe";
    // A fits only the second recipe and C only the first, so entries must not be pooled across
    // recipes.
    EXPECT_FALSE(every.CheckRecipe(fa, fc)) << "half of one and half of another";
    EXPECT_TRUE(farm.Logs().Errors().empty());
}

TEST_F(RecipesBookTest, ABookWithoutRecipesAnswersFalseAndSaysSo) {
    EXPECT_FALSE(book.CheckRecipe(Fruit(a), Fruit(b)));
    // Exactly one error: the missing recipe is reported once, and creating the two fruits adds
    // none.
    EXPECT_EQ(farm.Logs().Errors().size(), 1u);
    EXPECT_TRUE(farm.Logs().HasError("holds no recipe"));
}

TEST_F(RecipesBookTest, ARecipeTheUnlockTableKeepsForAHigherLevelMatchesNothingWhileOneItDoesNotNameMatches) {
    Orchardly::Game::RegisterGameTypes();
    // The first row keeps the recipe for level 2, so the expected answer is false. The empty table
    // doesn't name it, so the same fruits are expected to match.
    for (const char* row : {R"([{"level":2,"assets":["mix"]}])", "[]"}) {
        Platform::AssetDatabase assets;
        assets.LoadDocuments(
            {{"xp.asset.json", R"({"_type":"Currency","_id":{"_guid":"xp"}})"},
             {"levels.asset.json",
              R"({"_type":"FarmLevels","_id":{"_guid":"levels"},"_experience":"xp","_thresholds":[30]})"},
             {"apple.asset.json", R"({"_type":"FruitCreator","_id":{"_guid":"apple"}})"},
             {"pear.asset.json", R"({"_type":"FruitCreator","_id":{"_guid":"pear"}})"},
             {"mix.asset.json",
              R"({"_type":"Recipe","_id":{"_guid":"mix"},"RequiredFruits":["apple","pear"]})"},
             {"unlocks.asset.json",
              std::string(R"({"_type":"UnlockTable","_id":{"_guid":"unlocks"},"_levels":"levels","_rows":)") +
                  row + "}"},
             {"book.asset.json",
              R"({"_type":"RecipesBook","_id":{"_guid":"book"},"Items":["mix"],"_unlocks":"unlocks"})"}});
        auto* found = assets.First<RecipesBook>();
        // Stops the test here, as the book is dereferenced below.
        ASSERT_NE(found, nullptr);
        FruitView& apple = Fruit(*assets.Find<FruitCreator>("apple"));
        FruitView& pear = Fruit(*assets.Find<FruitCreator>("pear"));
        // The profile is at level 1 (no experience): a recipe kept for level 2 isn't there yet.
        EXPECT_EQ(found->CheckRecipe(apple, pear), std::string(row) == "[]") << row;
    }
}
