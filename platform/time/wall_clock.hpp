#pragma once

#include <cstdint>
#include <functional>

namespace Platform {

/// The calendar time, for what must count time while the game is closed (a crop growing while
/// the player is away). Only the program that owns the window hands it the system clock; until
/// then, and in tests, it is a hand-set clock that moves only when told to. Milliseconds since
/// 1970-01-01 UTC.
class WallClock {
public:
    using Source = std::function<std::int64_t()>;

    /// Now, in milliseconds since the Unix epoch.
    static std::int64_t NowMilliseconds();

    /// Reads the time from `source` from now on (the executable passes the system clock).
    static void UseSource(Source source);
    /// The system clock as a source.
    static std::int64_t SystemMilliseconds();

    /// A hand-set clock at `milliseconds` (drops any source).
    static void Set(std::int64_t milliseconds);
    /// Moves the hand-set clock (backwards too); with a source in use, does nothing.
    static void Advance(std::int64_t milliseconds);
};

}  // namespace Platform
