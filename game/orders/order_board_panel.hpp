#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class LocalizedLabel;
}
namespace Tavrin::Kestrel::Economics {
class Currency;
}
namespace Orchardly::Game::Economy {
class UserRewardAsset;
}

namespace Orchardly::Game::Orders {

class OrderBoard;

/// The order board's panel, in the shop's style: one row per order (`_rows`), each showing
/// what the order asks for (a fruit's picture, "1/2", "sliced") and what it pays (coins and
/// experience), or the wait for the next order; a message line under them says what a
/// delivery did. "Close" is a click action (the close button and the backdrop).
///
/// A row's parts, by name: "Items" (its label shows the wait), "Items/Item1".."Item3" with
/// "Icon", "Count" and "Sliced", "Reward/Coins" and "Reward/Experience".
class OrderBoardPanel : public Platform::Component {
public:
    static constexpr const char* kDeliveredKey = "orders.delivered";
    static constexpr const char* kFilledKey = "orders.filled";
    static constexpr const char* kRefusedKey = "orders.refused";
    static constexpr const char* kWaitingKey = "orders.waiting";
    static constexpr const char* kNothingGrowsKey = "orders.nothing_grows";

    void Open(OrderBoard& board);
    void Close();
    bool IsOpen() const;

    /// Shows a message on the panel; `key` empty clears it.
    void Say(std::string key, std::vector<std::string> arguments = {});
    /// "Order filled! +25 coins, +10 XP" for the reward an order paid.
    void SayPaid(const Orchardly::Game::Economy::UserRewardAsset* reward);
    const std::string& MessageKey() const { return _messageKey; }

    /// The coins and the experience a reward pays.
    struct Pay {
        std::uint32_t coins = 0;
        std::uint32_t experience = 0;
    };
    Pay PaysOf(const Orchardly::Game::Economy::UserRewardAsset* reward) const;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_panel", &OrderBoardPanel::_panel).Required();
        f.Add("_rows", &OrderBoardPanel::_rows);
        f.Add("_message", &OrderBoardPanel::_message);
        f.Add("_coins", &OrderBoardPanel::_coins);
        f.Add("_experience", &OrderBoardPanel::_experience);
        f.Add("_board", &OrderBoardPanel::_board);
    }

protected:
    /// The panel starts closed.
    void OnStart() override;
    /// While open, the rows follow the board (deliveries, waits, new orders).
    void OnLateUpdate() override;

private:
    void Refresh();

    Platform::Ref<Platform::SceneObject> _panel;
    std::vector<Platform::Ref<Platform::SceneObject>> _rows;
    Platform::Ref<Platform::LocalizedLabel> _message;
    Tavrin::Kestrel::Economics::Currency* _coins = nullptr;
    Tavrin::Kestrel::Economics::Currency* _experience = nullptr;
    Platform::Ref<OrderBoard> _board;
    std::string _messageKey;
};

}  // namespace Orchardly::Game::Orders
