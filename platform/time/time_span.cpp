/*
 * Converts between floating-point seconds or milliseconds and whole ticks; both ways in share one
 * helper that rounds and checks the range before casting to an integer.
 */
#include "platform/time/time_span.hpp"

#include <cmath>

#include "platform/core/errors.hpp"

namespace Platform {
namespace {

TimeSpan FromTicks(double ticks) {
    if (std::isnan(ticks))
        throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    // Halves go away from zero: 2.5 ticks become 3, and -2.5 become -3.
    double rounded = std::round(ticks);
    // 2^63 is exactly representable; anything at or beyond it overflows the tick count.
    if (rounded >= 9223372036854775808.0 || rounded < -9223372036854775808.0)
        throw ArgumentOutOfRangeException("TimeSpan overflowed because the duration is too long.");
    // Exactly -2^63 gets this far, as the integer can hold it; infinities have been thrown out by
    // the range check.
    return TimeSpan(static_cast<std::int64_t>(rounded));
}

}  // namespace

TimeSpan TimeSpanFromSeconds(double seconds) {
    return FromTicks(seconds * 1e7);
}
TimeSpan TimeSpanFromMilliseconds(double milliseconds) {
    return FromTicks(milliseconds * 1e4);
}

double TotalSeconds(TimeSpan span) {
    return static_cast<double>(span.count()) / 1e7;
}
double TotalMilliseconds(TimeSpan span) {
    return static_cast<double>(span.count()) / 1e4;
}

}  // namespace Platform
