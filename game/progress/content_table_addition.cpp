/*
 * Offers each non-null item to the content table on enable; without a table it does nothing.
 */
#include "game/progress/content_table_addition.hpp"

#include "backbone/contents/lists/main_content_list.hpp"

namespace Orchardly::Game::Progress {

void ContentTableAddition::OnEnable() {
    if (!_table) return;
    for (auto* item : _items)
        if (item) _table->TryAdd(item);
}

}  // namespace Orchardly::Game::Progress
