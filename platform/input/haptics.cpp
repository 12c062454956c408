#include "platform/input/haptics.hpp"

#include <utility>

namespace Platform::Haptics {

namespace {

Handler& Current() {
    static Handler handler;
    return handler;
}

}  // namespace

void SetHandler(Handler handler) {
    Current() = std::move(handler);
}

void Pulse(int milliseconds) {
    if (milliseconds <= 0) return;
    if (const Handler& handler = Current()) handler(milliseconds);
}

}  // namespace Platform::Haptics
