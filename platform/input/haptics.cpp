/*
 * Holds one process-wide handler and switch; a pulse passes only when both allow it.
 */
#include "platform/input/haptics.hpp"

#include <utility>

namespace Platform::Haptics {

namespace {

Handler& Current() {
    static Handler handler;
    return handler;
}

bool& On() {
    static bool on = true;
    return on;
}

}  // namespace

void SetEnabled(bool enabled) {
    On() = enabled;
}

bool Enabled() {
    return On();
}

void SetHandler(Handler handler) {
    Current() = std::move(handler);
}

void Pulse(int milliseconds) {
    if (milliseconds <= 0 || !On()) return;
    // Testing the handler first matters, since calling an empty std::function throws
    // std::bad_function_call.
    if (const Handler& handler = Current()) handler(milliseconds);
}

}  // namespace Platform::Haptics
