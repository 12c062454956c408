#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

namespace Platform {

/// A length of time in ticks of 100 nanoseconds.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// The nearest whole tick. Throws ArgumentException for NaN and ArgumentOutOfRangeException
/// when the length doesn't fit.
TimeSpan TimeSpanFromSeconds(double seconds);
TimeSpan TimeSpanFromMilliseconds(double milliseconds);

double TotalSeconds(TimeSpan span);
double TotalMilliseconds(TimeSpan span);

}  // namespace Platform
