/*
 * Runs a board of `kOrders` slots, each holding an order or waiting for its next one. `OnUpdate`
 * counts the waits down and has `Draw` fill a slot from the table entries the farm can grow.
 * `Interact` hands the carried fruit to `Deliver`, which pays a filled order and sets its slot
 * waiting again, and then opens the panel. `Kept` turns the slots into records, and `Restore`
 * checks such records and draws anew for those it refuses. `_revision` rises whenever an order is
 * drawn, receives a fruit or the board is restored.
 */
#include "game/orders/order_board.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "game/characters/character.hpp"
#include "game/characters/character_current_item.hpp"
#include "game/economy/user_reward_asset.hpp"
#include "game/features/plant_slots/plant_slot.hpp"
#include "game/features/plant_slots/plant_view.hpp"
#include "game/items/fruit/fruit_creator.hpp"
#include "game/items/fruit/fruit_view.hpp"
#include "game/items/plants/plant_creator.hpp"
#include "game/orders/order_board_panel.hpp"
#include "game/orders/order_table.hpp"
#include "platform/core/log.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"

namespace Orchardly::Game::Orders {

using Internal::Scripts::Farm::FarmComponent;

void OrderBoard::SetPanel(OrderBoardPanel* panel) {
    _panel = panel;
}

void OrderBoard::OnStart() {
    // Empty slots with nothing to wait for: the first frame draws their orders, unless the kept
    // farm restores the board before it.
    if (_orders.empty()) _orders.assign(kOrders, Order{});
}

// Walks the whole scene tree on each call. A kind planted in several slots appears several times,
// which does no harm since `Draw` only asks whether a kind is present.
std::vector<const OrderBoard::PlantCreator*> OrderBoard::GrowingKinds() const {
    std::vector<const PlantCreator*> kinds;
    for (Platform::SceneObject* root : GetScene().RootObjects())
        for (::PlantSlot* slot : root->GetComponentsInChildren<::PlantSlot>())
            if (auto* plant = slot->CurrentView())
                if (plant->Creator()) kinds.push_back(plant->Creator());
    return kinds;
}

// Compares what is asked and the reward but not what was delivered, so a partly delivered order
// still counts as shown. Lines are compared by position: the same asks in another order are a
// different order.
bool OrderBoard::Shows(const OrderEntry& entry) const {
    for (const Order& order : _orders) {
        if (order.reward != entry.reward || order.lines.size() != entry.asks.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < entry.asks.size() && same; ++i)
            same = order.lines[i].fruit == entry.asks[i].fruit &&
                   order.lines[i].sliced == entry.asks[i].sliced &&
                   order.lines[i].count == entry.asks[i].count;
        if (same) return true;
    }
    return false;
}

// On failure the slot is left untouched, so it goes on waiting and `OnUpdate` tries again next
// frame.
bool OrderBoard::Draw(Order& slot) {
    if (!_table) return false;
    const std::vector<const PlantCreator*> growing = GrowingKinds();
    auto grows = [&](const OrderEntry& entry) {
        // Every needed plant must be growing; an entry that needs none passes at once.
        for (const PlantCreator* need : entry.needs)
            if (std::find(growing.begin(), growing.end(), need) == growing.end()) return false;
        return true;
    };
    // What the farm can make now; an order already on the board only when nothing else is.
    std::vector<const OrderEntry*> candidates;
    // The second pass runs only when the first found nothing, so no entry gets into the list
    // twice.
    for (bool repeat : {false, true}) {
        for (const OrderEntry& entry : _table->Entries())
            if (grows(entry) && (repeat || !Shows(entry))) candidates.push_back(&entry);
        if (!candidates.empty()) break;
    }
    if (candidates.empty()) return false;
    int total = 0;
    for (const OrderEntry* entry : candidates)
        total += entry->weight;
    int pick = Platform::Random::Range(0, total);
    // Weighted draw: each candidate owns a stretch of the range as long as its weight. With
    // weights 3, 1 and 2, a pick of 3 isn't below 3 and becomes 0, which is below 1, so the second
    // entry is drawn. The last candidate stands if the walk ends without a match.
    const OrderEntry* drawn = candidates.back();
    for (const OrderEntry* entry : candidates) {
        if (pick < entry->weight) {
            drawn = entry;
            break;
        }
        pick -= entry->weight;
    }
    Order order;
    for (const OrderAsk& ask : drawn->asks)
        order.lines.push_back({ask.fruit, ask.sliced, ask.count, 0});
    order.reward = drawn->reward;
    slot = std::move(order);
    ++_revision;
    return true;
}

void OrderBoard::OnUpdate() {
    const float dt = static_cast<float>(GetScene().GetTime().DeltaTime());
    for (Order& order : _orders) {
        if (!order.Waiting()) continue;
        // The wait stops at zero and the draw follows in the same frame: with 0.01 s left and a
        // step of 0.016 s the slot is filled now.
        if (order.waitSeconds > 0.0f) order.waitSeconds = std::max(order.waitSeconds - dt, 0.0f);
        if (order.waitSeconds <= 0.0f) Draw(order);
    }
}

// Takes one fruit per call and gives it to the first line, in slot order, that still lacks that
// kind in that state, whole or sliced. When two orders want the same fruit, the earlier slot gets
// it. A refused fruit stays in the hand.
OrderBoard::Delivery OrderBoard::Deliver(Internal::Scripts::Characters::Character& character) {
    auto* hand = character.CurrentItem();
    Internal::Scripts::Fruit::FruitView* fruit = nullptr;
    if (!hand || !hand->TryGetFruit(fruit)) return Delivery::Refused;
    const FruitCreator* kind = fruit->GetFruitCreator();
    for (Order& order : _orders) {
        for (Line& line : order.lines) {
            if (line.fruit != kind || line.sliced != fruit->isRefine || line.Missing() <= 0) continue;
            ++line.delivered;
            ++_revision;
            // The hand lets go before the object is destroyed, so it isn't left holding a fruit
            // that is gone.
            hand->Current.SetValue(Platform::Ref<Platform::SceneObject>());
            GetScene().Destroy(fruit->Owner());
            for (const Line& other : order.lines)
                if (other.Missing() > 0) return Delivery::Delivered;
            // Filled: paid once, and the slot waits for the next order.
            Reward* reward = order.reward;
            // Resetting the slot drops its lines, and with them what `line` and the loops refer
            // to; that is why the reward is copied out first and the function returns without
            // going on. The payment comes last, when the slot is already waiting.
            order = Order{};
            order.waitSeconds = _table ? _table->WaitSeconds() : 0.0f;
            _lastPaid = reward;
            if (reward) reward->ApplyToCurrentUser();
            return Delivery::Filled;
        }
    }
    return Delivery::Refused;
}

void OrderBoard::Interact(Internal::Scripts::Characters::Character* interactor) {
    if (!interactor) return;
    auto* hand = interactor->CurrentItem();
    const bool bringing = hand && hand->HasFruitInHand();
    // Delivery comes before the panel opens, so the panel is handed a board that already counts
    // the fruit. A board without a panel still accepts it.
    const Delivery delivery = bringing ? Deliver(*interactor) : Delivery::Refused;
    OrderBoardPanel* panel = _panel.Get();
    if (!panel) return;
    panel->Open(*this);
    // With no fruit in hand the visit only opens the panel, without a message about a delivery.
    if (!bringing) return;
    if (delivery == Delivery::Filled)
        panel->SayPaid(_lastPaid);
    else
        panel->Say(delivery == Delivery::Delivered ? OrderBoardPanel::kDeliveredKey
                                                   : OrderBoardPanel::kRefusedKey);
}

// Records are written in slot order, because `Restore` puts each back by its index. `now` is
// stored beside the wait so that the time away can be taken off later.
std::vector<OrderBoard::OrderState> OrderBoard::Kept(std::int64_t now) const {
    std::vector<OrderState> kept;
    for (const Order& order : _orders) {
        OrderState state;
        state.rewardId = Id(order.reward ? order.reward->AssetGuid() : std::string());
        state.waitSeconds = order.Waiting() ? std::max(order.waitSeconds, 0.0f) : 0.0f;
        state.storedAt = now;
        for (const Line& line : order.lines) {
            FarmComponent::OrderLineState stored;
            stored.fruitId = line.fruit ? line.fruit->Id() : Id(std::string());
            stored.sliced = line.sliced;
            stored.count = line.count;
            stored.delivered = line.delivered;
            state.lines.push_back(stored);
        }
        kept.push_back(std::move(state));
    }
    return kept;
}

// Only rewards the table still offers are found; one removed from it counts as missing.
OrderBoard::Reward* OrderBoard::RewardOf(const Id& id) const {
    if (!_table || !id.Guid() || id.ToString().empty()) return nullptr;
    for (const OrderEntry& entry : _table->Entries())
        if (entry.reward && entry.reward->AssetGuid() == id.ToString()) return entry.reward;
    return nullptr;
}

void OrderBoard::Restore(const std::vector<OrderState>& kept, std::int64_t now,
                         const FruitResolver& fruitOf) {
    _orders.assign(kOrders, Order{});
    const float wait = _table ? _table->WaitSeconds() : 0.0f;
    // Slots count as due for a new order until a record passes its checks, which also covers a
    // list shorter than the board.
    std::vector<bool> drawn(kOrders, true);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const OrderState& state = kept[i];
        const std::string what = "Orders: the kept order " + std::to_string(i + 1);
        auto drop = [&](const std::string& why) {
            Platform::Log::Error(what + " " + why + "; it is dropped and a new one drawn");
        };
        if (i >= kOrders) {
            Platform::Log::Error(what + " is beyond the board's " + std::to_string(kOrders) +
                                 " orders; it is dropped");
            continue;
        }
        Order order;
        if (state.lines.empty()) {
            // Times are in milliseconds, waits in seconds. With 60 s left and 45000 ms passed, 15
            // s remain; a longer absence ends at zero. A clock set back counts as no time away, so
            // the wait can't grow.
            const double away = static_cast<double>(std::max<std::int64_t>(now - state.storedAt, 0)) / 1000.0;
            const double left = static_cast<double>(state.waitSeconds);
            // `isfinite` is needed for NaN, which would pass both comparisons. Without a table the
            // limit is 0, so any wait above that is dropped.
            if (!std::isfinite(left) || left < 0.0 || left > static_cast<double>(wait)) {
                drop("waits " + std::to_string(left) + " s, outside 0 to " + std::to_string(wait) + " s");
                continue;
            }
            order.waitSeconds = static_cast<float>(std::max(left - away, 0.0));
        } else {
            std::string problem;
            if (state.lines.size() > static_cast<std::size_t>(OrderTable::kMostAsks))
                problem = "asks for more than " + std::to_string(OrderTable::kMostAsks) + " things";
            // The first problem ends the checks. Lines collected so far sit in the local `order`,
            // which reaches the board only when the whole record passes.
            for (const auto& stored : state.lines) {
                if (!problem.empty()) break;
                const FruitCreator* fruit = fruitOf ? fruitOf(stored.fruitId) : nullptr;
                if (!fruit)
                    problem = "names the fruit \"" + stored.fruitId.ToString() + "\" that no longer exists";
                else if (stored.count < 1 || stored.delivered < 0 || stored.delivered >= stored.count)
                    problem = "has " + std::to_string(stored.delivered) + " of " +
                              std::to_string(stored.count) + " delivered";
                else
                    order.lines.push_back({fruit, stored.sliced, stored.count, stored.delivered});
            }
            if (problem.empty() && !(order.reward = RewardOf(state.rewardId)))
                problem = "names the reward \"" + state.rewardId.ToString() + "\" that no longer exists";
            if (!problem.empty()) {
                drop(problem);
                continue;
            }
        }
        _orders[i] = std::move(order);
        drawn[i] = false;
    }
    // New orders are drawn only after all records are in place, so that `Shows` sees the restored
    // ones and avoids repeating them. A slot whose draw fails waits with 0 s left.
    for (std::size_t i = 0; i < kOrders; ++i)
        if (drawn[i]) Draw(_orders[i]);
    ++_revision;
}

}  // namespace Orchardly::Game::Orders
