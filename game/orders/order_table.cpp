/*
 * Checks an authored table and throws at the first wrong value, naming its path, such as
 * `_entries[2].asks[0].fruit`. An entry that passes has one to three asks, no null fruit or plant,
 * a reward and a positive weight.
 */
#include "game/orders/order_table.hpp"

#include <cmath>
#include <string>

#include "platform/reflect/fields.hpp"

namespace Orchardly::Game::Orders {

void OrderTable::Validate() {
    if (_entries.empty()) throw Platform::AuthoringError("_entries", "the table holds no order");
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const OrderEntry& entry = _entries[i];
        const std::string at = "_entries[" + std::to_string(i) + "]";
        if (entry.asks.empty() || entry.asks.size() > static_cast<std::size_t>(kMostAsks))
            throw Platform::AuthoringError(at + ".asks", "an order asks for one to three things");
        for (std::size_t k = 0; k < entry.asks.size(); ++k) {
            const std::string ask = at + ".asks[" + std::to_string(k) + "]";
            if (!entry.asks[k].fruit)
                throw Platform::AuthoringError(ask + ".fruit", "must name a fruit kind");
            if (entry.asks[k].count < 1 || entry.asks[k].count > 9)
                throw Platform::AuthoringError(ask + ".count", "must be 1 to 9");
        }
        if (!entry.reward) throw Platform::AuthoringError(at + ".reward", "must name a reward asset");
        // An empty list is refused as well as a null plant in it, so an order can't be authored
        // without saying what must grow for it.
        if (entry.needs.empty())
            throw Platform::AuthoringError(at + ".needs", "must name the plant kinds the order needs");
        for (const auto* plant : entry.needs)
            if (!plant) throw Platform::AuthoringError(at + ".needs", "names no plant kind");
        if (entry.weight < 1) throw Platform::AuthoringError(at + ".weight", "must be at least 1");
    }
    // The finite test is needed for NaN, which would pass both range comparisons. The upper limit
    // is also the longest wait the panel's clock can show.
    if (!std::isfinite(_waitSeconds) || _waitSeconds < 0.0f || _waitSeconds > 3600.0f)
        throw Platform::AuthoringError("_waitSeconds", "must be 0 to 3600 seconds");
}

}  // namespace Orchardly::Game::Orders
