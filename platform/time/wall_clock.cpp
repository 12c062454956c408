/*
 * Answers the current time from one process-wide state: an installed source wins, otherwise a
 * stored number that callers set and advance.
 */
#include "platform/time/wall_clock.hpp"

#include <chrono>
#include <utility>

namespace Platform {
namespace {

struct ClockState {
    WallClock::Source source;
    std::int64_t manual = 0;
};

ClockState& State() {
    // Built on the first call, so static initialisers in other files can already use the clock.
    static ClockState state;
    return state;
}

}  // namespace

std::int64_t WallClock::NowMilliseconds() {
    ClockState& state = State();
    return state.source ? state.source() : state.manual;
}

void WallClock::UseSource(Source source) {
    // An empty source brings back the old manual value: after Set(1000), a source, then an empty
    // one, the clock reads 1000.
    State().source = std::move(source);
}

std::int64_t WallClock::SystemMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::Set(std::int64_t milliseconds) {
    ClockState& state = State();
    state.source = nullptr;
    state.manual = milliseconds;
}

void WallClock::Advance(std::int64_t milliseconds) {
    ClockState& state = State();
    // A step skipped here isn't saved up for when the source goes.
    if (!state.source) state.manual += milliseconds;
}

}  // namespace Platform
