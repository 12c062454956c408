#pragma once

namespace TavrinGames::Kestrel::Stats {

/// A stat's value before and after a change.
template <class TValue>
struct StatChangeEvent {
    StatChangeEvent(TValue oldValue, TValue newValue) : OldValue(oldValue), NewValue(newValue) {}

    TValue OldValue;
    TValue NewValue;
};

}  // namespace TavrinGames::Kestrel::Stats
