#pragma once

#include <vector>

#include "game/features/recipes/recipe.hpp"
#include "platform/assets/data_asset.hpp"

namespace Internal::Scripts::Fruit {
class FruitView;
}
namespace Orchardly::Game::Progress {
class UnlockTable;
}

namespace Internal::Scripts::Features::Recipes {

/// The recipes ("Content/Recipes Book"); the first one is the one that is tested, unless the
/// book is authored to test every recipe (`_everyRecipe`: a farm whose levels unlock new mixes).
class RecipesBook : public Platform::DataAsset {
public:
    /// Whether the two fruits match the first recipe (with `_everyRecipe`, any recipe), in either
    /// order: each must be one of the recipe's fruits (a kind needed twice must be listed twice),
    /// and a refinable fruit counts only once refined. A book without recipes answers false and
    /// writes an error line. A recipe the `_unlocks` table keeps for a higher farm level matches
    /// nothing until then.
    bool CheckRecipe(const Fruit::FruitView& f1, const Fruit::FruitView& f2) const;

    std::vector<Recipe*> Items;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("Items", &RecipesBook::Items);
        f.Add("_unlocks", &RecipesBook::_unlocks);
        f.Add("_everyRecipe", &RecipesBook::_everyRecipe);
    }
    void SetUnlocks(Orchardly::Game::Progress::UnlockTable* unlocks) { _unlocks = unlocks; }

private:
    bool Matches(const Recipe& recipe, const Fruit::FruitView& f1, const Fruit::FruitView& f2) const;

    Orchardly::Game::Progress::UnlockTable* _unlocks = nullptr;
    bool _everyRecipe = false;
};

}  // namespace Internal::Scripts::Features::Recipes
