#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/farm/farm_component.hpp"
#include "game/ui/common_interaction_button.hpp"
#include "game/ui/interactables/common_interactable.hpp"
#include "platform/core/object.hpp"
#include "platform/scene_data/template_ref.hpp"

namespace Internal::Scripts::Fruit {
class FruitCreator;
}
namespace Internal::Scripts::Items::Plants {
class PlantCreator;
}
namespace Orchardly::Game::Economy {
class UserRewardAsset;
}

namespace Orchardly::Game::Orders {

class OrderTable;
class OrderBoardPanel;
struct OrderEntry;

/// The order board by the farm's gate: three orders at a time, drawn from `_table` with the
/// engine's shared random generator among the entries whose plants grow on the farm now. The
/// character brings one thing at a time: with a fruit in hand a tap hands it to the first order
/// that still misses that kind (sliced or whole); a fruit no order misses stays in hand and the
/// panel says so. An order that has all it asked for pays its reward asset once and leaves its
/// slot empty for the table's wait, then a new order is drawn. Every tap opens `_panel`, which
/// shows the orders. The farm's `FarmKeeper` keeps the orders in the farm's record.
class OrderBoard
    : public Internal::Scripts::Items::CommonInteractable<Internal::Scripts::UI::CommonInteractionButton> {
public:
    static constexpr std::size_t kOrders = 3;

    using FruitCreator = Internal::Scripts::Fruit::FruitCreator;
    using PlantCreator = Internal::Scripts::Items::Plants::PlantCreator;
    using Reward = Orchardly::Game::Economy::UserRewardAsset;
    using OrderState = Internal::Scripts::Farm::FarmComponent::OrderState;
    using Id = Internal::Scripts::Farm::FarmComponent::Id;

    /// One thing an order asks for, and how many of it have come.
    struct Line {
        const FruitCreator* fruit = nullptr;
        bool sliced = false;
        int count = 0;
        int delivered = 0;

        int Missing() const { return count - delivered; }
    };

    /// An order, or (no lines) an empty slot waiting `waitSeconds` for the next.
    struct Order {
        std::vector<Line> lines;
        Reward* reward = nullptr;
        float waitSeconds = 0.0f;

        bool Waiting() const { return lines.empty(); }
    };

    enum class Delivery { Refused, Delivered, Filled };

    const std::vector<Order>& Orders() const { return _orders; }
    /// Changes whenever an order changes (a delivery, a new order); waits ticking don't count.
    std::uint64_t Revision() const { return _revision; }
    /// The reward the last filled order paid.
    const Reward* LastPaid() const { return _lastPaid; }

    /// The orders as the farm's record keeps them, with `now` (wall-clock milliseconds).
    std::vector<OrderState> Kept(std::int64_t now) const;
    /// Turns a kept fruit kind back into its asset; null when it resolves to nothing.
    using FruitResolver = std::function<const FruitCreator*(const Id&)>;
    /// Puts kept orders on the board (their waits advanced by the wall-clock time since): one
    /// naming a fruit or a reward that no longer exists, or holding impossible counts or times,
    /// is dropped with one error-log line; dropped ones and slots the record lacks get new orders.
    void Restore(const std::vector<OrderState>& kept, std::int64_t now, const FruitResolver& fruitOf);

    /// Hands the fruit the character holds to the first order that misses it.
    Delivery Deliver(Internal::Scripts::Characters::Character& character);

    /// Delivers the fruit in hand, if any, then opens the panel saying what happened.
    void Interact(Internal::Scripts::Characters::Character* interactor) override;
    /// The board is read with anything in hand, or nothing.
    bool CanInteractWith(Internal::Scripts::Characters::Character* interactor) override {
        return interactor != nullptr;
    }

    /// The plant kinds growing in the farm's beds now.
    std::vector<const PlantCreator*> GrowingKinds() const;

    void SetTable(OrderTable* table) { _table = table; }
    void SetPanel(OrderBoardPanel* panel);
    void SetInteractionButton(Platform::TemplateRef<Internal::Scripts::UI::CommonInteractionButton> button) {
        _interactionButton = std::move(button);
    }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        CommonInteractable::DescribeFields(f);
        f.Add("_interactionButton", &OrderBoard::_interactionButton).Required();
        f.Add("_table", &OrderBoard::_table).Required();
        f.Add("_panel", &OrderBoard::_panel);
    }

protected:
    const Platform::TemplateRef<Internal::Scripts::UI::CommonInteractionButton>&
    GetInteractionButtonTemplate() const override {
        return _interactionButton;
    }
    void OnStart() override;
    /// Counts the empty slots' waits down and draws their new orders.
    void OnUpdate() override;

private:
    /// Draws a new order into `slot`; false while no entry's plants grow.
    bool Draw(Order& slot);
    bool Shows(const OrderEntry& entry) const;
    Reward* RewardOf(const Id& id) const;

    Platform::TemplateRef<Internal::Scripts::UI::CommonInteractionButton> _interactionButton;
    OrderTable* _table = nullptr;
    Platform::Ref<OrderBoardPanel> _panel;

    std::vector<Order> _orders;
    std::uint64_t _revision = 0;
    const Reward* _lastPaid = nullptr;
};

}  // namespace Orchardly::Game::Orders
