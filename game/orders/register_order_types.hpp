#pragma once

namespace Orchardly::Game::Orders {

/// The order board, its panel and its table, with the panel's click actions.
void RegisterOrderTypes();

}  // namespace Orchardly::Game::Orders
