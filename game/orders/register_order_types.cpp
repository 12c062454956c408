/*
 * Registers the order types and the panel's click action under the names that data refers to them
 * by.
 */
#include "game/orders/register_order_types.hpp"

#include "backbone/economics/currency.hpp"
#include "game/economy/user_reward_asset.hpp"
#include "game/items/fruit/fruit_creator.hpp"
#include "game/items/plants/plant_creator.hpp"
#include "game/orders/order_board.hpp"
#include "game/orders/order_board_panel.hpp"
#include "game/orders/order_table.hpp"
#include "platform/localization/localized_label.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/scene_data/field_codecs.hpp"
#include "platform/ui/click_action.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text_label.hpp"

namespace Orchardly::Game::Orders {

void RegisterOrderTypes() {
    // The string is the name written in data, as in `"_type": "OrderTable"`, so it has to stay the
    // same even if the class is renamed.
    Platform::RegisterType<OrderTable>("OrderTable");
    Platform::RegisterType<OrderBoard>("OrderBoard");
    Platform::RegisterType<OrderBoardPanel>("OrderBoardPanel");
    Platform::ClickActions::Register<OrderBoardPanel>("Close", &OrderBoardPanel::Close);
}

}  // namespace Orchardly::Game::Orders
