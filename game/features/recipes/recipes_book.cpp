/*
 * Judges a pair of fruits against authored recipes. CheckRecipe chooses which recipes to try, and
 * Matches strikes each fruit off one recipe's list.
 */
#include "game/features/recipes/recipes_book.hpp"

#include <algorithm>

#include "game/items/fruit/fruit_view.hpp"
#include "game/progress/unlock_table.hpp"
#include "platform/core/log.hpp"

namespace Internal::Scripts::Features::Recipes {

namespace {

// Removes one occurrence of the fruit's kind; false when the list has none.
bool TakeKind(std::vector<Fruit::FruitCreator*>& kinds, const Fruit::FruitView& fruit) {
    auto found = std::find(kinds.begin(), kinds.end(), fruit.GetFruitCreator());
    if (found == kinds.end()) return false;
    kinds.erase(found);
    return true;
}

// A fruit that needs no refining counts as it is.
bool Counts(const Fruit::FruitView& fruit) {
    return fruit.FruitRefineType == Fruit::FruitRefineType::None || fruit.isRefine;
}

}  // namespace

bool RecipesBook::CheckRecipe(const Fruit::FruitView& f1, const Fruit::FruitView& f2) const {
    if (Items.empty() || !Items.front()) {
        Platform::Log::Error("RecipesBook '" + AssetGuid() + "' holds no recipe: the mix matches nothing");
        return false;
    }
    if (!_everyRecipe) return Matches(*Items.front(), f1, f2);
    for (const Recipe* recipe : Items)
        if (recipe && Matches(*recipe, f1, f2)) return true;
    return false;
}

bool RecipesBook::Matches(const Recipe& recipe, const Fruit::FruitView& f1,
                          const Fruit::FruitView& f2) const {
    // Without an unlock table no recipe is held back.
    if (_unlocks && !_unlocks->IsUnlockedNow(recipe.AssetGuid())) return false;
    // Works on a copy because TakeKind erases entries and the recipe is a shared asset. With kinds
    // A and B required and two A fruits, the first removes A, the second finds only B, and the mix
    // fails.
    std::vector<Fruit::FruitCreator*> required = recipe.RequiredFruits;
    if (!TakeKind(required, f1)) return false;
    if (!Counts(f1)) return false;
    if (!TakeKind(required, f2)) return false;
    return Counts(f2);
}

}  // namespace Internal::Scripts::Features::Recipes
