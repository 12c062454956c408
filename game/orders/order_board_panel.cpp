/*
 * Keeps the rows in step with the board by polling: opening stores the board, and while the panel
 * is visible each late update rewrites the rows from the board's current orders. No copy of the
 * orders is held here, so a delivery, a ticking wait or a new order shows at the next refresh. The
 * message line runs apart from this: a refresh leaves it alone, and it stands until the next
 * message or opening.
 */
#include "game/orders/order_board_panel.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "backbone/economics/currency.hpp"
#include "backbone/economics/rewards/currency_reward.hpp"
#include "backbone/economics/rewards/user_rewards_collection.hpp"
#include "game/economy/user_reward_asset.hpp"
#include "game/items/fruit/fruit_creator.hpp"
#include "game/orders/order_board.hpp"
#include "platform/localization/localized_label.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"

namespace Orchardly::Game::Orders {
namespace {

using Tavrin::Kestrel::Backbone::Users::Rewards::CurrencyReward;
using Tavrin::Kestrel::Backbone::Users::Rewards::UserReward;
using Tavrin::Kestrel::Backbone::Users::Rewards::UserRewardsCollection;

const Platform::Color kMissing{0.16f, 0.17f, 0.2f, 1.0f};
const Platform::Color kComplete{0.18f, 0.52f, 0.24f, 1.0f};

// A missing object or one without a text label is skipped, so a row may lack some of its parts.
void SetText(Platform::SceneObject* object, std::string text) {
    if (auto* label = object ? object->GetComponent<Platform::TextLabel>() : nullptr)
        label->SetText(std::move(text));
}

// Compares the object's own flag, not its visibility in the hierarchy, so a part under a hidden
// parent isn't switched again on every call.
void SetActive(Platform::SceneObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

/// A label's localized key: set when it differs (a relabel per frame would be wasted), cleared
/// to no text.
void SetKey(Platform::SceneObject* object, const std::string& key, std::vector<std::string> arguments = {}) {
    auto* localized = object ? object->GetComponent<Platform::LocalizedLabel>() : nullptr;
    if (!localized) return;
    // The arguments count too: a running wait keeps its key while its clock text changes.
    if (localized->Key() != key || localized->Arguments() != arguments)
        localized->SetKey(key, std::move(arguments));
    if (key.empty())
        if (auto* label = localized->Target()) label->SetText({});
}

// Rounds up, so a wait still running never reads 00:00: 0.3 gives "00:01", 7.2 gives "00:08". The
// clamp stops at an hour, shown as "60:00", which keeps the minutes to two digits.
std::string Clock(float seconds) {
    const long whole = std::lround(std::ceil(std::clamp(static_cast<double>(seconds), 0.0, 3600.0)));
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld", whole / 60, whole % 60);
    return text;
}

}  // namespace

void OrderBoardPanel::OnStart() {
    if (auto* panel = _panel.Get()) panel->SetActive(false);
}

// Clears the message of the last visit, so whoever reports a delivery must call `Say` or `SayPaid`
// after this, not before. The refresh at the end fills the rows at once instead of leaving old
// ones until the late update.
void OrderBoardPanel::Open(OrderBoard& board) {
    _board = &board;
    Say({});
    if (auto* panel = _panel.Get()) panel->SetActive(true);
    Refresh();
}

void OrderBoardPanel::Close() {
    if (auto* panel = _panel.Get()) panel->SetActive(false);
}

// Asks for visibility in the hierarchy: a panel under a hidden parent counts as closed, and its
// rows aren't refreshed.
bool OrderBoardPanel::IsOpen() const {
    const Platform::SceneObject* panel = _panel.Get();
    return panel && panel->ActiveInHierarchy();
}

// The key is stored even when no message label is set, so `MessageKey` still tells what was said
// last.
void OrderBoardPanel::Say(std::string key, std::vector<std::string> arguments) {
    _messageKey = std::move(key);
    if (auto* message = _message.Get()) SetKey(&message->Owner(), _messageKey, std::move(arguments));
}

// Walks the reward tree and adds up each currency: a collection of 20 coins and an inner
// collection of 5 coins and 10 experience gives 25 and 10. Other kinds of reward add nothing, and
// a null reward pays 0 and 0.
OrderBoardPanel::Pay OrderBoardPanel::PaysOf(const Orchardly::Game::Economy::UserRewardAsset* reward) const {
    Pay pay;
    // A `std::function` because the lambda calls itself by name for nested collections.
    std::function<void(const UserReward*)> walk = [&](const UserReward* part) {
        if (auto* currency = dynamic_cast<const CurrencyReward*>(part)) {
            const auto& volume = currency->CurrencyVolume();
            // Currencies match by id rather than by address; with `_coins` unset the coins stay 0.
            if (volume.Currency && _coins && volume.Currency->Id() == _coins->Id())
                pay.coins += volume.Volume;
            if (volume.Currency && _experience && volume.Currency->Id() == _experience->Id())
                pay.experience += volume.Volume;
        } else if (auto* collection = dynamic_cast<const UserRewardsCollection*>(part)) {
            for (const auto& inner : collection->InnerRewards())
                walk(inner.get());
        }
    };
    if (reward) walk(reward->Reward());
    return pay;
}

void OrderBoardPanel::SayPaid(const Orchardly::Game::Economy::UserRewardAsset* reward) {
    Pay pay = PaysOf(reward);
    Say(kFilledKey, {std::to_string(pay.coins), std::to_string(pay.experience)});
}

void OrderBoardPanel::OnLateUpdate() {
    if (IsOpen()) Refresh();
}

void OrderBoardPanel::Refresh() {
    OrderBoard* board = _board.Get();
    if (!board) return;
    const auto& orders = board->Orders();
    for (std::size_t r = 0; r < _rows.size(); ++r) {
        Platform::SceneObject* row = _rows[r].Get();
        if (!row) continue;
        // A row beyond the board's orders has no order and is treated as an empty slot.
        const OrderBoard::Order* order = r < orders.size() ? &orders[r] : nullptr;
        const bool waiting = !order || order->Waiting();
        // This object carries the wait label and is also the parent of the item cells, so its text
        // has to be cleared once the slot holds an order.
        Platform::SceneObject* items = row->FindChild("Items");
        // The wait is the items' own line, shown while there are none.
        if (waiting)
            SetKey(items, order && order->waitSeconds > 0.0f ? kWaitingKey : kNothingGrowsKey,
                   order && order->waitSeconds > 0.0f ? std::vector<std::string>{Clock(order->waitSeconds)}
                                                      : std::vector<std::string>{});
        else
            SetKey(items, {});
        // Three cells, the same limit as `OrderTable::kMostAsks`; raising that limit means adding
        // cells here and in the rows.
        for (int k = 0; k < 3; ++k) {
            Platform::SceneObject* cell = items ? items->FindChild("Item" + std::to_string(k + 1)) : nullptr;
            // `waiting` is tested first because `order` may be null when it is true.
            const OrderBoard::Line* line = !waiting && k < static_cast<int>(order->lines.size())
                                               ? &order->lines[static_cast<std::size_t>(k)]
                                               : nullptr;
            // Hidden before the skip below, so cells left from a longer order or a filled one
            // disappear.
            SetActive(cell, line != nullptr);
            if (!cell || !line) continue;
            if (Platform::SceneObject* icon = cell->FindChild("Icon"))
                if (auto* image = icon->GetComponent<Platform::Image>())
                    image->SetSprite(line->fruit ? line->fruit->ViewSprite() : nullptr);
            Platform::SceneObject* count = cell->FindChild("Count");
            SetText(count, std::to_string(line->delivered) + "/" + std::to_string(line->count));
            // The colour turns at the last delivery: "1/2" is still missing one, "2/2" is
            // complete.
            if (auto* label = count ? count->GetComponent<Platform::TextLabel>() : nullptr)
                label->SetColor(line->Missing() > 0 ? kMissing : kComplete);
            SetActive(cell->FindChild("Sliced"), line->sliced);
        }
        Platform::SceneObject* reward = row->FindChild("Reward");
        SetActive(reward, !waiting);
        if (!waiting && reward) {
            Pay pay = PaysOf(order->reward);
            SetText(reward->FindChild("Coins"), "+" + std::to_string(pay.coins));
            SetText(reward->FindChild("Experience"), "+" + std::to_string(pay.experience));
        }
    }
}

}  // namespace Orchardly::Game::Orders
