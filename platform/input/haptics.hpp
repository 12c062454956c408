#pragma once

#include <functional>

namespace Platform::Haptics {

/// Takes the game's short vibrations: the browser build sets one that calls the page's
/// `navigator.vibrate`; natively there is none and a pulse does nothing.
using Handler = std::function<void(int milliseconds)>;

/// Vibration lengths for what the player feels: a hit, a miss, a purchase.
constexpr int kHitMilliseconds = 20;
constexpr int kMissMilliseconds = 60;
constexpr int kPurchaseMilliseconds = 35;

/// Replaces the handler (an empty one turns pulses off).
void SetHandler(Handler handler);

/// The player's switch (on by default): while off, pulses reach no handler.
void SetEnabled(bool enabled);
bool Enabled();

/// Asks for a vibration of `milliseconds` (ignored when not positive, while switched off, or
/// with no handler).
void Pulse(int milliseconds);

}  // namespace Platform::Haptics
