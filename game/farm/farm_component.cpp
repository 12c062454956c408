/*
 * Holds one snapshot of the farm inside a user's profile, carries it through the payload queue and
 * turns such snapshots into readable lines. `Keep` and `SetPayload` each replace the held snapshot
 * as a whole; nothing is merged. The describing functions work only on the state passed to them
 * and leave all naming to the caller's `nameOf`, which must therefore be callable.
 */
#include "game/farm/farm_component.hpp"

#include <cstdint>
#include <ctime>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/serializer/payload.hpp"
#include "backbone/serializer/serializer.hpp"

namespace Internal::Scripts::Farm {

FarmComponent::FarmComponent() = default;
FarmComponent::~FarmComponent() = default;

void FarmComponent::Keep(FarmState state) {
    _state = std::move(state);
}

Tavrin::Kestrel::Backbone::SerializableStructs::SerializableQueue<std::string> FarmComponent::GetPayload()
    const {
    // The base class's payload goes in first and the farm state behind it; swapping them would
    // change the order of what is stored.
    auto payload = UserComponent::GetPayload();
    ::Kestrel::Core::Backbone::EnqueueState<FarmState>(payload, *this);
    return payload;
}

void FarmComponent::SetPayload(
    Tavrin::Kestrel::Backbone::SerializableStructs::SerializableQueue<std::string>& payload,
    MainContentList& provider) {
    // Decoded into a local first, so a payload that throws here leaves the held state as it was.
    auto state = ::Kestrel::Core::Backbone::DequeueState<FarmState>(payload);
    state.Paste(*this, provider);
}

void FarmComponent::FarmState::Copy(const FarmComponent& item) {
    *this = item._state;
}

// The content list goes unused, because the state is stored exactly as it came, ids included.
FarmComponent& FarmComponent::FarmState::Paste(FarmComponent& item, MainContentList&) const {
    item._state = *this;
    return item;
}

namespace {

/// Wall-clock milliseconds as a person reads them, in UTC ("2027-01-03 18:05:09 UTC").
std::string WallTimeText(std::int64_t milliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm utc{};
    char text[32] = {0};
    // A time that can't be converted or formatted falls back to the bare millisecond number, so
    // the line still shows something.
    if (!gmtime_r(&seconds, &utc) || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc) == 0)
        return std::to_string(milliseconds);
    return text;
}

std::string Fruit(const FarmComponent::FruitState& fruit,
                  const std::function<std::string(const FarmComponent::Id&)>& nameOf) {
    return nameOf(fruit.fruitId) + (fruit.refined ? " (sliced)" : "");
}

std::string Fruits(const std::vector<FarmComponent::FruitState>& fruits,
                   const std::function<std::string(const FarmComponent::Id&)>& nameOf) {
    if (fruits.empty()) return "empty";
    std::string text;
    for (const auto& fruit : fruits)
        text += (text.empty() ? "" : ", ") + Fruit(fruit, nameOf);
    return text;
}

}  // namespace

std::vector<std::string> FarmComponent::Describe(const FarmState& state,
                                                 const std::function<std::string(const Id&)>& nameOf) {
    std::vector<std::string> lines;
    for (const auto& slot : state.slots) {
        std::string line = slot.slotId + ": ";
        // Tested before the timer, so a slot without a plant never reads as ready, whatever its
        // remaining seconds say.
        if (slot.plantId.ToString().empty()) {
            line += "no plant";
        } else if (slot.remainingSeconds > 0.0f) {
            // Rounded up, so a growing plant never shows 00:00: 0.2 s gives 00:01 and 125.3 s
            // gives 02:06. Minutes don't roll over into hours, so 3725 s reads 62:05.
            const long seconds = std::lround(std::ceil(static_cast<double>(slot.remainingSeconds)));
            char left[32];
            std::snprintf(left, sizeof left, "%02ld:%02ld", seconds / 60, seconds % 60);
            // The time left is the stored value, not counted down to now, so the moment it was
            // stored is printed beside it.
            line += nameOf(slot.plantId) + ", " + left + " left at " + WallTimeText(slot.storedAt);
        } else {
            line += nameOf(slot.plantId) + ", ready";
        }
        lines.push_back(line);
    }
    for (const auto& crate : state.crates)
        lines.push_back(crate.slotId + " crate: " + Fruits(crate.fruits, nameOf));
    const HandState& hand = state.hand;
    // Stays "empty" for a kind that matches none of the three below.
    std::string carried = "empty";
    if (hand.kind == kHandFruit) carried = Fruit(hand.fruit, nameOf);
    if (hand.kind == kHandSeedling) carried = "seedling of " + nameOf(hand.seedlingPlantId);
    if (hand.kind == kHandPipette) carried = std::string("pipette, ") + (hand.pipetteWin ? "won" : "lost");
    lines.push_back("hand: " + carried);
    lines.push_back("pot: " + Fruits(state.pot, nameOf));
    return lines;
}

std::vector<std::string> FarmComponent::DescribeOrders(const FarmState& state,
                                                       const std::function<std::string(const Id&)>& nameOf) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < state.orders.size(); ++i) {
        const OrderState& order = state.orders[i];
        std::string line = "order " + std::to_string(i + 1) + ": ";
        // An order without lines is a place waiting for its next order, so only the wait is shown.
        if (order.lines.empty()) {
            // A wait already below zero is clamped and reads 00:00; 59.5 s rounds up to 60 and
            // reads 01:00.
            const long seconds =
                std::lround(std::ceil(std::max(0.0, static_cast<double>(order.waitSeconds))));
            char left[32];
            std::snprintf(left, sizeof left, "%02ld:%02ld", seconds / 60, seconds % 60);
            line += std::string("a new order in ") + left;
        } else {
            std::string asks;
            // Each ask reads as delivered out of wanted, for example "Apple (sliced) 1/3, Plum
            // 0/2".
            for (const OrderLineState& ask : order.lines)
                asks += (asks.empty() ? "" : ", ") + nameOf(ask.fruitId) + (ask.sliced ? " (sliced) " : " ") +
                        std::to_string(ask.delivered) + "/" + std::to_string(ask.count);
            // The reward id goes through `nameOf` too, so the caller's function has to cope with
            // rewards as well as fruits.
            line += asks + ", pays " + nameOf(order.rewardId);
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace Internal::Scripts::Farm
