#pragma once

#include <vector>

#include "platform/assets/data_asset.hpp"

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

/// One thing an order asks for: a fruit kind, sliced or whole, and how many.
struct OrderAsk {
    Internal::Scripts::Fruit::FruitCreator* fruit = nullptr;
    bool sliced = false;
    int count = 1;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("fruit", &OrderAsk::fruit);
        f.Add("sliced", &OrderAsk::sliced);
        f.Add("count", &OrderAsk::count);
    }
};

/// An order the board may draw: what it asks (one to three things), the reward it pays, the
/// plant kinds that must grow on the farm for it to be drawn, and its weight in the draw.
struct OrderEntry {
    std::vector<OrderAsk> asks;
    Orchardly::Game::Economy::UserRewardAsset* reward = nullptr;
    std::vector<Internal::Scripts::Items::Plants::PlantCreator*> needs;
    int weight = 1;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("asks", &OrderEntry::asks);
        f.Add("reward", &OrderEntry::reward);
        f.Add("needs", &OrderEntry::needs);
        f.Add("weight", &OrderEntry::weight);
    }
};

/// The orders the board draws from, and how long an emptied slot waits for the next one.
///
///     {"_type": "OrderTable", "_waitSeconds": 8, "_entries": [{"asks": [{"fruit": "<apple>",
///      "count": 2}], "reward": "<reward asset>", "needs": ["<apple tree>"], "weight": 4}]}
class OrderTable : public Platform::DataAsset {
public:
    static constexpr int kMostAsks = 3;

    const std::vector<OrderEntry>& Entries() const { return _entries; }
    float WaitSeconds() const { return _waitSeconds; }

    void SetEntries(std::vector<OrderEntry> entries) { _entries = std::move(entries); }
    void SetWaitSeconds(float seconds) { _waitSeconds = seconds; }

    /// Every entry asks for one to three things, each at least once, and names its reward, the
    /// plants it needs and a positive weight; the wait is 0 to an hour.
    void Validate() override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_entries", &OrderTable::_entries);
        f.Add("_waitSeconds", &OrderTable::_waitSeconds);
    }

private:
    std::vector<OrderEntry> _entries;
    float _waitSeconds = 8.0f;
};

}  // namespace Orchardly::Game::Orders
